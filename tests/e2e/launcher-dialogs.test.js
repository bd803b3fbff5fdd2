// The page's alert, confirm and prompt in the launcher: native dialogs titled "砾晶计算器" (never the
// page's file path), answered with the keyboard, their answers back in the page.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('../helpers/launcher');

// Opens a dialog from a timer, so the driver's call has returned before the page waits in it; the
// answer is kept as text ("answered:" + its JSON, "answered:undefined" for an alert).
const open = (call) => `window.__answer = 'pending';
  setTimeout(() => { window.__answer = 'answered:' + JSON.stringify(${call}); }, 50);`;

const CASES = [
  { call: 'alert("已清除所有选择")', key: 'Return', answer: undefined },
  { call: 'confirm("清除预设？")', key: 'Return', answer: true },
  { call: 'confirm("清除预设？")', key: 'Escape', answer: false },
  { call: 'prompt("导入到预设（1/2/3）", "2")', key: 'Return', answer: '2' },
  { call: 'prompt("导入到预设（1/2/3）", "2")', key: 'Escape', answer: null },
];

test('alert, confirm and prompt show as dialogs titled 砾晶计算器 and give the page the answer', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  await h.withSession(profile, async (session, pid) => {
    await h.waitForStartedPage(session);
    const main = await h.findWindow(pid);
    for (const c of CASES) {
      await session.execute(open(c.call));
      const dialog = await h.waitFor(`the dialog of ${c.call}`, async () => (await h.findWindows(pid)).find((w) => w !== main), 20000);
      assert.equal((await h.windowInfo(dialog)).title, '砾晶计算器', c.call);
      await h.pressKey(dialog, c.key);
      await h.waitFor('the dialog to close', async () => (await h.findWindows(pid)).length === 1, 20000);
      const answer = await h.waitFor('the answer', async () => {
        const a = await session.execute('return window.__answer');
        return a === 'pending' ? null : a;
      }, 20000);
      assert.equal(answer, 'answered:' + JSON.stringify(c.answer), `${c.call} + ${c.key}`);
    }
  });
});

test('the import prompt of a preset file asks under the program\'s name and imports into the slot answered', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  await h.withSession(profile, async (session, pid) => {
    await h.waitForStartedPage(session);
    const main = await h.findWindow(pid);
    const file = JSON.stringify({ '0_E2': '穿透4', __selectedPets: [], __blessedSlots: [], __meta: { version: '1.1.0', preset: 3 } });
    await session.execute('setTimeout(() => importPresetText(arguments[0]), 50)', [file]);
    const prompt = await h.waitFor('the import prompt', async () => (await h.findWindows(pid)).find((w) => w !== main), 20000);
    assert.equal((await h.windowInfo(prompt)).title, '砾晶计算器');
    await h.pressKey(prompt, 'Return'); // the suggested slot, 3
    await h.waitFor('the prompt to close', async () => (await h.findWindows(pid)).length === 1, 20000);
    const slot = await h.waitFor('the imported slot', () => session.execute('return localStorage.getItem("brimle_calc_v107_preset_3")'), 20000);
    assert.equal(JSON.parse(slot)['0_E2'], '穿透4');
    assert.ok((await session.execute('return [...document.querySelectorAll(".toast-text")].map((e) => e.textContent)')).includes('已导入到预设 3'));
  });
});
