// Test-suite benchmark: how long the node and browser suites take run as the test command runs
// most of their files (two at once, the browser tests reading the page the build assembled) beside
// the reference of one file at a time, each assembling the page itself. Wall time and the CPU time
// of each run (user + system, its browsers included) are printed; on a busy machine the wall time
// mostly measures the wait for a core, so the CPU time and the load average stand beside it.
// Usage: node bench/test-suites.js [suite ... | test file ...] (default: tests/node tests/browser).
// Needs the build (build/page/index.html). Prints figures; a failing test file is reported.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const ROOT = path.resolve(__dirname, '..');
const ASSEMBLED_PAGE = path.join(ROOT, 'build', 'page', 'index.html');

function testFiles(target) {
  const full = path.resolve(ROOT, target);
  if (fs.statSync(full).isFile()) return [full];
  return fs.readdirSync(full, { recursive: true }).filter((f) => f.endsWith('.test.js')).sort().map((f) => path.join(full, f));
}

// Runs node --test over `files`; resolves with wall seconds, CPU seconds of the whole run (the
// test processes and their browsers) and the exit status.
function runTests(files, concurrency, env) {
  return new Promise((resolve) => {
    const started = process.hrtime.bigint();
    const timeFile = path.join(os.tmpdir(), `brimle-bench-time-${process.pid}`);
    const child = spawn('/usr/bin/time', ['-f', '%U %S', '-o', timeFile, process.execPath, '--test',
      `--test-concurrency=${concurrency}`, ...files], { cwd: ROOT, env: { ...process.env, ...env }, stdio: 'ignore' });
    child.on('exit', (code) => {
      const wall = Number(process.hrtime.bigint() - started) / 1e9;
      const [user, sys] = fs.readFileSync(timeFile, 'utf8').trim().split('\n').pop().split(' ').map(Number);
      fs.rmSync(timeFile, { force: true });
      resolve({ wall, cpu: user + sys, code });
    });
  });
}

const seconds = (s) => `${s.toFixed(1).padStart(7)} s`;
const label = (text) => `  ${text.padEnd(56)}`;
const load = () => os.loadavg()[0].toFixed(1);

async function main() {
  if (!fs.existsSync(ASSEMBLED_PAGE)) throw new Error(`${ASSEMBLED_PAGE} is missing: build first`);
  const targets = process.argv.slice(2);
  // Suites are timed one by one; test files named alone are timed as one set.
  const sets = targets.length === 0 ? ['tests/node', 'tests/browser'].map((suite) => [suite, testFiles(suite)])
    : targets.every((t) => fs.statSync(path.resolve(ROOT, t)).isFile()) ? [['the files named', targets.map((t) => path.resolve(ROOT, t))]]
    : targets.map((t) => [t, testFiles(t)]);
  for (const [target, files] of sets) {
    console.log(`${target}: ${files.length} test files, ${os.cpus().length} cores, load ${load()}`);
    let serialWall = 0;
    for (const file of files) {
      const one = await runTests([file], 1, { BRIMLE_ASSEMBLED_PAGE: '' });
      serialWall += one.wall;
      console.log(`${label(path.relative(ROOT, file))} ${seconds(one.wall)} wall ${seconds(one.cpu)} CPU${one.code ? '  FAILED' : ''}`);
    }
    const before = load();
    const together = await runTests(files, 2, { BRIMLE_ASSEMBLED_PAGE: ASSEMBLED_PAGE });
    console.log(`${label('one file at a time (reference)')} ${seconds(serialWall)} wall`);
    console.log(`${label('two files at once, the page assembled once')} ${seconds(together.wall)} wall ${seconds(together.cpu)} CPU` +
      `  (${(together.wall / serialWall * 100).toFixed(0)} % of the reference, load ${before} → ${load()})${together.code ? '  FAILED' : ''}`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
