// The Debian package as a player gets it: installed with dpkg, started from /usr/bin under X, and
// removed again without a trace on the system, the player's own data kept. Runs as root (dpkg
// installs into the machine) after packaging/deb/build.sh; BRIMLE_DEB names another package file.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const h = require('../helpers/launcher');
const { version: VERSION } = require('../../package.json');

const PACKAGE = 'brimle-calculator';
const DEB = process.env.BRIMLE_DEB || path.join(h.ROOT, 'build-deb', `${PACKAGE}_${VERSION}_amd64.deb`);
const INSTALLED_LAUNCHER = '/usr/bin/brimle-calculator';

const run = (command, ...args) => execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
const packageStatus = () => {
  try {
    return run('dpkg-query', '-W', '-f=${Status}', PACKAGE);
  } catch {
    return 'not-installed'; // dpkg has never heard of it
  }
};
// Every path the package holds, folders included, as absolute paths ("./usr/bin/x/" → "/usr/bin/x").
function pathsIn(deb) {
  const listing = execFileSync('sh', ['-c', 'dpkg-deb --fsys-tarfile "$1" | tar -t', 'list', deb], { encoding: 'utf8' });
  return listing.split('\n').filter(Boolean).map((p) => p.replace(/^\./, '').replace(/\/$/, '')).filter(Boolean);
}

const installedBefore = packageStatus().includes('install ok installed');
const skip = process.getuid() !== 0 ? 'dpkg installs into the machine only as root'
  : installedBefore ? `${PACKAGE} is installed on this machine already; it is not replaced by a test` : false;

test('dpkg installs the package, the installed launcher shows its window and page, and dpkg -r leaves only the player data', { skip }, async (t) => {
  assert.ok(fs.existsSync(DEB), `${DEB} exists (packaging/deb/build.sh makes it)`);
  const paths = pathsIn(DEB);
  const newPaths = paths.filter((p) => !fs.existsSync(p));
  t.after(() => {
    if (!packageStatus().includes('not-installed')) run('dpkg', '--purge', PACKAGE);
  });

  run('dpkg', '-i', DEB);
  assert.match(packageStatus(), /install ok installed/);
  for (const p of [INSTALLED_LAUNCHER, '/usr/share/applications/brimle-calculator.desktop',
    '/usr/share/metainfo/org.brimle.Calculator.metainfo.xml', '/usr/share/icons/hicolor/256x256/apps/brimle-calculator.png',
    '/usr/share/man/man1/brimle-calculator.1.gz']) {
    assert.ok(paths.includes(p), `the package holds ${p}`);
    assert.ok(fs.existsSync(p), `${p} is installed`);
  }

  const profile = h.makeProfile();
  t.after(profile.remove);
  const launched = h.startLauncher(t, profile, INSTALLED_LAUNCHER);
  const windowId = await h.waitForWindow(launched.pid);
  // The page the package's launcher embeds is the one its build assembled.
  const pageFile = path.join(profile.pageFolder, `app_${launched.pid}.html`);
  assert.ok(fs.readFileSync(pageFile).equals(fs.readFileSync(path.join(path.dirname(DEB), 'page', 'index.html'))));
  const info = await h.waitForPaint(windowId);
  assert.equal(info.title, '砾晶计算器' + VERSION);
  assert.deepEqual(await h.closeAndWait(launched, windowId), { code: 0, signal: null });
  const playerData = fs.readdirSync(profile.storageFolder).sort();
  assert.notDeepEqual(playerData, [], 'the run kept data of its own in the player\'s data folder');

  run('dpkg', '-r', PACKAGE);
  assert.match(packageStatus(), /not-installed/);
  assert.deepEqual(newPaths.filter((p) => fs.existsSync(p)), [], 'nothing the package brought is left');
  assert.deepEqual(fs.readdirSync('/var/lib/dpkg/info').filter((f) => f.startsWith(`${PACKAGE}.`)), []);
  assert.deepEqual(fs.readdirSync(profile.storageFolder).sort(), playerData, 'the player\'s data stays');
});
