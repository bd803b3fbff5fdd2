#!/usr/bin/env node
// The page's cross-reference of global names, derived from the sources: which file defines each
// global (top-level declarations and `window.name = …` at load) and which files use it, at load
// time or later. The page's scripts have no imports; this is how their dependencies are seen.
// Usage: node tools/page-xref.js   (prints each global with its definer and its users)
'use strict';
const path = require('path');
const acorn = require('acorn');
const { collectBlocks } = require('./page-blocks');

// Calls whose function arguments run at once, while the caller runs (array walks, sorting,
// replacing); a function handed to anything else (listeners, timers, observers) runs later.
const RUNS_ARGUMENT_AT_ONCE = new Set([
  'map', 'flatMap', 'forEach', 'filter', 'find', 'findIndex', 'some', 'every', 'reduce', 'sort', 'replace', 'from',
]);
const GLOBAL_OBJECTS = new Set(['window', 'globalThis', 'self']);

// Every node below `node`, each as [child, key].
function children(node) {
  const out = [];
  for (const key of Object.keys(node)) {
    if (key === 'type' || key === 'start' || key === 'end' || key === 'loc') continue;
    const v = node[key];
    if (Array.isArray(v)) {
      for (const c of v) if (c && typeof c.type === 'string') out.push([c, key]);
    } else if (v && typeof v.type === 'string') {
      out.push([v, key]);
    }
  }
  return out;
}

// Names bound by a declaration pattern (x, { a, b: c }, [d, ...e], f = 1).
function patternNames(p, out = []) {
  if (!p) return out;
  if (p.type === 'Identifier') out.push(p.name);
  else if (p.type === 'ObjectPattern') for (const prop of p.properties) patternNames(prop.type === 'RestElement' ? prop.argument : prop.value, out);
  else if (p.type === 'ArrayPattern') for (const el of p.elements) patternNames(el, out);
  else if (p.type === 'RestElement') patternNames(p.argument, out);
  else if (p.type === 'AssignmentPattern') patternNames(p.left, out);
  return out;
}

const isFunction = (n) => n.type === 'FunctionDeclaration' || n.type === 'FunctionExpression' || n.type === 'ArrowFunctionExpression';

// The names a function body or a block declares for itself.
function scopeNames(node) {
  const names = new Set();
  const hoistVars = (n) => {
    // `var` and function declarations belong to the nearest function, whatever block they stand in.
    if (n.type === 'VariableDeclaration' && n.kind === 'var') for (const d of n.declarations) patternNames(d.id, []).forEach((x) => names.add(x));
    if (isFunction(n) && n !== node) return;
    for (const [c] of children(n)) hoistVars(c);
  };
  const body = node.type === 'Program' || node.type === 'BlockStatement' || node.type === 'StaticBlock' ? node.body : null;
  if (isFunction(node)) {
    for (const p of node.params) patternNames(p, []).forEach((x) => names.add(x));
    if (node.type === 'FunctionExpression' && node.id) names.add(node.id.name);
    if (node.body.type === 'BlockStatement') hoistVars(node.body);
  }
  if (node.type === 'Program') hoistVars(node);
  if (body) {
    for (const s of body) {
      if (s.type === 'FunctionDeclaration') names.add(s.id.name);
      if (s.type === 'ClassDeclaration') names.add(s.id.name);
      if (s.type === 'VariableDeclaration' && s.kind !== 'var') for (const d of s.declarations) patternNames(d.id, []).forEach((x) => names.add(x));
    }
  }
  if (node.type === 'CatchClause' && node.param) patternNames(node.param, []).forEach((x) => names.add(x));
  if ((node.type === 'ForStatement' && node.init && node.init.type === 'VariableDeclaration' && node.init.kind !== 'var') ||
      ((node.type === 'ForOfStatement' || node.type === 'ForInStatement') && node.left.type === 'VariableDeclaration' && node.left.kind !== 'var')) {
    const decl = node.type === 'ForStatement' ? node.init : node.left;
    for (const d of decl.declarations) patternNames(d.id, []).forEach((x) => names.add(x));
  }
  return names;
}

const opensScope = (n) => isFunction(n) || n.type === 'BlockStatement' || n.type === 'CatchClause' || n.type === 'StaticBlock' ||
  n.type === 'ForStatement' || n.type === 'ForOfStatement' || n.type === 'ForInStatement';

// The name a `window.x` / `globalThis.x` member expression stands for, or null.
function globalMemberName(n) {
  if (n.type !== 'MemberExpression' || n.computed || n.object.type !== 'Identifier' || !GLOBAL_OBJECTS.has(n.object.name)) return null;
  return n.property.type === 'Identifier' ? n.property.name : null;
}

// One source file: its global definitions and its references to names it does not bind itself.
// References carry `atLoad` (run while the script loads), `guarded` (under typeof, safe when the
// name is missing), `call` (the name is called), `write` (the name is assigned, not read) and the
// function they stand in (`inFunction`, a top-level function's name, or null for top-level code).
function analyseFile(file, text) {
  const ast = acorn.parse(text, { ecmaVersion: 'latest', sourceType: 'script', allowHashBang: true });
  const defs = [];
  const refs = [];
  for (const s of ast.body) {
    if (s.type === 'FunctionDeclaration') defs.push({ name: s.id.name, kind: 'function', pos: s.start });
    else if (s.type === 'ClassDeclaration') defs.push({ name: s.id.name, kind: 'class', pos: s.start });
    else if (s.type === 'VariableDeclaration') {
      for (const d of s.declarations) for (const name of patternNames(d.id, [])) defs.push({ name, kind: s.kind, pos: s.start });
    } else {
      // `window.name = …` at load, also under a guard (`if (typeof window !== 'undefined') …`).
      const statements = s.type === 'IfStatement' ? [s.consequent] : [s];
      const flat = statements.flatMap((st) => (st.type === 'BlockStatement' ? st.body : [st]));
      for (const st of flat) {
        if (st.type !== 'ExpressionStatement' || st.expression.type !== 'AssignmentExpression') continue;
        const name = globalMemberName(st.expression.left);
        if (name) defs.push({ name, kind: 'window', pos: st.start });
      }
    }
  }

  // scopes: stack of Sets of local names (the program's own names are globals, not locals).
  function walk(node, scopes, ctx) {
    let inner = scopes;
    if (opensScope(node)) inner = scopes.concat([scopeNames(node)]);
    const bound = (name) => inner.some((s) => s.has(name));

    const memberName = globalMemberName(node);
    if (memberName && !bound(node.object.name)) {
      refs.push({ name: memberName, pos: node.start, atLoad: ctx.atLoad, guarded: ctx.guarded, call: ctx.callee === node, write: ctx.target === node, inFunction: ctx.fn });
      return;
    }
    if (node.type === 'Identifier') {
      if (!bound(node.name)) refs.push({ name: node.name, pos: node.start, atLoad: ctx.atLoad, guarded: ctx.guarded, call: ctx.callee === node, write: ctx.target === node, inFunction: ctx.fn });
      return;
    }
    for (const [child, key] of children(node)) {
      // Names that are not references: property keys, member names, labels, declared ids.
      if ((node.type === 'MemberExpression' && key === 'property' && !node.computed) ||
          ((node.type === 'Property' || node.type === 'MethodDefinition' || node.type === 'PropertyDefinition') && key === 'key' && !node.computed) ||
          ((node.type === 'LabeledStatement' || node.type === 'BreakStatement' || node.type === 'ContinueStatement') && key === 'label') ||
          (isFunction(node) && key === 'id') || (node.type === 'ClassDeclaration' && key === 'id') || (node.type === 'ClassExpression' && key === 'id')) continue;
      if (isFunction(node) && key === 'params') {
        // Default values of parameters are expressions; the names themselves are bindings.
        for (const p of [child]) walkPatternDefaults(p, inner, { ...ctx, atLoad: false });
        continue;
      }
      if (node.type === 'VariableDeclarator' && key === 'id') {
        walkPatternDefaults(child, inner, ctx);
        continue;
      }
      if (node.type === 'CatchClause' && key === 'param') continue;
      let next = ctx;
      if (isFunction(child)) {
        // A function runs at load only when it is called at once: an IIFE or a callback of an array walk.
        const runsNow = ctx.atLoad && ((node.type === 'CallExpression' && key === 'callee') ||
          (node.type === 'CallExpression' && key === 'arguments' && node.callee.type === 'MemberExpression' &&
           !node.callee.computed && RUNS_ARGUMENT_AT_ONCE.has(node.callee.property.name)));
        next = { ...ctx, atLoad: runsNow, callee: null };
      } else if (node.type === 'UnaryExpression' && node.operator === 'typeof') {
        next = { ...ctx, guarded: true, callee: null };
      } else if (node.type === 'CallExpression' && key === 'callee') {
        next = { ...ctx, callee: child };
      } else if (node.type === 'AssignmentExpression' && key === 'left' && node.operator === '=') {
        next = { ...ctx, callee: null, target: child };
      } else {
        next = { ...ctx, callee: null, guarded: node.type === 'UnaryExpression' ? ctx.guarded : false };
      }
      walk(child, inner, next);
    }
  }
  function walkPatternDefaults(p, scopes, ctx) {
    if (!p) return;
    if (p.type === 'AssignmentPattern') {
      walkPatternDefaults(p.left, scopes, ctx);
      walk(p.right, scopes, ctx);
    } else if (p.type === 'ObjectPattern') {
      for (const prop of p.properties) {
        if (prop.type === 'RestElement') walkPatternDefaults(prop.argument, scopes, ctx);
        else {
          if (prop.computed) walk(prop.key, scopes, ctx);
          walkPatternDefaults(prop.value, scopes, ctx);
        }
      }
    } else if (p.type === 'ArrayPattern') {
      for (const el of p.elements) walkPatternDefaults(el, scopes, ctx);
    } else if (p.type === 'RestElement') {
      walkPatternDefaults(p.argument, scopes, ctx);
    }
  }

  for (const s of ast.body) {
    const fn = s.type === 'FunctionDeclaration' ? s.id.name : null;
    walk(s, [], { atLoad: !fn, guarded: false, callee: null, fn });
  }
  return { file, defs, refs };
}

// The folder a file belongs to: page/engine, page/app/90-compare, generated:pet-data, …
function folderOf(file) {
  return file.startsWith('generated:') ? file : path.dirname(file);
}

// Every file of the page in load order: { block, index, file, folder, text }.
function pageFiles(blocks = collectBlocks()) {
  const out = [];
  blocks.forEach((b, blockIndex) => {
    for (const part of b.parts) out.push({ block: b.name, blockIndex, order: out.length, file: part.file, folder: folderOf(part.file), text: part.text });
  });
  return out;
}

// The cross-reference: files with their definitions and references, and an index of definitions
// by name.
function buildXref(files = pageFiles()) {
  const analysed = files.map((f) => ({ ...f, ...analyseFile(f.file, f.text) }));
  const defsByName = new Map();
  for (const f of analysed) {
    for (const d of f.defs) {
      if (!defsByName.has(d.name)) defsByName.set(d.name, []);
      defsByName.get(d.name).push({ ...d, file: f });
    }
  }
  return { files: analysed, defsByName };
}

// Whether a definition is in place when code at `order`/`pos` of `blockIndex` runs: an earlier
// block, or the same block with a hoisted function or a definition that ran before.
function definedBefore(def, at) {
  if (def.file.blockIndex !== at.blockIndex) return def.file.blockIndex < at.blockIndex;
  if (def.kind === 'function') return true;
  return def.file.order < at.order || (def.file.order === at.order && def.pos < at.pos);
}

// Names used while the page loads before anything defines them. A function called at load runs
// its body then too, so its own uses count from the call's place.
function useBeforeDefinition(xref) {
  const problems = [];
  const fnBodies = new Map(); // top-level function name → its file's references inside it
  for (const f of xref.files) {
    for (const r of f.refs) {
      if (!r.inFunction) continue;
      const key = f.file + '#' + r.inFunction;
      if (!fnBodies.has(key)) fnBodies.set(key, []);
      fnBodies.get(key).push(r);
    }
  }
  const check = (refsToCheck, at, via, seen) => {
    for (const r of refsToCheck) {
      if (r.guarded || r.write) continue;
      const defs = xref.defsByName.get(r.name);
      if (!defs) continue; // a name of the browser or of the script language
      if (!defs.some((d) => definedBefore(d, at))) {
        problems.push({ name: r.name, file: at.file, via });
        continue;
      }
      if (!r.call) continue;
      for (const d of defs) {
        if (d.kind !== 'function') continue;
        const key = d.file.file + '#' + r.name;
        if (seen.has(key)) continue;
        seen.add(key);
        check(fnBodies.get(key) || [], at, via.concat(r.name), seen);
      }
    }
  };
  for (const f of xref.files) {
    const loadRefs = f.refs.filter((r) => r.atLoad);
    for (const r of loadRefs) check([r], { blockIndex: f.blockIndex, order: f.order, pos: r.pos, file: f.file }, [], new Set());
  }
  return problems;
}

// Underscore names (module-private by the page's convention) used in a folder other than the
// one that defines them.
function underscoreNamesOutsideFolder(xref) {
  const problems = [];
  for (const f of xref.files) {
    for (const r of f.refs) {
      if (!r.name.startsWith('_')) continue;
      const defs = xref.defsByName.get(r.name);
      if (!defs) continue;
      if (defs.some((d) => d.file.folder === f.folder)) continue;
      problems.push({ name: r.name, file: f.file, definedIn: defs.map((d) => d.file.file) });
    }
  }
  return problems;
}

// App-defined names that the engine, the catalogue, the formulas or the generated data use.
const LOWER_FOLDERS = [/^page\/engine(\/|$)/, /^page\/catalog(\/|$)/, /^page\/formulas(\/|$)/, /^generated:/];
function appNamesBelowApp(xref) {
  const problems = [];
  for (const f of xref.files) {
    if (!LOWER_FOLDERS.some((re) => re.test(f.folder))) continue;
    for (const r of f.refs) {
      const defs = xref.defsByName.get(r.name);
      if (!defs || !defs.every((d) => d.file.block === 'app')) continue;
      problems.push({ name: r.name, file: f.file });
    }
  }
  return problems;
}

module.exports = { analyseFile, pageFiles, buildXref, useBeforeDefinition, underscoreNamesOutsideFolder, appNamesBelowApp };

if (require.main === module) {
  const xref = buildXref();
  const users = new Map();
  for (const f of xref.files) for (const r of f.refs) {
    if (!xref.defsByName.has(r.name)) continue;
    if (!users.has(r.name)) users.set(r.name, new Set());
    users.get(r.name).add(f.file + (r.atLoad ? ' (at load)' : ''));
  }
  for (const [name, defs] of [...xref.defsByName].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) {
    const definers = defs.map((d) => d.file.file).join(', ');
    const usedBy = [...(users.get(name) || [])].filter((u) => !defs.some((d) => u.startsWith(d.file.file))).join(', ');
    console.log(`${name}\t${definers}\t${usedBy}`);
  }
}
