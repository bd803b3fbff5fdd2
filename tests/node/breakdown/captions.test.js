// Captions of the breakdown: the workbook's own labels by where they stand, the captions data for
// cells the workbook leaves without one, captions a page adds, and lookup columns' headers.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../../helpers/page-context');

const ctx = loadPage();
// Copied into this realm: the page's objects have the VM context's prototypes.
const caption = (id) => ({ ...ctx.cellCaption(id) });

test('cells take the workbook label beside them, above them from row 66, row and column in the matrix', () => {
  const cases = [
    ['0_C4', '锋利'], // left, rows 2 to 17
    ['0_E3', '锋利buff'], // left of an input
    ['0_G8', '主手'], // left; "鞋" above in the same column is another slot's caption, not a heading
    ['0_K19', '破甲'], // left; "稳固" above captions a control's cell, not a heading
    ['0_L4', '物理受伤浮动↓'], // above where the left cell is an input
    ['0_M11', '怪物攻击类型'],
    ['0_C15', '魔灵 · 法强'], // under the heading "魔灵"
    ['0_C17', '魔灵 · 增伤'],
    ['0_B69', '物理怪物攻击'], // above, from row 66
    ['0_C71', '怪物T级'],
    ['0_F75', '穿刺'], // no caption above: the one left of it
    ['0_C51', '头 · 抗性'], // attribute matrix
    ['0_L57', '精灵装备 · 远程附加'],
    ['0_G65', '面板累计 · 生命值'],
    ['1_D1', '龙1'], // damage sheet: left
    ['1_E12', '火铳1目标'], // damage sheet: above where the left cell is a skill
    ['1_P19', '奶占2目标'],
    ['1_N24', '弹射Lv1'],
    ['1_F8', '怪物等级'],
    ['3_G59', 'BOSS强化'], // data sheet
  ];
  for (const [id, text] of cases) assert.deepEqual(caption(id), { text, source: 'workbook' }, id);
});

test('the workbook\'s captions are shown one way: full-width brackets and "BOSS"', () => {
  const cases = [
    ['特殊戒指(1)', '特殊戒指（1）'],
    ['特殊戒指（2）', '特殊戒指（2）'],
    ['特殊戒指(-1)', '特殊戒指（-1）'],
    ['boss攻击', 'BOSS攻击'],
    ['Boss强化', 'BOSS强化'],
    ['锋利', '锋利'],
  ];
  for (const [text, shown] of cases) assert.equal(ctx.playerCaptionText(text), shown, text);
  for (const id of [...Object.keys(ctx.FORMULA_DEPS), ...Object.keys(ctx.REVERSE_DEPS)]) {
    if (ctx.workbookCaption(id) === null) continue;
    const shown = caption(id).text;
    assert.ok(!/[()]|boss/i.test(shown.replace(/BOSS/g, '')), `${id}: ${shown}`);
  }
});

test('cells the workbook leaves without a caption take the captions data, then a page source, then their place', () => {
  assert.deepEqual(caption('3_AF15'), { text: '穿透系数', source: 'data' });
  assert.deepEqual(caption('0_PET_MELEE_ATK'), { text: '跟宠近战物攻', source: 'data' });
  assert.deepEqual(caption('0_BLESS_ARMOR'), { text: '赐福护甲', source: 'data' });
  const page = loadPage();
  assert.deepEqual({ ...page.cellCaption('1_E13') }, { text: '伤害表 E13', source: 'derived' });
  page.addCellCaptionSource((id) => (id === '1_E13' ? '突刺35能量' : id === '0_C4' ? '不用' : null));
  page.addCellCaptionSource(() => '后来的来源');
  assert.deepEqual({ ...page.cellCaption('1_E13') }, { text: '突刺35能量', source: 'page' }, 'the first source with a caption wins');
  assert.deepEqual({ ...page.cellCaption('0_C4') }, { text: '锋利', source: 'workbook' }, 'the workbook comes first');
  assert.deepEqual({ ...page.cellCaption('0_E2') }, { text: '后来的来源', source: 'page' });
});

test('every caption of the data belongs to a cell of the model that the workbook leaves without one', () => {
  const modelCells = new Set([...Object.keys(ctx.FORMULA_DEPS), ...Object.keys(ctx.REVERSE_DEPS)]);
  for (const id of Object.keys(ctx.CELL_CAPTIONS)) {
    assert.ok(modelCells.has(id), `${id} is a formula cell or read by one`);
    assert.equal(ctx.workbookCaption(id), null, `${id} has no workbook caption to shadow`);
  }
});

test('no cell of the model is captioned by its bare id, and only cells the page captions are left to their place', () => {
  const modelCells = new Set([...Object.keys(ctx.FORMULA_DEPS), ...Object.keys(ctx.REVERSE_DEPS)]);
  const derived = [];
  for (const id of modelCells) {
    const { text, source } = caption(id);
    assert.ok(text.trim() !== '' && text !== id, `${id}: "${text}"`);
    if (source === 'derived') derived.push(id);
  }
  // Without the page, only the controlled inputs without a workbook label and the hunter's
  // energy skills (shown as rows of the damage table) have no caption of their own.
  const controlled = /^0_(E2|F2|G2|G13|I10|I12|K22|K23|K24|H[4-9]|I[4-9])$/;
  const energySkills = /^1_[EFG](1[3-7])$/;
  for (const id of derived) assert.ok(controlled.test(id) || energySkills.test(id), `${id} has no caption`);
});

test('a lookup column is captioned by the table header row, when the first row is all words', () => {
  const cases = [
    ['精灵代码_B:O', 'F', '物防PDF'],
    ['数据代码_B107:G331', 'G', '非子弹子弹'],
    ['数据代码_AO130:AU154', 'AP', '刺击'],
    ['数据代码_A55:B100', 'B', '攻击力'],
    ['数据代码_F73:H77', 'G', null], // first row 穿透4 184 18 holds numbers
    ['数据代码_U2:AA61', 'AA', null],
    ['数据代码_BC57:BD62', 'BD', null], // a header row without that column
    ['no such table', 'A', null],
  ];
  for (const [table, column, text] of cases) assert.equal(ctx.lookupColumnCaption(table, column), text, `${table} ${column}`);
});
