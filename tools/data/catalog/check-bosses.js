// Invariants of the boss catalogue and its workbook tables: the attack table, the boss-skill
// block and its six cuts. Each check appends readable messages to `errors`.
'use strict';
const { provisionalSkillCells } = require('./provisional');
const { SKILL_BLOCK_CUTS } = require('./tables');

const SKILLLESS_BOSS = '小怪热浪在穿透6';
const HEADER_CAPTIONS = { C: '物理', D: '魔法', E: '百分比伤', F: '近战远程', G: '非子弹子弹' };
// Rows whose cells the game data states exactly (absent cells mean none).
const TELLING_ROWS = {
  武神普通攻击: { C: '1', F: '1', G: '0' },
  斯尔克_理智_多重蝙蝠: { D: '1', F: '2', G: '1' },
  斯尔克_疯狂_腐化横扫: { C: '3', E: '0.15', F: '1', G: '0' },
  巫婆_灭团AOE: { D: '3', E: '1' },
};
const COLS = ['B', 'C', 'D', 'E', 'F', 'G'];

const own = (o, k) => o !== null && typeof o === 'object' && Object.prototype.hasOwnProperty.call(o, k);
const rowKey = (row) => {
  const cols = Object.keys(row).sort((a, b) => a.length - b.length || (a < b ? -1 : a > b ? 1 : 0));
  return cols.length ? row[cols[0]] : undefined;
};
// Row number of the first row keyed `key`, or null.
function findRow(table, key) {
  for (const n of Object.keys(table.rows).map(Number).sort((a, b) => a - b)) if (rowKey(table.rows[n]) === key) return n;
  return null;
}

function checkBossCatalogue(d, errors) {
  const levels = Object.keys(d.BOSS_LEVELS);
  if (levels.length !== 5) errors.push(`BOSS_LEVELS has ${levels.length} attack levels, expected 5`);
  const bosses = levels.flatMap((l) => d.BOSS_LEVELS[l]);
  if (bosses.length !== 26) errors.push(`BOSS_LEVELS lists ${bosses.length} bosses, expected 26`);
  if (new Set(bosses).size !== bosses.length) errors.push('BOSS_LEVELS lists a boss twice');
  const withSkills = Object.keys(d.BOSS_SKILLS);
  if (withSkills.length !== 25) errors.push(`BOSS_SKILLS has ${withSkills.length} bosses, expected 25`);
  if (own(d.BOSS_SKILLS, SKILLLESS_BOSS)) errors.push(`"${SKILLLESS_BOSS}" must have no BOSS_SKILLS entry`);
  for (const b of bosses) if (b !== SKILLLESS_BOSS && !own(d.BOSS_SKILLS, b)) errors.push(`boss "${b}" has no skills`);
  for (const b of withSkills) if (!bosses.includes(b)) errors.push(`BOSS_SKILLS boss "${b}" is not in BOSS_LEVELS`);
  const skills = withSkills.flatMap((b) => d.BOSS_SKILLS[b]);
  if (skills.length !== 216) errors.push(`BOSS_SKILLS holds ${skills.length} skills, expected 216`);
  const seen = new Set();
  for (const s of skills) {
    if (seen.has(s)) errors.push(`skill "${s}" is listed twice (a lookup would only find the first)`);
    seen.add(s);
  }
  const longest = Math.max(0, ...skills.map((s) => [...s].length));
  if (longest !== 21) errors.push(`the longest skill name has ${longest} characters, expected 21`);
  for (const b of withSkills) if (!d.BOSS_SKILLS[b].length) errors.push(`boss "${b}" has an empty skill list`);
}

function checkAttackTable(d, errors) {
  const table = d.tables['数据代码_A55:B100'];
  if (!table) return errors.push('table 数据代码_A55:B100 is missing');
  const rows = table.rows;
  if (!rows[57] || rows[57].A !== '请选择BOSS' || own(rows[57], 'B')) errors.push('row 57 of 数据代码_A55:B100 must be "请选择BOSS" without B');
  if (!rows[61] || rows[61].A !== '请选择BOSS' || rows[61].B !== '0') errors.push('row 61 of 数据代码_A55:B100 must be "请选择BOSS" with B "0"');
  if (!rows[55] || rows[55].B !== '攻击力' || own(rows[55], 'A')) errors.push('row 55 of 数据代码_A55:B100 must hold only the caption "攻击力" in B');
  for (const level of Object.keys(d.BOSS_LEVELS)) {
    if (findRow(table, level) === null) errors.push(`attack level "${level}" has no row in 数据代码_A55:B100`);
    for (const boss of d.BOSS_LEVELS[level]) {
      const n = findRow(table, boss);
      if (boss === SKILLLESS_BOSS) continue;
      if (n === null) errors.push(`boss "${boss}" has no row in 数据代码_A55:B100`);
      else if (!/^\d+(\.\d+)?$/.test(rows[n].B || '')) errors.push(`boss "${boss}" has no numeric attack in 数据代码_A55:B100`);
    }
  }
  const levelTable = d.lookupTables && d.lookupTables['数据代码_F73:H77'];
  if (levelTable) {
    for (const level of Object.keys(d.BOSS_LEVELS)) {
      if (findRow(levelTable, level) === null) errors.push(`attack level "${level}" is not a key of 数据代码_F73:H77`);
    }
  }
}

// The cuts must agree wherever their rows and columns overlap: they are one block.
function checkSkillBlock(d, errors) {
  const cuts = SKILL_BLOCK_CUTS.map(([key, lastRow, lastCol]) => ({ key, lastRow, cols: COLS.slice(0, COLS.indexOf(lastCol) + 1), table: d.tables[key] }));
  for (const cut of cuts) {
    if (!cut.table) {
      errors.push(`table ${cut.key} is missing`);
      return;
    }
    for (const n of Object.keys(cut.table.rows)) {
      if (Number(n) < 107 || Number(n) > cut.lastRow) errors.push(`${cut.key} holds row ${n}, outside rows 107 to ${cut.lastRow}`);
      for (const col of Object.keys(cut.table.rows[n])) if (!cut.cols.includes(col)) errors.push(`${cut.key} row ${n} holds column ${col}`);
    }
  }
  for (const a of cuts) {
    for (const b of cuts) {
      if (a.key >= b.key) continue;
      const lastRow = Math.min(a.lastRow, b.lastRow);
      const cols = a.cols.length < b.cols.length ? a.cols : b.cols;
      for (let n = 107; n <= lastRow; n++) {
        for (const col of cols) {
          const va = a.table.rows[n] && a.table.rows[n][col];
          const vb = b.table.rows[n] && b.table.rows[n][col];
          if (va !== vb) errors.push(`${a.key} and ${b.key} differ at row ${n} column ${col}: ${va} / ${vb}`);
        }
      }
    }
  }
  const full = d.tables['数据代码_B107:E504'];
  const wide = d.tables['数据代码_B107:G331'];
  const lastBlockRow = Math.max(...Object.keys(full.rows).map(Number));
  if (lastBlockRow !== 401) errors.push(`the boss-skill block ends at row ${lastBlockRow}, expected 401`);
  // Walk the block: each boss a header row, a "请选择BOSS技能" row, then its skills in select order.
  const rowOf = {};
  for (const [boss, skills] of Object.entries(d.BOSS_SKILLS)) {
    const header = findRow(full, boss);
    if (header === null) {
      errors.push(`boss "${boss}" has no header row in the boss-skill block`);
      continue;
    }
    rowOf[boss] = header;
    const headerRow = (header <= 331 ? wide.rows[header] : full.rows[header]) || {};
    for (const col of header <= 331 ? ['C', 'D', 'E', 'F', 'G'] : ['C', 'D', 'E']) {
      if (headerRow[col] !== HEADER_CAPTIONS[col]) errors.push(`header row ${header} of "${boss}" has ${col} "${headerRow[col]}", expected "${HEADER_CAPTIONS[col]}"`);
    }
    if (!full.rows[header + 1] || full.rows[header + 1].B !== '请选择BOSS技能') errors.push(`row ${header + 1} after the header of "${boss}" must be "请选择BOSS技能"`);
    skills.forEach((skill, i) => {
      const n = header + 2 + i;
      const row = full.rows[n];
      if (!row || row.B !== skill) errors.push(`row ${n} must hold skill "${skill}" of "${boss}" (found "${row ? row.B : ''}")`);
      else rowOf[skill] = n;
      if (findRow(full, skill) === null) errors.push(`skill "${skill}" is not a key of 数据代码_B107:E504`);
    });
  }
  if (rowOf['春天女神'] !== 291) errors.push(`the header of "春天女神" stands at row ${rowOf['春天女神']}, expected 291`);
  const gulveig = d.BOSS_SKILLS['古尔薇格'] || [];
  if (rowOf[gulveig[gulveig.length - 1]] > 288) errors.push('the last skill of "古尔薇格" lies beyond row 288 and would lose its flag');
  const dwarf = d.BOSS_SKILLS['矮人首领'] || [];
  if (!(rowOf[dwarf[0]] <= 331 && rowOf[dwarf[dwarf.length - 1]] > 331)) errors.push('the skills of "矮人首领" must straddle row 331');
  for (const [skill, cells] of Object.entries(TELLING_ROWS)) {
    const row = wide.rows[rowOf[skill]] || {};
    for (const col of COLS.slice(1)) {
      if ((row[col] || undefined) !== cells[col]) errors.push(`skill "${skill}" column ${col} is ${row[col]}, expected ${cells[col]}`);
    }
  }
}

// Provisional skill rows must be what the documented rule gives, so the rule stays the truth.
function checkProvisionalSkills(model, errors) {
  for (const r of model.skillRows) {
    if (r.kind !== 'skill' || r.values !== 'provisional') continue;
    const want = provisionalSkillCells(r.B);
    for (const col of COLS.slice(1)) {
      if (r[col] !== want[col]) errors.push(`boss-skills.tsv line ${r.line}: provisional "${r.B}" ${col} is ${r[col]}, the rule gives ${want[col]}`);
    }
  }
  for (const r of model.skillRows) {
    if (!['header', 'placeholder', 'skill', 'filler'].includes(r.kind)) errors.push(`boss-skills.tsv line ${r.line}: unknown kind "${r.kind}"`);
    if (r.kind === 'skill' && !['exact', 'provisional'].includes(r.values)) errors.push(`boss-skills.tsv line ${r.line}: values must be exact or provisional`);
  }
}

module.exports = { checkBossCatalogue, checkAttackTable, checkSkillBlock, checkProvisionalSkills, findRow, rowKey };
