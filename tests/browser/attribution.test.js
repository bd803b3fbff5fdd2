// Why B differs from A in Chromium: each compared row opens a waterfall from A's number through
// each changed part's share to B's, reachable by the keyboard, in the theme's colours; the hook
// answers the same shares; the optimiser's results split their gain the same way.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { chooseCompareDungeon } = require('../helpers/compare-tab');
const { STORAGE_KEY, PRESET_PREFIX } = require('../helpers/saved-build');
const { LIVE, PRESET } = require('../../bench/sample-builds');

// Slot 1 differs in weapon, pets and flammable, and in the physical buff and the weapon's
// enchantment, which move the skills' own damage.
const SLOT_1 = { ...PRESET, '0_I8': '锋利Ⅸ', '0_E3': '锋利Ⅸ' };
const withPage = pageRunner(test, { storage: { [STORAGE_KEY]: JSON.stringify(LIVE), [PRESET_PREFIX + '1']: JSON.stringify(SLOT_1) } });

async function compareWithSlot1(page) {
  await chooseCompareDungeon(page, '尼伯龙根', '海拉');
  await page.evaluate(() => {
    getEl('cmp-preset-a').value = '';
    getEl('cmp-preset-b').value = '1';
    runCompare();
  });
}

// The open waterfall as shown: each bar's label, value text, kind and place.
function shownWaterfall(page) {
  return page.evaluate(() => ({
    open: isWaterfallOpen(),
    title: document.querySelector('#attribution-overlay .chart-title').textContent,
    rows: Array.from(document.querySelectorAll('#attribution-overlay .wf-row'), (row) => ({
      label: row.querySelector('.chart-label').firstChild.textContent,
      text: row.querySelector('.wf-value').textContent,
      kind: ['end', 'up', 'down'].find((k) => row.classList.contains(k)),
      colour: getComputedStyle(row.querySelector('.wf-bar')).backgroundColor,
    })),
    notes: Array.from(document.querySelectorAll('#attribution-overlay .chart-note'), (n) => n.textContent),
  }));
}

const number = (text) => Number(text.replace(/[,+±]/g, '').replace(/^-/, '-'));

test('every compared row opens its waterfall from A to B by pointer and keyboard; the shares add up', () => withPage(async (page) => {
  await compareWithSlot1(page);
  const rows = await page.evaluate(() => Array.from(document.querySelectorAll('#compare-result tr[data-cell]'), (tr) => ({
    cell: tr.getAttribute('data-cell'),
    cells: Array.from(tr.children, (td) => td.textContent),
    button: Boolean(tr.querySelector('.wf-open')),
  })));
  assert.ok(rows.length > 15, 'damage and attribute rows');
  assert.ok(rows.every((r) => r.button), 'a button on every compared row');
  // The cells keep their texts: the button's caption is the style sheet's.
  assert.ok(rows.every((r) => !r.cells.some((t) => t.includes('拆分'))));

  // A skill the weapon moves besides flammable's doubling.
  const damage = rows.find((r) => r.cell.startsWith('1_') && r.cells[4] !== '+100.0%');
  await page.focus(`#compare-result tr[data-cell="${damage.cell}"]`);
  await page.keyboard.press('Tab');
  assert.strictEqual(await page.evaluate(() => document.activeElement.className), 'wf-open');
  await page.keyboard.press('Enter');
  const shown = await shownWaterfall(page);
  assert.strictEqual(shown.open, true);
  assert.strictEqual(shown.title, damage.cells[0]);
  const [first, ...rest] = shown.rows;
  const last = rest.pop();
  // From A's number as the table shows it to B's, through each part, largest first.
  assert.deepStrictEqual([first.kind, first.text, last.kind, last.text], ['end', damage.cells[1], 'end', damage.cells[2]]);
  assert.ok(rest.length >= 2, 'the weapon, the pets or flammable move the damage');
  const shares = rest.map((r) => number(r.text));
  for (let i = 1; i < shares.length; i++) assert.ok(Math.abs(shares[i - 1]) >= Math.abs(shares[i]));
  const sum = shares.reduce((s, v) => s + v, 0);
  assert.ok(Math.abs(sum - (number(last.text) - number(first.text))) <= 1 + rest.length * 0.01, `shares ${sum}`);
  for (const r of rest) assert.strictEqual(r.kind, number(r.text) > 0 ? 'up' : 'down');
  assert.ok(rest.some((r) => r.label === '易燃'), 'flammable doubles the damage');
  // The bars are a Tab stop whose arrows move along them; Escape closes and gives the focus back.
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowDown');
  assert.strictEqual(await page.evaluate(() => document.activeElement.getAttribute('data-index')), '1');
  await page.keyboard.press('q'); // the page's tab key waits while the window is open
  assert.strictEqual(await page.evaluate(() => currentTab), 'compare');
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.evaluate(() => [isWaterfallOpen(), document.activeElement.className].join()), 'false,wf-open');

  // An attribute row by the pointer.
  const stat = rows.find((r) => r.cell === '0_C3');
  await page.locator(`#compare-result tr[data-cell="0_C3"] .wf-open`).click();
  const statShown = await shownWaterfall(page);
  assert.deepStrictEqual([statShown.rows[0].text, statShown.rows[statShown.rows.length - 1].text], [stat.cells[1], stat.cells[2]]);
  assert.strictEqual(await page.evaluate(() => isBreakdownOpen()), false, 'the button is not the row\'s breakdown');
}));

test('gains and losses take the theme\'s colours in both themes', () => withPage(async (page) => {
  await compareWithSlot1(page);
  const colours = [];
  for (const theme of ['dark', 'light']) {
    await page.evaluate(async (t) => {
      const now = () => (document.documentElement.getAttribute('data-theme') === 'light' ? 'light' : 'dark');
      if (now() !== t) toggleTheme();
      while (now() !== t) await new Promise((resolve) => setTimeout(resolve, 20));
    }, theme);
    await page.locator('#compare-result tr[data-cell^="1_"] .wf-open').first().click();
    const shown = await shownWaterfall(page);
    const vars = await page.evaluate(() => {
      const probe = document.createElement('span');
      document.body.appendChild(probe);
      const colour = (v) => { probe.style.color = `var(${v})`; return getComputedStyle(probe).color; };
      const out = { up: colour('--green'), down: colour('--danger') };
      probe.remove();
      return out;
    });
    for (const r of shown.rows) if (r.kind !== 'end') assert.strictEqual(r.colour, vars[r.kind], `${theme} ${r.label}`);
    colours.push(vars.up);
    await page.keyboard.press('Escape');
  }
  assert.notStrictEqual(colours[0], colours[1]);
}));

test('the hook splits a difference of records or of the live build, and its shares add up', () => withPage(async (page) => {
  const out = await page.evaluate(([preset]) => {
    const focus = explainDifference(null, preset);
    const skill = explainDifference(null, preset, '1_D4');
    const back = explainDifference(preset, null, '1_D4');
    const sum = (r) => r.rows.reduce((s, row) => s + row.contribution, 0);
    return {
      focus: [focus.total, sum(focus), focusValue(evaluateBuild(preset), currentFocusKey()) - focusValue(evaluateLiveBuild(), currentFocusKey())],
      skill: [skill.total, sum(skill)],
      negated: skill.rows.every((row) => back.rows.find((b) => b.key === row.key).contribution === -row.contribution),
      keys: skill.rows.map((row) => Object.keys(row).sort().join()),
    };
  }, [SLOT_1]);
  assert.ok(Math.abs(out.focus[0] - out.focus[1]) < 1e-6 && Math.abs(out.focus[0] - out.focus[2]) < 1e-6, JSON.stringify(out.focus));
  assert.ok(Math.abs(out.skill[0] - out.skill[1]) < 1e-6);
  assert.strictEqual(out.negated, true);
  for (const keys of out.keys) assert.strictEqual(keys, 'alone,contribution,errorBound,from,key,part,shared,to');
}));

test('each optimiser result splits its gain by the parts it changes', () => withPage(async (page) => {
  await page.evaluate(() => {
    openOptimiser();
    for (const box of document.querySelectorAll('#optimiser-panel .opt-slots input')) box.checked = false;
    getEl('opt-slot-0-enchantment').checked = true;
    getEl('opt-slot-4-item').checked = true;
    getEl('opt-slot-4-enchantment').checked = true;
    getEl('opt-start').click();
  });
  await page.waitForFunction(() => _optSearch && _optSearch.finished, null, { timeout: 60000 });
  await page.locator('#opt-results .opt-result').first().locator('.opt-explain').click();
  const shown = await shownWaterfall(page);
  const gain = await page.evaluate(() => _optSearch.results[0].gain);
  const parts = shown.rows.slice(1, -1);
  assert.ok(parts.length >= 1);
  for (const r of parts) assert.match(r.label, /^(头盔|主手)(装备|附魔|类型)$/);
  const sum = parts.reduce((s, r) => s + number(r.text), 0);
  assert.ok(Math.abs(sum - gain) <= 0.01 * parts.length + 1, `${sum} vs ${gain}`);
  // Damage taken: a lower number is the gain, drawn green.
  for (const r of parts) assert.strictEqual(r.kind, number(r.text) < 0 ? 'up' : 'down');
}));
