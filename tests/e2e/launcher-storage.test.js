// The page in the real web view, driven through WebKitWebDriver and the automation build: it loads
// from a temporary path with spaces and non-ASCII letters, and its local storage survives a restart
// although each run writes the page under a new file name.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const h = require('../helpers/launcher');

test('the page loads from a temporary folder whose path has spaces and non-ASCII letters', async (t) => {
  const profile = h.makeProfile({ tmpName: '临时 文件' });
  t.after(profile.remove);
  const seen = await h.withSession(profile, (session, pid) =>
    session.execute('return [document.title, decodeURI(location.href), typeof localStorage.setItem]').then((v) => ({ pid, v })));
  assert.deepEqual(seen.v, ['砾晶计算器', `file://${profile.tmp}/brimle_calculator/app_${seen.pid}.html`, 'function']);
  assert.equal(fs.existsSync(profile.pageFolder), false, 'the exit clean-up ran');
});

test('the web view speaks the language of the user\'s locale', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  profile.env.LANGUAGE = 'zh_CN';
  profile.env.LANG = 'zh_CN.UTF-8';
  const language = await h.withSession(profile, (session) => session.execute('return navigator.language'));
  assert.equal(language, 'zh-CN');
});

test('a value the page stores in local storage is back in the next run under a new page file name', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const first = await h.withSession(profile, async (session) => {
    await session.execute('localStorage.setItem("e2e-build", "剑士 lvl 80")');
    return session.execute('return location.href');
  });
  const second = await h.withSession(profile, (session) =>
    session.execute('return [location.href, localStorage.getItem("e2e-build")]'));

  assert.notEqual(second[0], first, 'each run writes its own page file');
  assert.equal(second[1], '剑士 lvl 80');
  assert.ok(fs.existsSync(`${profile.storageFolder}/localstorage`), 'kept under $XDG_DATA_HOME/brimle-calculator');
});

test('a renamed executable still finds the builds saved before', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const renamed = path.join(profile.root, '砾晶计算器 copy');
  fs.copyFileSync(h.AUTOMATION_LAUNCHER, renamed);
  fs.chmodSync(renamed, 0o755);

  await h.withSession(profile, (session) => session.execute('localStorage.setItem("e2e-renamed", "kept")'));
  const seen = await h.withSession(profile, (session) => session.execute('return localStorage.getItem("e2e-renamed")'), renamed);

  assert.equal(seen, 'kept');
  assert.deepEqual(fs.readdirSync(profile.data), ['brimle-calculator']);
});
