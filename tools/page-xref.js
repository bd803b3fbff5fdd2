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
  const definingCalls = [];
  for (const s of ast.body) {
    if (s.type === 'FunctionDeclaration') defs.push({ name: s.id.name, kind: 'function', pos: s.start });
    else if (s.type === 'ClassDeclaration') defs.push({ name: s.id.name, kind: 'class', pos: s.start });
    else if (s.type === 'VariableDeclaration') {
      for (const d of s.declarations) for (const name of patternNames(d.id, [])) defs.push({ name, kind: s.kind, pos: s.start });
    }
  }
  // Globals made while the script loads, also under a guard (`if (typeof window !== 'undefined') …`)
  // or in either branch of an `if`: `window.name = …`, `Object.defineProperty(globalThis, 'name', …)`,
  // and calls that hand a name to a function defining the global of that name (see globalDefiners).
  for (const st of loadStatements(ast.body)) {
    const expressions = [];
    if (st.type === 'ExpressionStatement') expressions.push(st.expression);
    if (st.type === 'VariableDeclaration') for (const d of st.declarations) if (d.init) expressions.push(d.init);
    for (let e of expressions) {
      if (e.type === 'AssignmentExpression') {
        const name = globalMemberName(e.left);
        if (name) defs.push({ name, kind: 'window', pos: st.start });
        e = e.right;
      }
      if (e.type !== 'CallExpression') continue;
      const definedName = definePropertyName(e);
      if (definedName) defs.push({ name: definedName, kind: 'window', pos: st.start });
      else if (e.callee.type === 'Identifier') definingCalls.push({ callee: e.callee.name, args: e.arguments.map(stringLiteral), pos: st.start });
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
  return { file, defs, refs, definingCalls, globalDefiners: globalDefiners(ast.body) };
}

// Top-level statements of a script that run at load, with those inside `if` branches and blocks.
function loadStatements(body) {
  const out = [];
  const visit = (st) => {
    if (!st) return;
    if (st.type === 'BlockStatement') st.body.forEach(visit);
    else if (st.type === 'IfStatement') {
      visit(st.consequent);
      visit(st.alternate);
    } else out.push(st);
  };
  body.forEach(visit);
  return out;
}

const stringLiteral = (n) => (n && n.type === 'Literal' && typeof n.value === 'string' ? n.value : null);

// The name of `Object.defineProperty(globalThis, 'name', …)` (or window, self), else null.
function definePropertyName(call, nameOf = stringLiteral) {
  const c = call.callee;
  if (c.type !== 'MemberExpression' || c.computed || c.object.type !== 'Identifier' || c.object.name !== 'Object' || c.property.name !== 'defineProperty') return null;
  const [target, key] = call.arguments;
  if (!target || target.type !== 'Identifier' || !GLOBAL_OBJECTS.has(target.name)) return null;
  return nameOf(key);
}

// Top-level functions that define a global named by one of their parameters, through
// Object.defineProperty on the global object: function name → that parameter's position.
function globalDefiners(body) {
  const out = new Map();
  for (const s of body) {
    if (s.type !== 'FunctionDeclaration') continue;
    const params = s.params.map((p) => (p.type === 'Identifier' ? p.name : null));
    const visit = (n) => {
      if (n.type === 'CallExpression') {
        const param = definePropertyName(n, (key) => (key && key.type === 'Identifier' ? key.name : null));
        if (param !== null && params.includes(param)) out.set(s.id.name, params.indexOf(param));
      }
      for (const [c] of children(n)) visit(c);
    };
    visit(s.body);
  }
  return out;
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
  const definers = new Map();
  for (const f of analysed) for (const [name, position] of f.globalDefiners) definers.set(name, position);
  const defsByName = new Map();
  for (const f of analysed) {
    const named = f.definingCalls
      .filter((c) => definers.has(c.callee) && c.args[definers.get(c.callee)] !== null)
      .map((c) => ({ name: c.args[definers.get(c.callee)], kind: 'window', pos: c.pos }));
    // A file defines a name once, where it first does (both branches of an `if` may define it).
    const seen = new Set();
    f.defs = f.defs.concat(named).sort((a, b) => a.pos - b.pos).filter((d) => !seen.has(d.name) && seen.add(d.name));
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

// A generated part writes its names for the one page folder that loads them: the stored workbook
// arrays for page/workbook/ (which makes INITIAL_VALUES and LOOKUP_TABLES of them), the formulas'
// read sets for the engine's start. Its underscore names count as that folder's own, and no other's.
const GENERATED_PART_LOADERS = {
  'generated:game-data': 'page/workbook',
  'generated:read-sets': 'page/engine',
  'generated:formula-trees': 'page/engine',
};

// Underscore names (module-private by the page's convention) used in a folder other than the
// one that defines them (for a generated part, the folder that loads it).
function underscoreNamesOutsideFolder(xref, loaders = GENERATED_PART_LOADERS) {
  const problems = [];
  const ownerOf = (d) => loaders[d.file.file] || d.file.folder;
  for (const f of xref.files) {
    for (const r of f.refs) {
      if (!r.name.startsWith('_')) continue;
      const defs = xref.defsByName.get(r.name);
      if (!defs) continue;
      if (defs.some((d) => d.file.folder === f.folder || ownerOf(d) === f.folder)) continue;
      problems.push({ name: r.name, file: f.file, definedIn: defs.map((d) => d.file.file) });
    }
  }
  return problems;
}

// The model: the blocks the model worker loads beside the page (the workbook data and its loader,
// the catalogue, the formulas, the engine and what the build writes for them). It runs without a
// document, and the app sits on top of it.
const MODEL_FOLDERS = [
  /^generated:(game-data|boss-data|pet-data|read-sets|formula-trees)$/,
  /^page\/workbook(\/|$)/,
  /^page\/catalog(\/|$)/,
  /^page\/formulas(\/|$)/,
  /^page\/engine(\/|$)/,
];
const isModelFile = (f) => MODEL_FOLDERS.some((re) => re.test(f.folder));

// App-defined names that the model uses.
function appNamesBelowApp(xref) {
  const problems = [];
  for (const f of xref.files) {
    if (!isModelFile(f)) continue;
    for (const r of f.refs) {
      const defs = xref.defsByName.get(r.name);
      if (!defs || !defs.every((d) => d.file.block === 'app')) continue;
      problems.push({ name: r.name, file: f.file });
    }
  }
  return problems;
}

// Names of the browser's document and window that a worker lacks (`window.x` is seen as the name x).
const DOCUMENT_NAMES = new Set([
  'document', 'localStorage', 'sessionStorage', 'navigator', 'location', 'history', 'getComputedStyle',
  'matchMedia', 'requestAnimationFrame', 'cancelAnimationFrame', 'alert', 'confirm', 'prompt',
  'HTMLElement', 'Element', 'Node', 'Event', 'CustomEvent', 'MutationObserver', 'ResizeObserver',
]);

// Document names the model uses without a typeof guard.
function documentNamesInModel(xref) {
  const problems = [];
  for (const f of xref.files) {
    if (!isModelFile(f)) continue;
    for (const r of f.refs) {
      if (!DOCUMENT_NAMES.has(r.name) || r.guarded || xref.defsByName.has(r.name)) continue;
      problems.push({ name: r.name, file: f.file });
    }
  }
  return problems;
}

module.exports = {
  analyseFile, pageFiles, buildXref, isModelFile, useBeforeDefinition, underscoreNamesOutsideFolder, appNamesBelowApp, documentNamesInModel,
};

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
