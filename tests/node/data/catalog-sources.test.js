// Reading the catalogue's tab-separated sources: exact fields, absent values, loud errors.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { parseTsv, formatTsv } = require('../../../tools/data/catalog/tsv');
const { readSources, SOURCE_DIR } = require('../../../tools/data/catalog/sources');

test('fields keep their spaces and brackets, and an empty field is an absent value', () => {
  const { columns, rows } = parseTsv('# a comment\nrow\tB\tC\n126\t加姆_扇 形aoe冰\t\n127\t男仆迟钝_暗影爆炸_分担伤害(2人)\t1.5\n');
  assert.deepStrictEqual(columns, ['row', 'B', 'C']);
  assert.deepStrictEqual(rows.map((r) => ({ ...r })), [{ row: '126', B: '加姆_扇 形aoe冰' }, { row: '127', B: '男仆迟钝_暗影爆炸_分担伤害(2人)', C: '1.5' }]);
  assert.strictEqual(rows[1].line, 4);
});

test('a line with more fields than the header names is refused with its line number', () => {
  assert.throws(() => parseTsv('a\tb\n1\t2\t3\n', 'x.tsv'), /x\.tsv:2: 3 fields, the header names 2/);
  assert.throws(() => parseTsv('# only a comment\n', 'y.tsv'), /y\.tsv: no header line/);
});

test('formatting and parsing give the same rows back', () => {
  const rows = [{ name: '传说之剑Ⅴ阶', n: 97 }, { name: '新—嫦娥' }];
  const parsed = parseTsv(formatTsv(['name', 'n'], rows, ['note'])).rows.map((r) => ({ ...r }));
  assert.deepStrictEqual(parsed, [{ name: '传说之剑Ⅴ阶', n: '97' }, { name: '新—嫦娥' }]);
});

test('a skill row standing before any boss header is reported, not silently dropped', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'catalog-src-'));
  for (const f of fs.readdirSync(SOURCE_DIR)) fs.copyFileSync(path.join(SOURCE_DIR, f), path.join(dir, f));
  fs.writeFileSync(path.join(dir, 'boss-skills.tsv'), 'row\tkind\tB\tC\tD\tE\tF\tG\tvalues\n107\tskill\t武神普通攻击\t1\t\t\t1\t0\texact\n');
  try {
    assert.throws(() => readSources(dir), /boss-skills\.tsv:2: "武神普通攻击" stands before any group row/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the sources give the catalogue its groups in source order', () => {
  const model = readSources();
  assert.deepStrictEqual(model.bossLevels.map(([level, bosses]) => [level, bosses.length]), [['穿透4', 1], ['穿透5', 6], ['穿透6', 5], ['穿透7', 7], ['穿透8', 7]]);
  assert.strictEqual(model.bossSkills.length, 25);
  assert.deepStrictEqual(model.petTiers, ['初级', '高级', '珍稀']);
  assert.strictEqual(model.equipment.length, 207);
});

test('refreshing the provisional rows rewrites only rows that drifted from their rule', () => {
  const { refreshSources } = require('../../../tools/data/catalog/refresh-provisional');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'catalog-src-'));
  for (const f of fs.readdirSync(SOURCE_DIR)) fs.copyFileSync(path.join(SOURCE_DIR, f), path.join(dir, f));
  try {
    assert.deepStrictEqual(refreshSources(dir), { 'boss-skills.tsv': 0, 'main-hand-levels.tsv': 0 });
    const file = path.join(dir, 'boss-skills.tsv');
    const original = fs.readFileSync(file, 'utf8');
    const drifted = original.replace('112\tskill\t武神盾击\t1.5', '112\tskill\t武神盾击\t7').replace('109\tskill\t武神普通攻击\t1', '109\tskill\t武神普通攻击\t4');
    fs.writeFileSync(file, drifted);
    assert.deepStrictEqual(refreshSources(dir), { 'boss-skills.tsv': 1, 'main-hand-levels.tsv': 0 });
    // The provisional row is back to its rule; the exact row keeps its (edited) value.
    assert.strictEqual(fs.readFileSync(file, 'utf8'), original.replace('109\tskill\t武神普通攻击\t1', '109\tskill\t武神普通攻击\t4'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
