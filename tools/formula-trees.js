// The formulas' syntax trees in a small array form, written into the page at build time so the
// best-build search can bound a formula over many builds at once without parsing anything.
//
// Expressions:  ['n', literal]  ['u'] (undefined)  ['get', cell]  ['range', first, last]
//   ['id', name]  ['bin', op, a, b]  ['un', op, a]  ['log', op, a, b]  ['?', test, a, b]
//   ['call', callee, [args]]  ['mem', object, name]  ['idx', object, key]  ['arr', [items]]
//   ['x'] (a form the bounds do not follow: the whole value is unknown)
// Statements:   ['block', [statements]]  ['let', [[name, init]…]]  ['set', op, name, value]
//   ['expr', e]  ['if', test, then, else]  ['ret', e]  ['x']
// A formula is [its registry parameter, body]; a helper function of the formulas block
// [[parameters], body], a body being a statement or, for an arrow with an expression, ['ret', e].
'use strict';
const acorn = require('acorn');

function expression(node, registry) {
  const e = (n) => expression(n, registry);
  switch (node.type) {
    case 'Literal':
      return node.regex ? ['x'] : ['n', node.value];
    case 'Identifier':
      return node.name === 'undefined' ? ['u'] : ['id', node.name];
    case 'BinaryExpression':
      return ['bin', node.operator, e(node.left), e(node.right)];
    case 'LogicalExpression':
      return ['log', node.operator, e(node.left), e(node.right)];
    case 'UnaryExpression':
      return ['un', node.operator, e(node.argument)];
    case 'ConditionalExpression':
      return ['?', e(node.test), e(node.consequent), e(node.alternate)];
    case 'ArrayExpression':
      return node.elements.every((item) => item && item.type !== 'SpreadElement') ? ['arr', node.elements.map(e)] : ['x'];
    case 'MemberExpression':
      if (node.computed) return ['idx', e(node.object), e(node.property)];
      return ['mem', e(node.object), node.property.name];
    case 'CallExpression':
      return call(node, registry);
    default:
      return ['x'];
  }
}

function call(node, registry) {
  const args = node.arguments;
  if (args.some((a) => a.type === 'SpreadElement')) return ['x'];
  const callee = node.callee;
  const literal = (a) => (a && a.type === 'Literal' && typeof a.value === 'string' ? a.value : null);
  if (registry && callee.type === 'MemberExpression' && !callee.computed && callee.object.type === 'Identifier'
    && callee.object.name === registry && callee.property.name === 'get' && literal(args[0]) !== null) {
    return ['get', literal(args[0])];
  }
  if (callee.type === 'Identifier' && callee.name === 'rangeSum' && literal(args[0]) !== null && literal(args[1]) !== null) {
    return ['range', literal(args[0]), literal(args[1])];
  }
  if (callee.type !== 'Identifier' && callee.type !== 'MemberExpression') return ['x'];
  return ['call', expression(callee, registry), args.map((a) => expression(a, registry))];
}

function statement(node, registry) {
  const s = (n) => statement(n, registry);
  const e = (n) => expression(n, registry);
  switch (node.type) {
    case 'BlockStatement':
      return ['block', node.body.map(s)];
    case 'VariableDeclaration':
      if (node.declarations.some((d) => d.id.type !== 'Identifier')) return ['x'];
      return ['let', node.declarations.map((d) => [d.id.name, d.init ? e(d.init) : ['u']])];
    case 'ExpressionStatement': {
      const x = node.expression;
      if (x.type === 'AssignmentExpression') return x.left.type === 'Identifier' ? ['set', x.operator, x.left.name, e(x.right)] : ['x'];
      return ['expr', e(x)];
    }
    case 'IfStatement':
      return ['if', e(node.test), s(node.consequent), node.alternate ? s(node.alternate) : ['block', []]];
    case 'ReturnStatement':
      return ['ret', node.argument ? e(node.argument) : ['u']];
    case 'EmptyStatement':
      return ['block', []];
    default:
      return ['x'];
  }
}

function functionBody(fn, registry) {
  return fn.body.type === 'BlockStatement' ? statement(fn.body, registry) : ['ret', expression(fn.body, registry)];
}

// A formula's tree from its text (an arrow or a function expression of one registry parameter).
function formulaTree(text) {
  let fn;
  try {
    fn = acorn.parseExpressionAt(text, 0, { ecmaVersion: 'latest' });
  } catch (e) {
    return null;
  }
  if (fn.type !== 'ArrowFunctionExpression' && fn.type !== 'FunctionExpression') return null;
  const param = fn.params.length === 1 && fn.params[0].type === 'Identifier' ? fn.params[0].name : null;
  return [param, functionBody(fn, param)];
}

// The helper functions a formulas block declares at its top level: name → [[parameters], body].
function helperTrees(source) {
  const helpers = {};
  const program = acorn.parse(source, { ecmaVersion: 'latest' });
  for (const node of program.body) {
    if (node.type !== 'FunctionDeclaration' || !node.id) continue;
    if (node.params.some((p) => p.type !== 'Identifier')) continue;
    helpers[node.id.name] = [node.params.map((p) => p.name), functionBody(node, null)];
  }
  return helpers;
}

module.exports = { formulaTree, helperTrees };
