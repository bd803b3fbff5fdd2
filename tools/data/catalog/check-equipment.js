// Invariants of the equipment catalogue, its blessing and enchantment-level tables, and the
// workbook equipment tables (as shipped and after the start-up rewrite).
'use strict';
const { provisionalWeaponLevel, OFF_HAND_LIFE_LAST_ROW } = require('./provisional');

const ARMOUR_SLOTS = ['头盔', '胸甲', '裤子', '鞋子'];
const CLASSES = ['骑士', '射手', '法师'];
const TIERS = ['t2', 't3', 't4', 't5', 't6', 't7', 't8'];
const STATS = ['armor', 'resistance', 'sharp', 'force', 'spell', 'hp'];
const TYPE_COUNTS = {
  魔导主: 13, 剑盾主: 8, 龙骑主: 8, 射手主: 6, 刃刺主: 6, 召唤主: 6, 占星主: 6, 猎魔主: 6,
  龙骑副: 9, 剑盾副: 9, 魔导副: 9, 召唤副: 9, 刃刺副: 9, 射手副: 7, 占星副: 6, 猎魔副: 6,
};
const SHIELD_TYPES = ['龙骑副', '剑盾副'];
const SUMMON_TYPES = ['召唤主', '召唤副'];
const STAGE_LEVEL = { 'Ⅲ阶': 'Ⅴ', 'Ⅳ阶': 'Ⅵ', 'Ⅴ阶': 'Ⅶ', 'Ⅵ阶': 'Ⅹ' };
// Shipped row counts of the sixteen equipment tables.
const SHIPPED_ROW_COUNTS = {
  '数据代码_AL53:AS114': 59, '数据代码_AL53:AN66': 14, '数据代码_AL69:AN82': 14, '数据代码_AL85:AN98': 14,
  '数据代码_AL101:AN114': 14, '数据代码_AL53:AO66': 14, '数据代码_AL69:AO82': 14, '数据代码_AL85:AO98': 14,
  '数据代码_AL101:AO114': 14, '数据代码_U2:Z61': 60, '数据代码_U2:W19': 18, '数据代码_U2:AA61': 60,
  '数据代码_L2:S66': 65, '数据代码_L2:N61': 60, '数据代码_L2:O66': 65, '数据代码_L2:S54': 53,
};

const tierNum = (t) => Number(t.slice(1));

function checkEquipmentCatalogue(d, errors) {
  const names = Object.keys(d.EQUIPMENT);
  const items = names.map((n) => [n, d.EQUIPMENT[n]]);
  if (names.length !== 207) errors.push(`EQUIPMENT has ${names.length} items, expected 207`);
  const armour = items.filter(([, it]) => ARMOUR_SLOTS.includes(it.slot));
  const main = items.filter(([, it]) => it.slot === '主手');
  const off = items.filter(([, it]) => it.slot === '副手');
  if (armour.length !== 84 || main.length !== 59 || off.length !== 64) {
    errors.push(`EQUIPMENT holds ${armour.length} armour, ${main.length} main-hand, ${off.length} off-hand items; expected 84, 59, 64`);
  }
  const order = items.map(([n, it]) => {
    if (ARMOUR_SLOTS.includes(it.slot)) return [n, 0, ARMOUR_SLOTS.indexOf(it.slot), TIERS.indexOf(it.tier), CLASSES.indexOf(it.class)];
    return [n, it.slot === '主手' ? 1 : 2, 0, TIERS.indexOf(it.tier), 0];
  });
  for (let i = 1; i < order.length; i++) {
    const a = order[i - 1].slice(1);
    const b = order[i].slice(1);
    const k = a.findIndex((v, j) => v !== b[j]);
    if (k >= 0 && a[k] > b[k]) errors.push(`"${order[i][0]}" stands after "${order[i - 1][0]}" against catalogue order`);
  }
  for (const [name, it] of items) {
    if (!TIERS.includes(it.tier)) errors.push(`"${name}" has tier "${it.tier}"`);
    for (const s of STATS) if (!Number.isInteger(it.stats && it.stats[s])) errors.push(`"${name}" has no integer ${s}`);
    if (Object.keys(it.stats || {}).length !== 6) errors.push(`"${name}" must have exactly the six stats`);
    const st = it.stats || {};
    if (ARMOUR_SLOTS.includes(it.slot)) {
      if (!CLASSES.includes(it.class)) errors.push(`armour "${name}" has class "${it.class}"`);
      if (it.weaponType !== undefined) errors.push(`armour "${name}" has a weapon type`);
      if (st.sharp !== 0) errors.push(`armour "${name}" has sharp ${st.sharp}`);
      if (it.class === '骑士' && (st.force !== 0 || st.spell !== 0)) errors.push(`骑士 piece "${name}" has force or spell`);
      if (it.class === '射手' && st.spell !== 0) errors.push(`射手 piece "${name}" has spell`);
      if (it.class === '法师' && st.force !== 0) errors.push(`法师 piece "${name}" has force`);
    } else if (it.slot === '主手' || it.slot === '副手') {
      if (it.class !== null) errors.push(`weapon "${name}" has class "${it.class}"`);
      const suffix = it.slot === '主手' ? '主' : '副';
      if (!TYPE_COUNTS[it.weaponType] || !it.weaponType.endsWith(suffix)) errors.push(`weapon "${name}" has type "${it.weaponType}"`);
      if (tierNum(it.tier) <= 3 && it.weaponType !== '魔导主') errors.push(`tier-${tierNum(it.tier)} weapon "${name}" is not 魔导主`);
      const attacks = ['sharp', 'force', 'spell'].filter((s) => st[s] !== 0);
      if (SHIELD_TYPES.includes(it.weaponType)) {
        if (attacks.length || !st.armor || !st.resistance || !st.hp) errors.push(`shield "${name}" must carry armour, resistance and health and no attack`);
      } else if (attacks.length !== 1 || st.armor || st.resistance || st.hp) {
        errors.push(`weapon "${name}" must have exactly one attack stat`);
      }
    } else {
      errors.push(`"${name}" has slot "${it.slot}"`);
    }
  }
  for (const slot of ARMOUR_SLOTS) {
    for (const tier of TIERS) {
      for (const cls of CLASSES) {
        const n = armour.filter(([, it]) => it.slot === slot && it.tier === tier && it.class === cls).length;
        if (n !== 1) errors.push(`${cls} has ${n} pieces of ${slot} at ${tier}, expected 1`);
      }
    }
  }
  const typeCounts = {};
  for (const [, it] of [...main, ...off]) typeCounts[it.weaponType] = (typeCounts[it.weaponType] || 0) + 1;
  for (const [type, n] of Object.entries(TYPE_COUNTS)) {
    if ((typeCounts[type] || 0) !== n) errors.push(`weapon type ${type} has ${typeCounts[type] || 0} items, expected ${n}`);
  }
  checkLegendaries(items, errors);
}

// The 50 "传说" items are exactly those with an innate enchantment, whose level follows the stage.
function checkLegendaries(items, errors) {
  const legendary = items.filter(([n]) => n.startsWith('传说'));
  const enchanted = items.filter(([, it]) => it.innateEnchant !== undefined);
  if (legendary.length !== 50) errors.push(`${legendary.length} items are named "传说…", expected 50`);
  if (enchanted.length !== legendary.length || enchanted.some(([n]) => !n.startsWith('传说'))) {
    errors.push('the items with an innate enchantment must be exactly the "传说" items');
  }
  for (const [name, it] of legendary) {
    const stage = Object.keys(STAGE_LEVEL).find((s) => name.endsWith(s));
    const st = it.stats;
    const kind = SUMMON_TYPES.includes(it.weaponType) ? '灵攻'
      : SHIELD_TYPES.includes(it.weaponType) || st.sharp ? '锋利' : st.force ? '力量' : '魔咒';
    const want = stage ? kind + STAGE_LEVEL[stage] : undefined;
    if (it.innateEnchant !== want) errors.push(`legendary "${name}" carries "${it.innateEnchant}", expected "${want}"`);
  }
}

function checkTierTables(d, errors) {
  const tiers = Object.keys(d.TIER_VISIBLE_LEVELS);
  if (tiers.join() !== 't1,t2,t3,t4,t5,t6,t7,t8') errors.push(`TIER_VISIBLE_LEVELS has tiers ${tiers.join()}`);
  for (const t of tiers) {
    const levels = d.TIER_VISIBLE_LEVELS[t];
    if (!levels.length || levels.some((l, i) => !Number.isInteger(l) || l < 1 || l > 9 || (i && l !== levels[i - 1] + 1))) {
      errors.push(`TIER_VISIBLE_LEVELS ${t} must be a run of levels within 1 to 9`);
    }
  }
  const classes = Object.keys(d.BLESSING_BONUSES);
  if (classes.join() !== '骑士,游侠,法师') errors.push(`BLESSING_BONUSES classes are ${classes.join()}, expected 骑士,游侠,法师`);
  for (const cls of classes) {
    if (Object.keys(d.BLESSING_BONUSES[cls]).join() !== 't7,t8') errors.push(`BLESSING_BONUSES ${cls} must hold tiers t7 and t8 only`);
    for (const [tier, bonus] of Object.entries(d.BLESSING_BONUSES[cls])) {
      for (const [k, v] of Object.entries(bonus)) {
        if (!['rangedAtk', 'magicAtk', 'armor', 'resistance'].includes(k) || !(v > 0)) errors.push(`BLESSING_BONUSES ${cls} ${tier} has ${k} ${v}`);
      }
    }
  }
}

// Shipped tables: counts, the workbook-only tables' names and values; after the rewrite: layout.
function checkEquipmentTables(d, errors) {
  for (const [key, count] of Object.entries(SHIPPED_ROW_COUNTS)) {
    const t = d.tables[key];
    if (!t) errors.push(`table ${key} is missing`);
    else if (Object.keys(t.rows).length !== count) errors.push(`table ${key} ships ${Object.keys(t.rows).length} rows, expected ${count}`);
  }
  const mainNames = Object.keys(d.EQUIPMENT).filter((n) => d.EQUIPMENT[n].slot === '主手');
  const offNames = Object.keys(d.EQUIPMENT).filter((n) => d.EQUIPMENT[n].slot === '副手');
  const levels = d.tables['数据代码_U2:AA61'];
  if (levels) {
    mainNames.forEach((name, i) => {
      const row = levels.rows[3 + i];
      if (!row || row.U !== name) errors.push(`数据代码_U2:AA61 row ${3 + i} must hold "${name}"`);
      else if (!/^\d+(\.\d+)?$/.test(row.AA || '')) errors.push(`数据代码_U2:AA61 "${name}" has no level value in AA`);
    });
    const aa = (name) => (levels.rows[3 + mainNames.indexOf(name)] || {}).AA;
    if (aa('断浪短剑') !== '114' || aa('能量法杖') !== '24') errors.push('数据代码_U2:AA61 must give "断浪短剑" 114 and "能量法杖" 24');
  }
  const life = d.tables['数据代码_L2:S54'];
  if (life) {
    for (const [n, row] of Object.entries(life.rows)) {
      if (Number(n) === 2) continue;
      if (!offNames.includes(row.L)) errors.push(`数据代码_L2:S54 row ${n} names "${row.L}", not an off-hand weapon`);
      if (!/^\d+(\.\d+)?$/.test(row.S || '')) errors.push(`数据代码_L2:S54 row ${n} has no life in S`);
    }
  }
  if (d.synced) {
    const expect = [
      ['数据代码_AL53:AS114', 61, { AL: '狩猎头饰', AO: '2' }],
      ['数据代码_AL53:AS114', 140, { AL: '唤潮软鞋', AO: '8' }],
      ['数据代码_U2:Z61', 3, { U: '能量法杖' }],
      ['数据代码_U2:Z61', 61, { U: '传说刺剑Ⅴ阶' }],
      ['数据代码_L2:S66', 66, { L: '传说火铳Ⅴ阶' }],
    ];
    for (const [key, n, cells] of expect) {
      const row = d.synced[key].rows[n] || {};
      for (const [col, v] of Object.entries(cells)) if (row[col] !== v) errors.push(`after the rewrite ${key} row ${n} ${col} is "${row[col]}", expected "${v}"`);
    }
    for (const name of Object.keys(d.EQUIPMENT)) {
      const it = d.EQUIPMENT[name];
      const key = ARMOUR_SLOTS.includes(it.slot) ? '数据代码_AL53:AS114' : it.slot === '主手' ? '数据代码_U2:Z61' : '数据代码_L2:S66';
      if (!Object.values(d.synced[key].rows).some((r) => Object.values(r)[0] === name)) errors.push(`after the rewrite "${name}" is missing from ${key}`);
    }
  }
}

// Provisional rows of the two workbook-only weapon tables must follow their documented rules.
function checkProvisionalWeapons(d, model, errors) {
  for (const r of model.mainHandLevels) {
    if (r.values !== 'provisional') continue;
    const it = d.EQUIPMENT[r.U];
    const want = it ? String(provisionalWeaponLevel(it.tier)) : undefined;
    if (r.AA !== want) errors.push(`main-hand-levels.tsv line ${r.line}: provisional AA of "${r.U}" is ${r.AA}, the rule gives ${want}`);
  }
  const offNames = Object.keys(d.EQUIPMENT).filter((n) => d.EQUIPMENT[n].slot === '副手');
  for (const r of model.offHandLife) {
    if (r.values !== 'provisional' || r.row === 2) continue;
    const name = offNames[r.row - 3];
    const it = d.EQUIPMENT[name];
    const s = it && it.stats;
    const want = s && [name, s.armor, s.resistance, tierNum(it.tier), s.sharp, s.force, s.spell, s.hp].map(String);
    const got = ['L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S'].map((c) => r[c]);
    if (r.row > OFF_HAND_LIFE_LAST_ROW || !want || want.join() !== got.join()) {
      errors.push(`off-hand-life.tsv line ${r.line}: provisional row ${r.row} does not follow the catalogue rule`);
    }
  }
}

module.exports = { checkEquipmentCatalogue, checkTierTables, checkEquipmentTables, checkProvisionalWeapons };
