// The charts in Chromium: the damage tab's ranked bars hold exactly the table's numbers for the
// class filter, sorted, with the chosen skill marked; the comparison's change and attribute charts
// hold the comparison tables' numbers; a chart is redrawn after a change only while its tab shows
// it; both themes, reduced motion and the narrow window.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { choose } = require('../helpers/panel-controls');
const { STORAGE_KEY, PRESET_PREFIX, PRESET_NAME_KEY } = require('../helpers/saved-build');

const withPage = pageRunner(test);
const json = (o) => JSON.stringify(o);
const number = (text) => Number(text.replace(/,/g, ''));

// The section of healing and support values, which the damage chart leaves to the table.
const SUPPORT_SECTION = '占星治疗/辅助技能 (吉星/福星)';

const SWORD = {
  '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ',
  '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击', '0_E7': '嫦娥', '0_E8': 12, '0_K18': '3层',
  __selectedPets: ['小水灵'], __blessedSlots: ['0_H4'],
};
const BOW = { '0_G8': '射手主', '0_H8': '传说之弓Ⅲ阶', '0_K19': '已触发', '0_K20': '已触发', '0_K21': '已触发', '0_K17': '圣光' };
const ASTROLABE = { '0_G8': '占星主', '0_H8': '神圣信念星仪', '0_K18': '2层' };

// [what, saved build, [world, dungeon] or null, class picked or null, the class the chart shows]
const BUILDS = [
  ['sword against a boss', SWORD, ['尼伯龙根', '海拉'], null, '龙骑士'],
  ['bow with every combat effect, no dungeon', BOW, null, null, '射手'],
  ['astrolabe under "全部"', ASTROLABE, ['尼伯龙根', '海拉'], '全部', '全部'],
  ['astrolabe as its own class', ASTROLABE, null, null, '占星师'],
];

async function openDamageTab(page, target, pick) {
  await page.evaluate(() => switchTab('damage'));
  if (target) {
    await choose(page, 'sel_dungeon_world', target[0]);
    await choose(page, 'sel_dungeon_name', target[1]);
  }
  if (pick) await choose(page, 'damage-class-filter', pick);
}

async function setView(page, tab, view) {
  await page.click(`.view-switch[data-tab="${tab}"] button[data-view="${view}"]`);
}

// Every value cell of the damage table as shown: { cell, section, shown (on screen), text }.
async function damageTableCells(page) {
  return page.evaluate(() => {
    const wraps = document.querySelectorAll('#damage-tables .damage-table-wrap');
    const out = [];
    DAMAGE_TABLE_SECTIONS.forEach((section, s) => {
      const shown = wraps[s].getClientRects().length > 0;
      const trs = wraps[s].querySelectorAll('tbody tr');
      section.rows.forEach(([, ...cells], r) => cells.forEach((cell, c) => {
        if (cell) out.push({ cell, section: section.title, shown, text: trs[r].children[c + 1].textContent });
      }));
    });
    return out;
  });
}

// The open breakdown window: its cell, the shown numbers of its sides and their headings.
async function openBreakdownShown(page) {
  await page.waitForSelector('#breakdown-overlay.show');
  return page.evaluate(() => {
    const modal = document.getElementById('breakdown-modal');
    return {
      id: modal.querySelector('.bd-head .bd-id').textContent,
      shown: Array.from(modal.querySelectorAll('.bd-shown-row .bd-shown'), (el) => el.textContent),
      heads: Array.from(modal.querySelectorAll('.bd-section thead th'), (th) => th.textContent).slice(0, 3),
    };
  });
}

// Escape closes the window; the focus goes back to the bar it was opened on.
async function closeBreakdownOn(page, cell) {
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('breakdown-overlay').classList.contains('show'));
  assert.strictEqual(await page.evaluate(() => document.activeElement.getAttribute('data-cell')), cell, 'the focus is back on its bar');
}

// The damage chart as drawn: its rows' cells, values and marks, and the chart's data beside it.
async function drawnChart(page, container) {
  return page.evaluate((id) => {
    const box = document.getElementById(id);
    return {
      visible: box.getClientRects().length > 0,
      title: (box.querySelector('.chart-title') || {}).textContent,
      rows: Array.from(box.querySelectorAll('.chart-row'), (row) => ({
        cell: row.getAttribute('data-cell'),
        label: row.querySelector('.chart-label').textContent,
        values: Array.from(row.querySelectorAll('.chart-value'), (v) => v.textContent),
        fractions: Array.from(row.querySelectorAll('.chart-bar'), (b) => Number(b.style.getPropertyValue('--f'))),
        widths: Array.from(row.querySelectorAll('.chart-bar'), (b) => b.getBoundingClientRect().width),
        chosen: row.classList.contains('chosen'),
        tabStop: row.tabIndex === 0,
      })),
    };
  }, container);
}

test('the damage chart draws exactly the numbers the table shows for the filter\'s class, longest first', async () => {
  for (const [what, build, target, pick, cls] of BUILDS) {
    await withPage({ storage: { [STORAGE_KEY]: json(build) } }, async (page) => {
      await openDamageTab(page, target, pick);
      const table = await damageTableCells(page);
      await setView(page, 'damage', 'chart');
      const data = await page.evaluate(() => chartData('damage'));
      const drawn = await drawnChart(page, 'damage-chart');
      const tableShown = await page.evaluate(() => document.getElementById('damage-tables').getClientRects().length > 0);
      assert.deepStrictEqual([drawn.visible, tableShown], [true, false], what);

      // The bars: every cell the table shows for the class (once, healing aside) with a damage of 1 or more.
      const expected = new Map();
      for (const c of table) {
        if (c.shown && c.section !== SUPPORT_SECTION && !expected.has(c.cell) && c.text !== '-' && number(c.text) > 0) expected.set(c.cell, c.text);
      }
      assert.ok(expected.size >= 8, `${what}: the build deals damage in several rows (${expected.size})`);
      assert.deepStrictEqual(new Map(drawn.rows.map((r) => [r.cell, r.values[0]])), expected, what);
      assert.strictEqual(drawn.title, '技能伤害排行 · ' + cls, what);
      assert.strictEqual(data.className, cls, what);
      // The target under the title in the table's own words ("T8武器 → T7首领"), or the table's note
      // when no dungeon is chosen.
      const words = await page.evaluate(() => {
        const target = document.querySelector('#damage-tables .pen-target, #damage-tables .pen-missing');
        const subtitle = document.querySelector('#damage-chart .chart-subtitle');
        return [target && target.textContent, subtitle && subtitle.textContent];
      });
      assert.ok(words[0] && words[1] && (words[1] === words[0] || words[1].startsWith(words[0] + ' · 穿透率 ')), `${what}: ${JSON.stringify(words)}`);
      if (table.some((c) => c.shown && /^\d{1,3}(,\d{3})+$/.test(c.text))) assert.ok(drawn.rows.some((r) => r.values[0].includes(',')), what);

      // The plain data is what is drawn, in the same order, each value the one its text rounds.
      assert.deepStrictEqual(data.rows.map((r) => [r.cell, r.label, r.text, r.chosen]), drawn.rows.map((r) => [r.cell, r.label, r.values[0], r.chosen]), what);
      for (const r of data.rows) assert.strictEqual(r.text, Math.round(r.value).toLocaleString('zh-CN'), `${what}: ${r.label}`);
      for (let i = 1; i < data.rows.length; i++) assert.ok(data.rows[i - 1].value >= data.rows[i].value, `${what}: sorted at ${i}`);
      // Lengths follow the values: the first bar is the longest, each in proportion to the largest value.
      const max = data.rows[0].value;
      data.rows.forEach((r, i) => assert.ok(Math.abs(drawn.rows[i].fractions[0] - r.value / max) < 1e-3, `${what}: ${r.label} length`));
      for (let i = 1; i < drawn.rows.length; i++) assert.ok(drawn.rows[i - 1].widths[0] >= drawn.rows[i].widths[0] - 0.5, `${what}: width at ${i}`);
      assert.strictEqual(drawn.rows.filter((r) => r.chosen).length, 1, what);
      assert.ok(!data.rows.some((r) => r.section === SUPPORT_SECTION), what);
    });
  }
});

test('the chosen skill is the class\'s first own skill until a bar is clicked or activated with Enter, which opens its breakdown, and is kept', () => withPage({ storage: { [STORAGE_KEY]: json(SWORD) } }, async (page) => {
  await openDamageTab(page, ['尼伯龙根', '海拉']);
  await setView(page, 'damage', 'chart');
  const chosen = async () => (await drawnChart(page, 'damage-chart')).rows.filter((r) => r.chosen).map((r) => [r.cell, r.tabStop]);
  assert.deepStrictEqual(await chosen(), [['1_D1', true]], 'the dragon section\'s first row');

  // Hovering shows the exact value; a click chooses.
  const target = (await drawnChart(page, 'damage-chart')).rows.find((r) => !r.chosen);
  const row = page.locator(`#damage-chart .chart-row[data-cell="${target.cell}"]`);
  await row.hover();
  const tip = await page.evaluate(() => {
    const el = document.getElementById('chart-tip');
    return el && !el.hidden ? el.textContent : null;
  });
  const exact = await page.evaluate((cell) => chartData('damage').rows.find((r) => r.cell === cell).value, target.cell);
  assert.ok(tip && tip.includes(target.label) && tip.includes(target.values[0]) && tip.includes(exact.toLocaleString('zh-CN', { maximumFractionDigits: 3 })), tip);
  await row.click();
  // The click also opens the bar's breakdown, showing the bar's number.
  const opened = await openBreakdownShown(page);
  assert.deepStrictEqual([opened.id, opened.shown], [target.cell, [target.values[0]]]);
  await closeBreakdownOn(page, target.cell);
  assert.deepStrictEqual(await chosen(), [[target.cell, true]]);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('damageChartSkill')), target.cell);

  // The keyboard: one Tab stop, arrows move between bars with the tip following, Enter chooses.
  await page.locator(`#damage-chart .chart-row[data-cell="${target.cell}"]`).focus();
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowDown');
  const focused = await page.evaluate(() => [document.activeElement.getAttribute('data-cell'), document.activeElement.getAttribute('data-index'),
    document.getElementById('chart-tip').hidden, document.querySelectorAll('#damage-chart .chart-row[tabindex="0"]').length]);
  assert.deepStrictEqual(focused.slice(1), ['1', false, 1]);
  await page.keyboard.press('Enter');
  assert.strictEqual((await openBreakdownShown(page)).id, focused[0]);
  await closeBreakdownOn(page, focused[0]);
  assert.deepStrictEqual(await chosen(), [[focused[0], true]]);

  // Kept over a restart, with the chart view.
  await page.reload();
  await page.waitForFunction(() => document.body.style.opacity === '1');
  await openDamageTab(page, ['尼伯龙根', '海拉']);
  assert.deepStrictEqual(await chosen(), [[focused[0], true]]);
  // A chosen skill that is not among another class's bars gives way to that class's first own
  // skill with a bar, in the table's order (the ring skills being every class's).
  await page.locator('#damage-chart .chart-row[data-cell="1_D2"]').click();
  await openBreakdownShown(page);
  await closeBreakdownOn(page, '1_D2');
  assert.deepStrictEqual(await chosen(), [['1_D2', true]]);
  await choose(page, 'damage-class-filter', '猎魔人');
  const hunter = await page.evaluate(() => chartData('damage'));
  const order = await page.evaluate(() => DAMAGE_TABLE_SECTIONS.flatMap((s) => s.rows.flatMap(([, ...cells]) => cells)));
  const inTableOrder = hunter.rows.slice().sort((x, y) => order.indexOf(x.cell) - order.indexOf(y.cell));
  const own = inTableOrder.filter((r) => r.section !== '戒指技能');
  assert.ok(own.length > 0, 'the sword build deals hunter damage too');
  assert.strictEqual(hunter.title, '技能伤害排行 · 猎魔人');
  assert.deepStrictEqual(hunter.rows.filter((r) => r.chosen).map((r) => r.cell), [own[0].cell]);
  assert.deepStrictEqual(await chosen(), [[own[0].cell, true]]);
  await choose(page, 'damage-class-filter', '龙骑士');
  assert.deepStrictEqual(await chosen(), [['1_D2', true]], 'the choice comes back with its class');
}));

// The colour a theme variable resolves to now.
async function themeColour(page, variable) {
  return page.evaluate((v) => {
    const probe = document.createElement('span');
    probe.style.color = `var(${v})`;
    document.body.appendChild(probe);
    const c = getComputedStyle(probe).color;
    probe.remove();
    return c;
  }, variable);
}

// Counts replacements of each chart's markup from now on.
async function watchRedraws(page) {
  await page.evaluate(() => {
    window.__redraws = { 'damage-chart': 0, 'compare-chart': 0, 'compare-stats-chart': 0, 'damage-tables': 0 };
    for (const id of Object.keys(window.__redraws)) {
      new MutationObserver(() => window.__redraws[id]++).observe(document.getElementById(id), { childList: true });
    }
  });
}
const redraws = (page) => page.evaluate(() => ({ ...window.__redraws }));

test('a build change redraws the damage chart only while the damage tab shows it, and the table only while it is shown', () => withPage({ storage: { [STORAGE_KEY]: json(SWORD) } }, async (page) => {
  await openDamageTab(page, ['尼伯龙根', '海拉']);
  await setView(page, 'damage', 'chart');
  await watchRedraws(page);
  const before = (await page.evaluate(() => chartData('damage'))).rows;

  // On another tab a change leaves the chart alone; coming back draws it once, with the new values.
  await page.evaluate(() => switchTab('basic'));
  await choose(page, 'sel_I8', '锋利Ⅴ');
  await page.waitForFunction(() => reg.get('0_I8') === '锋利Ⅴ');
  await page.waitForTimeout(150);
  assert.deepStrictEqual(await redraws(page), { 'damage-chart': 0, 'compare-chart': 0, 'compare-stats-chart': 0, 'damage-tables': 0 });
  await page.evaluate(() => switchTab('damage'));
  const after = await drawnChart(page, 'damage-chart');
  assert.strictEqual((await redraws(page))['damage-chart'], 1);
  const value = (rows, cell) => (rows.find((r) => r.cell === cell) || {}).text;
  assert.notStrictEqual(value(before, '1_D1'), after.rows.find((r) => r.cell === '1_D1').values[0], 'a weaker sharpness lowers 龙1');

  // Back and forth without a change: nothing is drawn again.
  await page.evaluate(() => {
    switchTab('basic');
    switchTab('damage');
  });
  // A change while the chart shows redraws it at once; the table meanwhile is never built.
  await page.evaluate(() => setInput('0_I8', '锋利Ⅶ'));
  await page.waitForFunction(() => window.__redraws['damage-chart'] === 2);
  await choose(page, 'damage-class-filter', '射手');
  assert.deepStrictEqual(await redraws(page), { 'damage-chart': 3, 'compare-chart': 0, 'compare-stats-chart': 0, 'damage-tables': 0 });
  assert.strictEqual((await drawnChart(page, 'damage-chart')).title, '技能伤害排行 · 射手');

  // The table view: the chart is no longer drawn, the table is built once with the current values.
  await setView(page, 'damage', 'table');
  await page.evaluate(() => setInput('0_I8', '锋利Ⅴ'));
  await page.waitForTimeout(150);
  const counts = await redraws(page);
  assert.strictEqual(counts['damage-chart'], 3);
  assert.ok(counts['damage-tables'] >= 1);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('damageView')), 'table');
}));

// A: break armour (physical skills ×1.3); B: feedback (ranged and magic ×1.3): some skills gain,
// some lose, those answering to both stay equal.
const SIDE_A = { ...SWORD, '0_K19': '已触发' };
const SIDE_B = { ...SWORD, '0_K20': '已触发', '0_E8': 30 };

async function compareTables(page) {
  return page.evaluate(() => {
    const tables = document.querySelectorAll('#compare-result table.compare-table');
    const rowsOf = (table) => Array.from(table.querySelectorAll('tbody tr'))
      .filter((tr) => !tr.querySelector('.compare-section-title'))
      .map((tr) => Array.from(tr.children, (td) => td.textContent));
    return { damage: rowsOf(tables[0]), stats: rowsOf(tables[1]) };
  });
}

test('the comparison charts: each skill\'s change from A to B sorted, gains right and losses left, and the attributes as paired bars', () => withPage({
  storage: { [STORAGE_KEY]: json(SWORD), [PRESET_PREFIX + '1']: json(SIDE_A), [PRESET_PREFIX + '2']: json(SIDE_B), [PRESET_NAME_KEY]: json({ 1: '破甲流', 2: '反馈流' }) },
}, async (page) => {
  await page.evaluate(() => switchTab('compare'));
  await choose(page, 'cmp-sel-world', '尼伯龙根');
  await choose(page, 'cmp-sel-dungeon', '海拉');
  await page.evaluate(() => {
    document.getElementById('cmp-preset-a').value = '1';
    document.getElementById('cmp-preset-b').value = '2';
    runCompare();
  });
  const tables = await compareTables(page);
  await watchRedraws(page);
  await setView(page, 'compare', 'chart');
  const [change, stats] = await page.evaluate(() => [chartData('compare'), chartData('compare-stats')]);
  const drawn = await drawnChart(page, 'compare-chart');
  const drawnStats = await drawnChart(page, 'compare-stats-chart');
  assert.deepStrictEqual(await page.evaluate(() => document.getElementById('compare-result').getClientRects().length), 0);
  assert.deepStrictEqual(await redraws(page), { 'damage-chart': 0, 'compare-chart': 1, 'compare-stats-chart': 1, 'damage-tables': 0 });

  // The change chart holds the table's rows and their change texts, largest gain first.
  const tableChange = new Map(tables.damage.map(([label, , , , pct]) => [label, pct]));
  assert.deepStrictEqual(new Map(drawn.rows.map((r) => [r.label, r.values[0]])), tableChange);
  assert.ok(change.rows.some((r) => r.change > 0) && change.rows.some((r) => r.change < 0), 'both gains and losses');
  for (let i = 1; i < change.rows.length; i++) assert.ok(change.rows[i - 1].change >= change.rows[i].change, `sorted at ${i}`);
  assert.deepStrictEqual(change.rows.map((r) => r.cell), drawn.rows.map((r) => r.cell));
  assert.deepStrictEqual([change.labelA, change.labelB], [await page.evaluate(() => compareSideLabel('1', 'A')), await page.evaluate(() => compareSideLabel('2', 'B'))]);
  const heading = await page.evaluate(() => document.querySelector('#compare-chart .chart').textContent);
  assert.ok(heading.includes(change.labelA) && heading.includes(change.labelB), heading);

  // Gains grow right of the centre line in green, losses left of it in red.
  const sides = await page.evaluate(() => Array.from(document.querySelectorAll('#compare-chart .chart-row'), (row) => {
    const bar = row.querySelector('.chart-bar').getBoundingClientRect();
    const up = row.querySelector('.chart-up').getBoundingClientRect();
    return [row.classList.contains('up') ? 'up' : 'down', bar.left >= up.left - 0.5 ? 'right' : 'left', getComputedStyle(row.querySelector('.chart-bar')).backgroundColor];
  }));
  const colours = [await themeColour(page, '--green'), await themeColour(page, '--danger')];
  change.rows.forEach((r, i) => {
    const want = r.change > 0 ? ['up', 'right', colours[0]] : ['down', 'left', colours[1]];
    assert.deepStrictEqual(sides[i], want, r.label);
  });

  // The attribute bars: both sides' numbers and the difference as the table shows them.
  assert.deepStrictEqual(drawnStats.rows.map((r) => [r.label, ...r.values]), tables.stats.map(([label, a, b]) => [label, a, b]));
  assert.deepStrictEqual(stats.rows.map((r) => r.diffText), tables.stats.map((r) => r[3]));
  stats.rows.forEach((r, i) => {
    const longer = Math.max(Math.abs(r.a), Math.abs(r.b));
    const want = longer === 0 ? [0, 0] : [Math.abs(r.a) / longer, Math.abs(r.b) / longer];
    assert.ok(drawnStats.rows[i].fractions.every((f, k) => Math.abs(f - want[k]) < 1e-3), r.label);
  });

  // A bar opens the breakdown of its row: both sides' numbers as the table shows them.
  const first = tables.damage.find(([label]) => label === change.rows[0].label);
  await page.locator(`#compare-chart .chart-row[data-cell="${change.rows[0].cell}"]`).click();
  assert.deepStrictEqual(await openBreakdownShown(page), { id: change.rows[0].cell, shown: [first[1], first[2]], heads: ['', change.labelA, change.labelB] });
  await closeBreakdownOn(page, change.rows[0].cell);
  await page.locator(`#compare-stats-chart .chart-row[data-cell="${stats.rows[1].cell}"]`).click();
  assert.strictEqual((await openBreakdownShown(page)).id, stats.rows[1].cell);
  await closeBreakdownOn(page, stats.rows[1].cell);

  // A new comparison while the charts show redraws them; on another tab it waits for the return.
  await page.evaluate(() => {
    document.getElementById('cmp-preset-b').value = '';
    runCompare();
  });
  assert.strictEqual((await redraws(page))['compare-chart'], 2);
  await page.evaluate(() => switchTab('basic'));
  await choose(page, 'sel_I8', '锋利Ⅴ'); // side B is the current build
  await page.waitForFunction(() => reg.get('0_I8') === '锋利Ⅴ');
  await page.evaluate(() => setCompareCharts(null));
  assert.strictEqual((await redraws(page))['compare-chart'], 2);
  await page.evaluate(() => switchTab('compare')); // runs the comparison again and shows its charts
  assert.strictEqual((await redraws(page))['compare-chart'], 3);
  // Back and forth without a change: the same markup is not put in again.
  await page.evaluate(() => {
    switchTab('basic');
    switchTab('compare');
  });
  assert.strictEqual((await redraws(page))['compare-chart'], 3);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('compareView')), 'chart');
}));

test('a theme switch recolours the bars from the theme without a redraw; reduced motion keeps them still', () => withPage({ storage: { [STORAGE_KEY]: json(SWORD), damageView: 'chart' } }, async (page) => {
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await openDamageTab(page);
  await watchRedraws(page);
  const look = () => page.evaluate(() => {
    const bar = document.querySelector('#damage-chart .chart-row:not(.chosen) .chart-bar');
    const chosen = document.querySelector('#damage-chart .chart-row.chosen .chart-bar');
    const box = document.querySelector('#damage-chart .chart');
    return [getComputedStyle(bar).backgroundColor, getComputedStyle(chosen).backgroundColor, getComputedStyle(box).backgroundColor,
      getComputedStyle(bar).animationName];
  });
  const seen = [];
  for (const theme of ['dark', 'light']) {
    await page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
    const [bar, chosen, box, animation] = await look();
    assert.deepStrictEqual([bar, chosen, box], [await themeColour(page, '--gold'), await themeColour(page, '--accent'), await themeColour(page, '--bg2')], theme);
    assert.strictEqual(animation, 'none', 'no growing bars with reduced motion');
    seen.push(bar + box);
  }
  assert.notStrictEqual(seen[0], seen[1], 'the two themes differ');
  assert.strictEqual((await redraws(page))['damage-chart'], 0);
  // Without the reduced-motion setting the bars grow in when the chart first shows.
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await setView(page, 'damage', 'table');
  await setView(page, 'damage', 'chart');
  assert.strictEqual(await page.evaluate(() => getComputedStyle(document.querySelector('#damage-chart .chart-bar')).animationName), 'chart-grow');
}));

test('in a narrow window the charts fit: no side scrolling, labels above their bars, every value inside the chart', async () => {
  for (const width of [700, 420]) {
    await withPage({ viewport: { width, height: 770 }, storage: { [STORAGE_KEY]: json(SWORD), damageView: 'chart' } }, async (page) => {
      await openDamageTab(page, ['尼伯龙根', '海拉']);
      const fit = await page.evaluate(() => {
        const box = document.querySelector('#damage-chart .chart').getBoundingClientRect();
        const rows = Array.from(document.querySelectorAll('#damage-chart .chart-row'), (row) => {
          const label = row.querySelector('.chart-label').getBoundingClientRect();
          const bar = row.querySelector('.chart-bar').getBoundingClientRect();
          const value = row.querySelector('.chart-value').getBoundingClientRect();
          return { above: label.bottom <= bar.top + 0.5, inside: value.right <= box.right + 0.5 && label.left >= box.left - 0.5 };
        });
        return {
          scroll: document.documentElement.scrollWidth - document.documentElement.clientWidth,
          above: rows.every((r) => r.above),
          inside: rows.every((r) => r.inside),
          rows: rows.length,
        };
      });
      assert.ok(fit.rows > 8, `${width}: ${fit.rows} bars`);
      assert.deepStrictEqual([fit.scroll, fit.above, fit.inside], [0, width <= 480, true], `${width}px`);
      const buttons = await page.evaluate(() => Array.from(document.querySelectorAll('.view-switch[data-tab="damage"] button'), (b) => b.getBoundingClientRect().right));
      assert.ok(buttons.every((right) => right <= width), `${width}: the switch stays in the window`);
    });
  }
});

test('the small change bar of a tile: a gain fills right of the centre, a loss left, in proportion, updated in place', () => withPage(async (page) => {
  const drawn = await page.evaluate(() => {
    const host = document.createElement('div');
    document.body.appendChild(host);
    const el = document.createElement('span');
    host.appendChild(el);
    const seen = [];
    for (const [value, max] of [[40, 80], [-80, 80], [0, 80], [80, 80]]) {
      setBarPiece(el, value, max);
      const box = el.getBoundingClientRect();
      const fill = el.querySelector('.bar-piece-fill');
      const f = fill.getBoundingClientRect();
      const centre = box.left + box.width / 2;
      seen.push({
        side: f.width === 0 || getComputedStyle(fill).display === 'none' ? 'none' : f.left >= centre - 0.5 ? 'right' : 'left',
        share: Math.round((f.width / (box.width / 2)) * 100) / 100,
        fills: el.querySelectorAll('.bar-piece-fill').length,
        hidden: el.getAttribute('aria-hidden'),
      });
    }
    host.remove();
    return seen;
  });
  assert.deepStrictEqual(drawn.map((d) => [d.side, d.share, d.fills, d.hidden]), [
    ['right', 0.5, 1, 'true'], ['left', 1, 1, 'true'], ['none', 0, 1, 'true'], ['right', 1, 1, 'true'],
  ]);
}));
