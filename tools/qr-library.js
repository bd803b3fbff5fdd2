// The QR code library the page embeds (it runs offline): @paulmillr/qr, one small package without
// dependencies that both draws a code ('raw' module matrix) and reads one from pixels. Its two
// CommonJS files are wrapped into one script that defines the single global QR_LIBRARY
// { encodeQR, decodeQR }; nothing else of the page can see inside.
'use strict';
const fs = require('fs');
const path = require('path');

const PACKAGE = '@paulmillr/qr';
const FILES = [['./index.js', 'index.js'], ['./decode.js', 'decode.js']];

function packageDir() {
  return path.dirname(require.resolve(PACKAGE, { paths: [path.resolve(__dirname, '..')] }));
}

function qrLibraryScript() {
  const dir = packageDir();
  const version = JSON.parse(fs.readFileSync(path.join(dir, 'package.json'), 'utf8')).version;
  const modules = FILES.map(([name, file]) => {
    const source = fs.readFileSync(path.join(dir, file), 'utf8').replace(/\r\n/g, '\n');
    return `  ${JSON.stringify(name)}: function (exports, require) {\n${source}\n  },`;
  });
  return [
    `// ${PACKAGE} ${version} (MIT OR Apache-2.0), embedded from node_modules by tools/qr-library.js; do not edit.`,
    'var QR_LIBRARY = (function () {',
    '  const sources = {',
    ...modules,
    '  };',
    '  const done = {};',
    '  const load = (name) => {',
    '    if (!done[name]) {',
    '      done[name] = {};',
    '      sources[name](done[name], load);',
    '    }',
    '    return done[name];',
    '  };',
    "  return Object.freeze({ encodeQR: load('./index.js').encodeQR, decodeQR: load('./decode.js').decodeQR });",
    '})();',
    '',
  ].join('\n');
}

module.exports = { qrLibraryScript };
