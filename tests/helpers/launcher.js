// Drives the real launcher under X (Xvfb in tests and benchmarks): private profiles (each with its
// own session bus, where the launcher keeps to one running copy), window probing and polite closing
// through build/x11-window-probe, and WebKitWebDriver sessions against the test-only automation
// build. Shared by tests/e2e and bench/launcher-*.
'use strict';
const { spawn, execFile, execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

const ROOT = path.resolve(__dirname, '..', '..');
const BUILD = path.join(ROOT, 'build');
const LAUNCHER = path.join(BUILD, 'brimle-calculator');
const AUTOMATION_LAUNCHER = path.join(BUILD, 'brimle-calculator-automation');
const PROBE = path.join(BUILD, 'x11-window-probe');
const ASSEMBLED_PAGE = path.join(BUILD, 'page', 'index.html');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` until it returns a truthy value or `timeoutMs` passes.
async function waitFor(what, check, timeoutMs = 60000, intervalMs = 200) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(intervalMs);
  }
}

// Web processes may still write their shader caches for a while after the launcher ended, so the
// removal is retried; a profile that still cannot be removed is left behind with a warning.
async function removeTree(root) {
  for (let attempt = 1; ; attempt++) {
    try {
      fs.rmSync(root, { recursive: true, force: true });
      return;
    } catch (error) {
      if (attempt >= 60) {
        console.warn(`left behind ${root}: ${error.message}`);
        return;
      }
      await sleep(500);
    }
  }
}

// A session bus of its own, so two tests (or two developers' runs on one machine) never find each
// other's launcher as "the copy that runs already". Returns its address and a function that ends it.
function startSessionBus() {
  const [address, pid] = execFileSync('dbus-daemon', ['--session', '--fork', '--print-address=1', '--print-pid=1'])
    .toString().trim().split('\n');
  return {
    address,
    stop: () => {
      try {
        process.kill(Number(pid), 'SIGTERM');
      } catch {
        // ended already
      }
    },
  };
}

// A private data, cache and temporary folder so no test touches a real profile.
// `tmpName` lets a test give the temporary directory spaces or non-ASCII letters; `bus: false`
// gives the launcher no session bus at all.
function makeProfile({ tmpName = 'tmp', bus = true } = {}) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'brimle-e2e-'));
  const dirs = { data: path.join(root, 'data'), cache: path.join(root, 'cache'), config: path.join(root, 'config'), tmp: path.join(root, tmpName) };
  for (const dir of Object.values(dirs)) fs.mkdirSync(dir, { recursive: true });
  const sessionBus = bus ? startSessionBus() : null;
  const env = {
    ...process.env,
    HOME: root,
    XDG_DATA_HOME: dirs.data,
    XDG_CACHE_HOME: dirs.cache,
    XDG_CONFIG_HOME: dirs.config,
    TMPDIR: dirs.tmp,
    // An address that leads nowhere also keeps GLib from starting a bus of its own.
    DBUS_SESSION_BUS_ADDRESS: sessionBus ? sessionBus.address : `unix:path=${path.join(root, 'no-bus')}`,
    // The private bus has no accessibility registry: without this the toolkit's bridge warns on
    // standard error that it cannot reach one, now and then, as a process ends.
    NO_AT_BRIDGE: '1',
    // WebKit's web process keeps an accessibility tree of its own on that bus; with no address it
    // builds none, instead of warning that the bus went away while the page was closing.
    WEBKIT_A11Y_BUS_ADDRESS: '',
  };
  delete env.XDG_RUNTIME_DIR; // the runtime folder, where a test wants one, is its own as well
  return {
    root,
    env,
    ...dirs,
    pageFolder: path.join(dirs.tmp, 'brimle_calculator'),
    storageFolder: path.join(dirs.data, 'brimle-calculator'),
    remove: async () => {
      if (sessionBus) sessionBus.stop();
      await removeTree(root);
    },
  };
}

function probe(...args) {
  return new Promise((resolve, reject) => {
    execFile(PROBE, args.map(String), (error, stdout) => (error ? reject(error) : resolve(stdout.trim())));
  });
}

// Shown top-level windows of a process, oldest first.
const findWindows = async (pid) => (await probe('find', pid)).split('\n').filter(Boolean);
const findWindow = async (pid) => (await findWindows(pid))[0] || null;
const windowInfo = async (windowId) => JSON.parse(await probe('info', windowId));
const closeWindow = (windowId) => probe('close', windowId);
// The top-level window holding the keyboard focus ('0' for none); `focusWindow(0)` takes it away.
const focusedWindow = () => probe('focused', 0);
const focusWindow = (windowId) => probe('focus', windowId);
// A key press in the window, as from the keyboard: `pressKey(id, 'equal', { ctrl: true })`.
const pressKey = (windowId, keysym, { ctrl = false } = {}) => probe('key', windowId, keysym, ...(ctrl ? ['ctrl'] : []));

const isRunning = (pid) => fs.existsSync(`/proc/${pid}`);

// `root` and every process below it, by reading each process's parent from /proc.
function processTree(root) {
  const parentOf = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parentOf.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // ended meanwhile
    }
  }
  const found = [root];
  for (let i = 0; i < found.length; i++) for (const [pid, parent] of parentOf) if (parent === found[i]) found.push(pid);
  return found;
}

// The page's web processes among the launcher's descendants.
function webProcessesOf(pid) {
  return processTree(pid).filter((p) => {
    try {
      return fs.readFileSync(`/proc/${p}/comm`, 'utf8').startsWith('WebKitWebProces'); // cut to 15 letters
    } catch {
      return false; // ended meanwhile
    }
  });
}

// The generation of the launcher's copy of the player's data, or null before there is one. The page
// hands its data over at the end of every start-up, so a new generation tells a started page.
function launcherCopyGeneration(profile) {
  try {
    return /^generation (\d+)$/m.exec(fs.readFileSync(path.join(profile.storageFolder, 'launcher-copy'), 'utf8'))[1];
  } catch {
    return null;
  }
}

// User and system time of every process in the tree, in clock ticks (processes that end meanwhile
// drop out, which only makes an idle figure smaller).
function treeCpuTicks(root) {
  let ticks = 0;
  for (const pid of processTree(root)) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // ended meanwhile
    }
  }
  return ticks;
}

function waitForWindow(pid, timeoutMs = 60000) {
  return waitFor(`the window of process ${pid}`, async () => {
    if (!isRunning(pid)) throw new Error(`process ${pid} ended before showing a window`);
    return findWindow(pid);
  }, timeoutMs);
}

// Resolves with the window's info once it shows more than one colour. The page fades in only
// after its start-up, which takes long on a loaded machine.
function waitForPaint(windowId, timeoutMs = 120000) {
  return waitFor('a painted page', async () => {
    const info = await windowInfo(windowId);
    return info.colours > 1 ? info : null;
  }, timeoutMs, 500); // each look copies the whole window: looking often slows the page down
}

// Starts an executable and collects its standard error; `exited` resolves with { code, signal }.
function startProcess(executable, args, env, { cwd } = {}) {
  const child = spawn(executable, args, { env, cwd, stdio: ['ignore', 'ignore', 'pipe'] });
  const run = { child, pid: child.pid, stderr: '' };
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (text) => (run.stderr += text));
  run.exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return run;
}

// `t` (a node:test context) makes sure the process is gone after the test, even a failed one.
function startLauncher(t, profile, executable = LAUNCHER, options = {}) {
  const run = startProcess(executable, [], profile.env, options);
  if (t) t.after(() => killIfRunning(run.pid));
  return run;
}

function killIfRunning(pid) {
  if (pid && isRunning(pid)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // ended meanwhile
    }
  }
}

// Closes the window as a user would and waits for the process to end.
async function closeAndWait(run, windowId, timeoutMs = 30000) {
  await closeWindow(windowId);
  const timer = setTimeout(() => run.child.kill('SIGKILL'), timeoutMs);
  const result = await run.exited;
  clearTimeout(timer);
  return result;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

function request(port, method, urlPath, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? undefined : JSON.stringify(body);
    const req = http.request({ host: '127.0.0.1', port, method, path: urlPath, headers: { 'content-type': 'application/json' } }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (chunk) => (text += chunk));
      res.on('end', () => {
        try {
          resolve(JSON.parse(text || '{}'));
        } catch (error) {
          reject(new Error(`WebDriver answered ${res.statusCode}: ${text}`));
        }
      });
    });
    req.on('error', reject);
    if (data !== undefined) req.write(data);
    req.end();
  });
}

// WebKitWebDriver starts the automation build itself; the browser inherits the driver's
// environment and working folder, so the profile is given to the driver.
async function startDriver(profile, { cwd } = {}) {
  const port = await freePort();
  const driver = startProcess('WebKitWebDriver', [`--port=${port}`], profile.env, { cwd });
  await waitFor('WebKitWebDriver', () => request(port, 'GET', '/status').then((r) => r.value && r.value.ready, () => false), 20000);
  return {
    port,
    pid: driver.pid,
    async newSession(binary = AUTOMATION_LAUNCHER) {
      const answer = await request(port, 'POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
      });
      if (!answer.value || !answer.value.sessionId) throw new Error(`no WebDriver session: ${JSON.stringify(answer)}`);
      const id = answer.value.sessionId;
      return {
        id,
        async execute(script, args = []) {
          const result = await request(port, 'POST', `/session/${id}/execute/sync`, { script, args });
          if (result.value && result.value.error) throw new Error(`${result.value.error}: ${result.value.message}`);
          return result.value;
        },
        // After the window was closed the driver only forgets the session.
        end: () => request(port, 'DELETE', `/session/${id}`).catch(() => {}),
      };
    },
    async stop() {
      driver.child.kill('SIGTERM');
      await driver.exited;
    },
  };
}

// The browser the driver started: its newest child that runs `binary`.
function browserPidOf(driverPid, binary = AUTOMATION_LAUNCHER) {
  return new Promise((resolve) => {
    execFile('pgrep', ['-n', '-P', String(driverPid), '-f', binary], (error, stdout) => resolve(error ? null : Number(stdout.trim())));
  });
}

// The automation build under WebKitWebDriver with `profile`, once its document has loaded. The
// caller ends it with `close()` (politely, as a user) or leaves that to `stop()`, which also kills a
// launcher that outlived the test.
async function openDrivenLauncher(profile, { binary = AUTOMATION_LAUNCHER, cwd } = {}) {
  const driver = await startDriver(profile, { cwd });
  let pid = null;
  const stop = async () => {
    // The driver does not end a browser it started; a failed run must not leave one behind.
    killIfRunning(pid);
    await driver.stop();
  };
  try {
    const session = await driver.newSession(binary);
    pid = await waitFor('the launcher process', () => browserPidOf(driver.pid, binary), 20000);
    const windowId = await waitForWindow(pid);
    await waitFor('the loaded document', () =>
      session.execute('return document.readyState === "complete" && !!document.body').catch(() => false));
    return {
      session,
      pid,
      windowId,
      // Resolves once the launcher has ended (the driver gives no exit status).
      ended: (timeoutMs = 30000) => waitFor('the launcher to end', async () => !(await findWindow(pid)) && !isRunning(pid), timeoutMs),
      async close() {
        await closeWindow(windowId);
        await this.ended();
        await session.end();
      },
      stop,
    };
  } catch (error) {
    await stop();
    throw error;
  }
}

// One run of the automation build: hands the session to `body`, then closes the window politely so
// the exit clean-up runs.
async function withSession(profile, body, binary = AUTOMATION_LAUNCHER) {
  const run = await openDrivenLauncher(profile, { binary });
  try {
    const result = await body(run.session, run.pid);
    await run.close();
    return result;
  } finally {
    await run.stop();
  }
}

// Resolves once the page has finished its start-up and faded in.
function waitForStartedPage(session) {
  return waitFor('the started page', () =>
    session.execute('return getComputedStyle(document.body).opacity === "1"').catch(() => false), 120000, 200);
}

// Reloads the page and waits until the new page has started: the old page is marked first, since
// it still shows its last frame (opacity 1) for a while after the reload is asked for.
async function reloadStartedPage(session) {
  await session.execute('window.__beforeReload = true; location.reload()');
  return waitFor('the reloaded page', () =>
    session.execute('return !window.__beforeReload && getComputedStyle(document.body).opacity === "1"').catch(() => false), 120000, 200);
}

module.exports = {
  ROOT,
  LAUNCHER,
  AUTOMATION_LAUNCHER,
  ASSEMBLED_PAGE,
  sleep,
  waitFor,
  makeProfile,
  findWindow,
  findWindows,
  windowInfo,
  closeWindow,
  focusedWindow,
  focusWindow,
  pressKey,
  waitForWindow,
  waitForPaint,
  startProcess,
  startLauncher,
  killIfRunning,
  isRunning,
  processTree,
  webProcessesOf,
  launcherCopyGeneration,
  treeCpuTicks,
  closeAndWait,
  startDriver,
  browserPidOf,
  openDrivenLauncher,
  withSession,
  waitForStartedPage,
  reloadStartedPage,
};
