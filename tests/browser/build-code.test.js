// Build codes in the page: the tools' place in the preset bar (both themes, narrow windows), copying
// to the clipboard and the fallback where it is refused, applying from the field, by Enter and by
// Ctrl+Shift+V, bad codes that change nothing and say why, and random builds made through the
// panels that come back identical through their code.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { openCalculator } = require('../helpers/browser');
const { pageRunner } = require('../helpers/page-runner');
const { seededRandom } = require('../helpers/seeded-random');
const { pageBuildState, randomChange } = require('../helpers/build-state');
const { STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY } = require('../helpers/saved-build');

const BUILD = {
  '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ', '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ',
  '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击', '0_E7': '嫦娥', '0_E8': 12, '0_K18': '3层', '0_K3': 2.5,
  '0_E70': '攻击类型', __selectedPets: ['小水灵', '小火狐'], __blessedSlots: ['0_H4'],
};

// Each test on a page on the fake clock holding BUILD as its saved build, two presets and a slot
// name, settled after start-up.
const runOnPage = pageRunner(test, {
  storage: {
    [STORAGE_KEY]: JSON.stringify(BUILD),
    [PRESET_PREFIX + '1']: JSON.stringify({ '0_E3': '锋利Ⅲ', __selectedPets: [], __blessedSlots: [] }),
    [PRESET_PREFIX + '3']: JSON.stringify({ '0_K21': '已触发', __selectedPets: ['小水灵'], __blessedSlots: [] }),
    [PRESET_NAME_KEY]: JSON.stringify({ 3: '打团' }),
  },
  clock: true,
  settle: 1000,
});

// The same, with the clipboard open to the page and its notices noted as [text, type] in
// window.__notices.
function withPage(fn, viewport) {
  return runOnPage({ viewport }, async (page) => {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.evaluate(() => {
      window.__notices = [];
      const show = showToast;
      showToast = (msg, type) => (window.__notices.push([msg, type || 'info']), show(msg, type));
    });
    await fn(page);
  });
}

const notices = (page) => page.evaluate(() => window.__notices.splice(0));
const record = (page) => page.evaluate(() => JSON.stringify(collectCurrentState()));

test('undo, redo and the code tools sit in the preset bar, drawn in both themes and in narrow windows', async () => {
  for (const [width, theme] of [[1120, 'dark'], [1120, 'light'], [700, 'light'], [420, 'dark']]) {
    await withPage(async (page) => {
      if (theme === 'light') await page.evaluate(() => toggleTheme());
      await page.clock.runFor(500);
      const look = await page.evaluate(() => {
        const bar = document.querySelector('.preset-bar');
        const barBox = bar.getBoundingClientRect();
        const root = getComputedStyle(document.documentElement);
        const probe = (color) => {
          const el = document.createElement('span');
          el.style.color = color;
          document.body.appendChild(el);
          const value = getComputedStyle(el).color;
          el.remove();
          return value;
        };
        const field = document.getElementById('build-code-input');
        const parts = ['#undo-btn', '#redo-btn', '.build-code-copy', '#build-code-input', '.build-code-apply'].map((sel) => {
          const box = document.querySelector(sel).getBoundingClientRect();
          return [sel, box.width > 20 && box.height > 10, box.left >= barBox.left - 0.5 && box.right <= barBox.right + 0.5];
        });
        const group = document.querySelector('.build-code-group').getBoundingClientRect();
        return {
          texts: ['#undo-btn', '#redo-btn', '.build-code-copy', '.build-code-apply'].map((sel) => document.querySelector(sel).textContent),
          placeholder: field.placeholder,
          parts,
          overflow: bar.scrollWidth > bar.clientWidth + 1,
          fieldColours: [getComputedStyle(field).backgroundColor, getComputedStyle(field).color],
          themeColours: [probe(root.getPropertyValue('--bg')), probe(root.getPropertyValue('--text'))],
          groupSpan: group.width / (barBox.width - parseFloat(getComputedStyle(bar).paddingLeft) * 2),
          fieldWidth: field.getBoundingClientRect().width,
        };
      });
      const where = `${width} px, ${theme}`;
      assert.deepStrictEqual(look.texts, ['↶ 撤销', '↷ 重做', '📋 复制配置码', '📋 粘贴配置码'], where);
      assert.strictEqual(look.placeholder, '在此粘贴配置码');
      for (const [sel, shown, inside] of look.parts) assert.deepStrictEqual([sel, shown, inside], [sel, true, true], where);
      assert.strictEqual(look.overflow, false, where);
      assert.deepStrictEqual(look.fieldColours, look.themeColours, where);
      // A column at 480 px or less: the code group takes the whole row and the field the room left.
      if (width <= 480) {
        assert.ok(look.groupSpan > 0.97, `${where}: ${look.groupSpan}`);
        assert.ok(look.fieldWidth > 120, `${where}: ${look.fieldWidth}`);
      }
    }, { width, height: 770 });
  }
});

test('复制配置码 puts the build\'s code on the clipboard; refused, the code is selected in the field', () => withPage(async (page) => {
  const code = await page.evaluate(() => buildCode());
  assert.match(code, /^LJ1-[0-9A-Z]+$/);
  await page.click('.build-code-copy');
  await page.clock.runFor(10);
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), code);
  assert.deepStrictEqual(await notices(page), [['配置码已复制到剪贴板', 'success']]);

  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('refused')) } });
    document.execCommand = () => false;
  });
  await page.click('.build-code-copy');
  await page.clock.runFor(10);
  assert.deepStrictEqual(await notices(page), [['无法访问剪贴板，配置码已选中，请按 Ctrl+C 复制', 'info']]);
  assert.deepStrictEqual(await page.evaluate(() => {
    const field = document.getElementById('build-code-input');
    return [field.value, field.selectionStart, field.selectionEnd === field.value.length, document.activeElement === field];
  }), [code, 0, true, true]);
}));

test('a code applies from the field by its button or Enter, and by Ctrl+Shift+V outside text fields', () => withPage(async (page) => {
  const code = await page.evaluate(() => buildCode());
  const built = await record(page);
  const ways = [
    ['the button', async () => {
      await page.fill('#build-code-input', code);
      await page.click('.build-code-apply');
    }],
    ['Enter', async () => {
      await page.fill('#build-code-input', '  ' + code.slice(0, 20) + '\n' + code.slice(20) + ' ');
      await page.press('#build-code-input', 'Enter');
    }],
    ['Ctrl+Shift+V on the page', async () => {
      await page.evaluate((text) => navigator.clipboard.writeText(text), code);
      await page.evaluate(() => document.activeElement && document.activeElement.blur());
      await page.keyboard.press('Control+Shift+V');
    }],
    ['the empty field\'s button, from the clipboard', async () => {
      await page.evaluate((text) => navigator.clipboard.writeText(text), code);
      await page.click('.build-code-apply');
    }],
  ];
  for (const [way, apply] of ways) {
    await page.evaluate(() => clearAllSelections());
    await page.clock.runFor(1000);
    await notices(page);
    assert.notStrictEqual(await record(page), built);
    await apply();
    await page.clock.runFor(1000);
    assert.strictEqual(await record(page), built, way);
    assert.deepStrictEqual(await notices(page), [['已应用配置码', 'success']], way);
    assert.strictEqual(await page.evaluate(() => document.getElementById('build-code-input').value), '', way);
    assert.strictEqual(await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY), built, `${way}: saved`);
  }
  // Inside the field Ctrl+Shift+V is the field's own paste; a refused clipboard points to the field.
  await page.evaluate(() => clearAllSelections());
  await page.clock.runFor(1000);
  const cleared = await record(page);
  await page.focus('#build-code-input');
  await page.keyboard.press('Control+Shift+V');
  await page.clock.runFor(1000);
  assert.strictEqual(await record(page), cleared);
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', { value: { readText: () => Promise.reject(new Error('refused')) } });
    document.activeElement.blur();
  });
  await notices(page);
  await page.keyboard.press('Control+Shift+V');
  await page.clock.runFor(10);
  assert.deepStrictEqual(await notices(page), [['无法读取剪贴板，请在配置码框中粘贴（Ctrl+V）', 'info']]);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'build-code-input');
  assert.strictEqual(await record(page), cleared);
}));

test('a bad code changes nothing, not the build, the presets, the saved record or the history, and says why', () => withPage(async (page) => {
  const good = await page.evaluate(() => buildCode());
  const flip = (text, at) => text.slice(0, at) + (text[at] === 'A' ? 'B' : 'A') + text.slice(at + 1);
  // Every cell absent, then a pet sequence of one place past the compendium, or of one name
  // written out that no pet has and no selection can hold.
  const [unknownPlace, unknownName] = await page.evaluate(() => [null, 'constructor'].map((name) => {
    const table = newestBuildCodeTable();
    const writer = newBitWriter();
    for (let i = 0; i < table.cells.length; i++) writeBit(writer, 0);
    const width = bitsFor(table.pets.length + 1);
    writeBits(writer, 2, 2);
    writeGroups(writer, 1, 4);
    if (name === null) {
      writeBits(writer, 2 ** width - 1, width);
    } else {
      writeBits(writer, table.pets.length, width);
      writeByteString(writer, new TextEncoder().encode(name));
    }
    writeBits(writer, 0, 2);
    return packBuildCode(1, writerBytes(writer));
  }));
  // The name is read back by the code; only the record's cleaning refuses it.
  assert.deepStrictEqual(await page.evaluate((c) => decodeBuildCode(c).record, unknownName), { __selectedPets: ['constructor'] });
  const cases = [
    ['', '请先粘贴配置码'],
    ['我的配装：全T8', '配置码无效：这不是砾晶计算器的配置码'],
    ['LJ7-' + good.slice(4), '配置码无效：无法识别此版本的配置码，请更新计算器'],
    [good.slice(0, good.length - 3), '配置码无效：配置码不完整，可能没有复制全'],
    [good + 'XYZ', '配置码无效：配置码末尾多出了内容'],
    [flip(good, 12), '配置码无效：校验不符，配置码可能被改动或抄错'],
    [unknownPlace, '配置码无效：含有本版本不认识的选项'],
    [unknownName, '配置码无效：含有本版本不认识的选项'],
  ];
  await page.evaluate(() => undoBuild()); // a history with a step to redo must keep it too
  await page.clock.runFor(1000);
  const everything = async () => JSON.stringify([
    await pageBuildState(page),
    await page.evaluate(() => Object.keys(localStorage).sort().map((k) => [k, localStorage.getItem(k)])),
    await page.evaluate(() => [buildHistory.at, buildHistory.entries.length]),
  ]);
  const before = await everything();
  // The button of an empty field reads the clipboard: an empty one asks for a code as well.
  await page.evaluate(() => navigator.clipboard.writeText(''));
  await notices(page);
  for (const [code, message] of cases) {
    await page.fill('#build-code-input', code);
    await page.click('.build-code-apply');
    assert.deepStrictEqual(await page.evaluate((c) => applyBuildCode(c), code), { ok: false, message });
    await page.clock.runFor(1000);
    assert.deepStrictEqual(await notices(page), [[message, 'warning'], [message, 'warning']], JSON.stringify(code));
    assert.strictEqual(await page.evaluate(() => document.getElementById('build-code-input').value), code, 'kept to be corrected');
    assert.strictEqual(await everything(), before, JSON.stringify(code));
  }
}));

// The build and what it shows; the option lists of empty selects, their captions and what the
// panels remember follow what was shown before, as with any restored build.
function shownBuild(state) {
  const { memory, captions, controls, ...rest } = JSON.parse(state);
  return { ...rest, controls: controls.map(([id, value]) => [id, value]) };
}

test('random builds made through the panels: a fresh page given their code shows what a restart shows', () => withPage(async (page) => {
  const random = seededRandom(99);
  for (let i = 0; i < 12; i++) {
    const done = [];
    for (let k = 0; k < 5; k++) done.push(await randomChange(page, random));
    await page.clock.runFor(1000);
    const built = await record(page);
    const code = await page.evaluate(() => buildCode());
    const saved = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
    assert.strictEqual(saved, built);
    const restarted = await openCalculator(page.context(), { storage: { [STORAGE_KEY]: saved }, clock: true });
    const fresh = await openCalculator(page.context(), { storage: {}, clock: true });
    try {
      await restarted.clock.runFor(1000);
      await fresh.clock.runFor(1000);
      assert.deepStrictEqual(await fresh.evaluate((c) => applyBuildCode(c), code), { ok: true, message: '已应用配置码' });
      await fresh.clock.runFor(1000);
      const [fromCode, fromRestart] = [await pageBuildState(fresh), await pageBuildState(restarted)];
      assert.strictEqual(JSON.stringify(JSON.parse(fromCode).record), built, `${code}: ${done.join(', ')}`);
      assert.deepStrictEqual(shownBuild(fromCode), shownBuild(fromRestart), `${code}: ${done.join(', ')}`);
    } finally {
      await restarted.close();
      await fresh.close();
    }
  }
}));

test('a code applied over another build gives its own build, and the live target when it names none', () => withPage(async (page) => {
  const random = seededRandom(5);
  const codeOf = async (fields) => page.evaluate((r) => encodeBuildCode(r), { ...fields, __selectedPets: [], __blessedSlots: [] });
  for (let i = 0; i < 10; i++) {
    for (let k = 0; k < 4; k++) await randomChange(page, random);
    await page.clock.runFor(1000);
    const live = JSON.parse(await record(page));
    await page.evaluate((c) => applyBuildCode(c), await codeOf({ '0_E3': '锋利Ⅳ', '0_K21': '已触发' }));
    await page.clock.runFor(1000);
    const expected = { '0_E3': '锋利Ⅳ', '0_K21': '已触发' };
    for (const cell of ['0_E2', '0_F2', '0_G2', '0_E71']) if (live[cell] !== undefined) expected[cell] = live[cell];
    const applied = JSON.parse(await record(page));
    assert.deepStrictEqual(applied, { ...expected, '0_E70': '攻击类型', __selectedPets: [], __blessedSlots: [] });
  }
  await page.evaluate((c) => applyBuildCode(c), await codeOf({ '0_E2': '穿透5' }));
  await page.clock.runFor(1000);
  assert.deepStrictEqual(await page.evaluate(() => [reg.get('0_E2'), reg.get('0_F2'), reg.get('0_G2')]), ['穿透5', undefined, undefined]);
}));
