#!/usr/bin/env node
// Assembles page/ into the one HTML document the launcher embeds:
// UTF-8 with byte-order mark, CR LF line ends, the six script blocks inlined in load order.
// Usage: node tools/assemble-page.js OUT.html
'use strict';
const fs = require('fs');
const path = require('path');
const { ROOT, PAGE, VERSION, collectBlocks } = require('./page-blocks');

const BOM = Buffer.from([0xef, 0xbb, 0xbf]);

function readPageFile(rel) {
  const full = path.resolve(PAGE, rel);
  if (!full.startsWith(PAGE + path.sep)) throw new Error(`include outside page/: ${rel}`);
  return fs.readFileSync(full, 'utf8').replace(/^\uFEFF/, '');
}

function styleSheet() {
  const dir = path.join(PAGE, 'style');
  const files = fs.existsSync(dir) ? fs.readdirSync(dir).filter((f) => f.endsWith('.css')).sort() : [];
  return files.map((f) => `/* --- ${f} */\n${readPageFile(path.join('style', f))}`).join('\n');
}

function faviconDataUri() {
  const png = path.join(ROOT, 'assets', 'favicon-48.png');
  return fs.existsSync(png) ? `data:image/png;base64,${fs.readFileSync(png).toString('base64')}` : '';
}

// A script's text must not close its own element early.
function checkScript(name, source) {
  const m = /<\/script/i.exec(source);
  if (m) throw new Error(`script block ${name} contains "</script" at offset ${m.index}`);
  return source;
}

// In markup, @VERSION@ stands for the calculator's version (package.json).
// Directives, each alone on its line inside an HTML comment:
//   <!-- @include markup/x.html -->   the file's text (directives inside are expanded too)
//   <!-- @style -->                    <style> with page/style/*.css in name order
//   <!-- @script NAME -->              <script id="NAME"> with that block's source
//   <!-- @favicon -->                  the 48 x 48 PNG icon as a data URI link
function expand(text, blocks, depth = 0) {
  if (depth > 8) throw new Error('include nesting too deep');
  // A source saved with CR LF would otherwise hide every directive from the line-end match.
  return text.replace(/\r\n?/g, '\n').replace(/@VERSION@/g, VERSION).replace(/^([ \t]*)<!--\s*@(\w+)\s*([^\s>]*)\s*-->[ \t]*$/gm, (whole, indent, directive, arg) => {
    switch (directive) {
      case 'include':
        return expand(readPageFile(arg), blocks, depth + 1).replace(/\n$/, '');
      case 'style':
        return `${indent}<style>\n${styleSheet()}\n${indent}</style>`;
      case 'script': {
        const block = blocks.get(arg);
        if (!block) throw new Error(`unknown script block: ${arg}`);
        return `${indent}<script id="${arg}">\n${checkScript(arg, block.source)}</script>`;
      }
      case 'favicon':
        return `${indent}<link rel="icon" type="image/png" href="${faviconDataUri()}">`;
      default:
        throw new Error(`unknown directive @${directive}`);
    }
  });
}

function assemblePage() {
  const blocks = new Map(collectBlocks().map((b) => [b.name, b]));
  let html = expand(readPageFile('index.html'), blocks);
  html = html.replace(/\r\n?/g, '\n').replace(/\s*$/, '');
  if (!html.endsWith('</html>')) throw new Error('page/index.html must end with </html>');
  html = `${html}\n`.replace(/\n/g, '\r\n');
  return Buffer.concat([BOM, Buffer.from(html, 'utf8')]);
}

if (require.main === module) {
  const out = process.argv[2];
  if (!out) {
    console.error('usage: assemble-page.js OUT.html');
    process.exit(2);
  }
  fs.mkdirSync(path.dirname(path.resolve(out)), { recursive: true });
  const bytes = assemblePage();
  // Write only on change so the embedding step of the C++ build stays incremental.
  if (!fs.existsSync(out) || !fs.readFileSync(out).equals(bytes)) fs.writeFileSync(out, bytes);
}

module.exports = { assemblePage, expand };
