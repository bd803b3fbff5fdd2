// The damage table: eleven sections of skill damage, with the main-hand weapon's penetration in the
// chosen dungeon counted inside the workbook's formulas, scaled by the faction, steady stacks and
// the three combat effects.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { sharedPage } = require('../helpers/page-runner');

const page = sharedPage(test, { storage: {}, clock: true, settle: 2000 }); // the start batch is flushed; from here on nothing recomputes

// Every damage cell of the table set to `value`, the effects as given, then the table rebuilt.
// Returns { title: [[label, value texts…]] } and the texts of the bar and gem box.
async function build({ value = 1000, effects = {}, cells = {} } = {}) {
  return page.evaluate(
    ([v, fx, extra]) => {
      for (const section of DAMAGE_TABLE_SECTIONS) for (const [, ...ids] of section.rows) for (const id of ids) if (id) reg.set(id, v);
      for (const id of ['0_K17', '0_K18', '0_K19', '0_K20', '0_K21']) reg.set(id, fx[id] === undefined ? '' : fx[id]);
      for (const [id, x] of Object.entries(extra)) reg.set(id, x === 'NaN' ? NaN : x === 'absent' ? undefined : x);
      _damageTableDirty = true;
      updateDamageTable();
      const out = { sections: {}, titles: [], bar: null, gem: null, rows: 0 };
      const box = document.getElementById('damage-tables');
      const bar = box.querySelector('.pen-info-bar');
      if (bar) out.bar = Array.from(bar.children, (c) => [c.className, c.textContent]);
      const gem = box.querySelector('.gem-status');
      if (gem) out.gem = gem.textContent;
      for (const wrap of box.querySelectorAll('.damage-table-wrap')) {
        const title = wrap.querySelector('.damage-title').textContent;
        out.titles.push(title);
        out.sections[title] = {
          head: Array.from(wrap.querySelectorAll('thead th'), (th) => th.textContent),
          rows: Array.from(wrap.querySelectorAll('tbody tr'), (tr) => Array.from(tr.cells, (td) => td.textContent)),
        };
        out.rows += out.sections[title].rows.length;
      }
      return out;
    },
    [value, effects, cells]
  );
}
function row(table, title, label) {
  return table.sections[title].rows.find((r) => r[0] === label).slice(1);
}
async function chooseTarget(world, dungeon) {
  await page.evaluate(
    ([w, d]) => {
      const ws = document.getElementById('sel_dungeon_world');
      ws.value = w;
      ws.dispatchEvent(new Event('change', { bubbles: true }));
      const ds = document.getElementById('sel_dungeon_name');
      ds.value = d;
      ds.dispatchEvent(new Event('change', { bubbles: true }));
    },
    [world, dungeon]
  );
}

test('eleven sections in order hold 96 rows with their headers; unscaled values are grouped', async () => {
  const table = await build();
  assert.deepStrictEqual(table.titles, [
    '龙系技能',
    '弓系技能',
    '影袭/暗影技能',
    '法杖/灼烧/冰系技能',
    '触须/镰刀/魔灵技能',
    '猎魔人技能',
    '占星主技能',
    '占星治疗/辅助技能 (吉星/福星)',
    '占星目标伤害 (2灾福+1祸耀)',
    '戒指技能',
    '占星治疗多目标附加伤害',
  ]);
  assert.strictEqual(table.rows, 96);
  assert.deepStrictEqual(table.sections['戒指技能'].head, ['技能', '等级1', '等级2', '等级3']);
  assert.deepStrictEqual(table.sections['猎魔人技能'].head, ['技能 / 目标数', '伤害']);
  assert.deepStrictEqual(row(table, '龙系技能', '龙1'), ['1,000']);
  assert.strictEqual(table.bar, null, 'no weapon and no dungeon: no penetration bar');
});

test('the ring row "雷环" shows "-" at level 1, as do 庇护, 生命花环 and 猛击', async () => {
  const table = await build();
  for (const label of ['雷环', '庇护', '生命花环', '猛击']) assert.deepStrictEqual(row(table, '戒指技能', label), ['-', '1,000', '1,000'], label);
  assert.deepStrictEqual(row(table, '戒指技能', '弹射'), ['1,000', '1,000', '1,000']);
});

test('flammable doubles every value except 庇护 and 生命花环 levels 2 and 3', async () => {
  const table = await build({ effects: { '0_K21': '已触发' } });
  const undoubled = [];
  for (const title of table.titles) {
    for (const r of table.sections[title].rows) {
      r.slice(1).forEach((v, i) => {
        if (v !== '2,000' && v !== '-') undoubled.push([r[0], i, v]);
      });
    }
  }
  assert.deepStrictEqual(undoubled, [
    ['庇护', 1, '1,000'],
    ['庇护', 2, '1,000'],
    ['生命花环', 1, '1,000'],
    ['生命花环', 2, '1,000'],
  ]);
});

test('break armour and feedback stack: ×1.69 on 1_F1, ×1.3 on cells of one set, nothing on others', async () => {
  const table = await build({ effects: { '0_K19': '已触发', '0_K20': '已触发' } });
  assert.deepStrictEqual(row(table, '弓系技能', 'T5及以上单弓'), ['1,690']);
  assert.deepStrictEqual(row(table, '龙系技能', '龙1'), ['1,300']); // break armour only
  assert.deepStrictEqual(row(table, '法杖/灼烧/冰系技能', '灼烧'), ['1,300']); // feedback only
  assert.deepStrictEqual(row(table, '戒指技能', '庇护'), ['-', '1,000', '1,000']);
  const untriggered = await build({ effects: { '0_K19': '未触发', '0_K20': '未触发', '0_K21': '未触发' } });
  assert.deepStrictEqual(row(untriggered, '弓系技能', 'T5及以上单弓'), ['1,000']);
});

test('the effect sets hold 49, 60 and 4 cells', async () => {
  const sizes = await page.evaluate(() => [_BREAK_ARMOR_CELLS.size, _FEEDBACK_CELLS.size, _FLAMMABLE_EXCLUDE.size, _PCT_CELLS.size]);
  assert.deepStrictEqual(sizes, [49, 60, 4, 4]);
});

test('steady adds 2 % per stack and a faction 5 % outside 尼伯龙根 only when a world is chosen', async () => {
  await page.evaluate(() => {
    const ws = document.getElementById('sel_dungeon_world');
    ws.value = '';
    ws.dispatchEvent(new Event('change', { bubbles: true }));
  });
  const cases = [
    [{ '0_K18': '3层' }, null, '1,060'],
    [{ '0_K18': '10层' }, null, '1,200'],
    [{ '0_K17': '虚无' }, null, '1,000'],
    [{ '0_K17': '虚无' }, '尼伯龙根', '1,000'],
    [{ '0_K17': '虚无' }, '暮色森林', '1,050'],
    [{ '0_K17': '虚无', '0_K18': '5层', '0_K21': '已触发' }, '暮色森林', '2,310'],
  ];
  for (const [effects, world, expected] of cases) {
    if (world) await chooseTarget(world, '');
    const table = await build({ effects });
    assert.deepStrictEqual(row(table, '龙系技能', '龙2'), [expected], JSON.stringify([effects, world]));
  }
});

test('a text value is shown as it is, and an absent or NaN value as "-"', async () => {
  const table = await build({ cells: { '1_D1': '未解锁', '1_D2': 'NaN', '1_D3': 'absent', '1_D4': 1234.5 } });
  assert.deepStrictEqual(table.sections['龙系技能'].rows, [
    ['龙1', '未解锁'],
    ['龙2', '-'],
    ['龙3', '-'],
    ['T5及以上剑', '1,235'],
  ]);
});

// The live workbook evaluated by the engine's own full evaluation (not the build layers the table
// reads), with '3_AF15' held at `held` unless it is null, each number times `scale` and the
// table's effects: the texts the table would show, by cell, for the formula cells holding a number
// (the test's fakes stay in the others).
async function workbookTexts(held, scale) {
  return page.evaluate(([h, k]) => {
    const formulaIds = new Set(ALL_FORMULAS.map((f) => f.id));
    const effects = readCombatEffects((id) => reg.get(id), document.getElementById('sel_dungeon_world').value);
    if (h === null) evaluateAllFull();
    else evaluateAllFullHolding('3_AF15', h);
    const texts = {};
    for (const section of DAMAGE_TABLE_SECTIONS) {
      for (const [, ...ids] of section.rows) {
        for (const id of ids) {
          const v = formulaIds.has(id) ? reg.get(id) : undefined;
          if (typeof v === 'number' && !Number.isNaN(v)) texts[id] = formatGroupedInteger(roundHalfUp(applyCombatEffects(v * k, effects, id)));
        }
      }
    }
    evaluateAllFull();
    return texts;
  }, [held, scale]);
}

// The shown texts of the cells in `ids`.
function shownTexts(table, ids) {
  return page.evaluate(([sections, wanted]) => {
    const texts = {};
    DAMAGE_TABLE_SECTIONS.forEach((section) => {
      section.rows.forEach(([, ...cells], r) => cells.forEach((id, i) => {
        if (wanted.includes(id)) texts[id] = sections[section.title].rows[r][i + 1];
      }));
    });
    return texts;
  }, [table.sections, ids]);
}

test('a tier-8 weapon against a tier-7 boss shows the penetration bar and the build as the workbook counts it with 3_AF15 at 28.79 %', async () => {
  await page.evaluate(() => {
    reg.set('0_G8', '剑盾主');
    reg.set('0_H8', '断浪短剑');
    reg.set('0_E8', 30);
    evaluateAllFull();
  });
  await chooseTarget('尼伯龙根', '海拉');
  const before = await page.evaluate(() => [reg.get('3_AF15'), reg.get('0_J10')]);
  const table = await build({ effects: { '0_K17': '虚无', '0_K21': '已触发' } });
  assert.deepStrictEqual(table.bar, [
    ['pen-target', 'T8武器 → T7首领'],
    ['pen-rate', '穿透率 28.8%'],
    ['pen-note', '（伤害已折算）'],
  ]);
  // The faked 1,000s in the registry's damage cells are not what the table shows: the build is.
  assert.notDeepStrictEqual(row(table, '龙系技能', '龙1'), ['2,000']);
  const after = await page.evaluate(() => [reg.get('3_AF15'), reg.get('0_J10')]);
  assert.deepStrictEqual(after, before, 'the live registry keeps its own 3_AF15');
  const rate = await page.evaluate(() => getCurrentPenetration().rate);
  const expected = await workbookTexts(rate, 1);
  const ids = Object.keys(expected);
  assert.deepStrictEqual(await shownTexts(table, ids), expected);
  assert.ok(ids.filter((id) => /[1-9]/.test(expected[id])).length > 40, 'most cells hold a value above 0');
  // Not the unheld values times the rate, as the table showed before: only part of some is reduced.
  const scaled = await workbookTexts(null, rate);
  assert.ok(ids.some((id) => scaled[id] !== expected[id]), 'some values differ from the uniformly scaled ones');
});

test('without a weapon, or with a dungeon that has no penetration row, there is no bar and no scaling', async () => {
  await page.evaluate(() => reg.set('0_H8', ''));
  await chooseTarget('尼伯龙根', '海拉');
  let table = await build();
  assert.strictEqual(table.bar, null);
  assert.deepStrictEqual(row(table, '龙系技能', '龙1'), ['1,000']);
  await page.evaluate(() => reg.set('0_H8', '断浪短剑'));
  await chooseTarget('尼伯龙根', '三人本');
  table = await build();
  assert.strictEqual(table.bar, null);
  assert.deepStrictEqual(row(table, '龙系技能', '龙1'), ['1,000']);
});

test('the gem status stands in a box with a check mark, as text', async () => {
  const table = await build({ cells: { '0_J91': '穿刺30 <已激活>' } });
  assert.strictEqual(table.gem, '✔ 穿刺30 <已激活>');
  const emptyText = await build({ cells: { '0_J91': '' } });
  assert.strictEqual(emptyText.gem, '✔ ', 'the empty text is a value');
  const none = await build({ cells: { '0_J91': 'absent' } });
  assert.strictEqual(none.gem, null);
});

test('switching to the damage tab twice without a change in between builds the table once', async () => {
  const same = await page.evaluate(() => {
    _damageTableDirty = true;
    switchTab('damage');
    const first = document.querySelector('#damage-tables .damage-table-wrap');
    const built = _damageTableCache;
    switchTab('basic');
    switchTab('damage');
    const again = document.querySelector('#damage-tables .damage-table-wrap');
    switchTab('basic');
    return { sameNodes: first === again, cached: built === _damageTableCache && built.length > 0 };
  });
  assert.deepStrictEqual(same, { sameNodes: true, cached: true });
});

test('a dungeon change while the damage tab is shown rebuilds the table at once', async () => {
  await page.evaluate(() => switchTab('damage'));
  await page.evaluate(() => reg.set('0_H8', '断浪短剑'));
  await chooseTarget('尼伯龙根', '海拉');
  const withBar = await page.evaluate(() => Boolean(document.querySelector('#damage-tables .pen-info-bar')));
  await chooseTarget('暮色森林', '');
  const withoutBar = await page.evaluate(() => Boolean(document.querySelector('#damage-tables .pen-info-bar')));
  await page.evaluate(() => switchTab('basic'));
  assert.deepStrictEqual([withBar, withoutBar], [true, false]);
});
