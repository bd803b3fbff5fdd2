// Invariants of the worlds and dungeon entries, the penetration table and the pet compendium.
'use strict';

const MOB_TYPES = { boss: '首领', elite: '精英', normal: '普通' };
const DEFENCE_TIERS = ['T2', 'T3', 'T4', 'T5', 'T6', 'T7', 'T8'];
const WEAPON_TIERS = ['T1', 'T2', 'T3', 'T4', 'T5', 'T6', 'T7', 'T8'];
const NO_ROW_ENTRY = ['尼伯龙根', '三人本'];

const own = (o, k) => Object.prototype.hasOwnProperty.call(o, k);
const penKeyOf = (e) => e.penKey || (e.mobType || 'boss') + '_' + e.tier;

function checkDungeons(d, errors) {
  const worlds = Object.keys(d.DUNGEON_DATA);
  if (worlds.length !== 10) errors.push(`DUNGEON_DATA has ${worlds.length} worlds, expected 10`);
  const total = worlds.reduce((n, w) => n + d.DUNGEON_DATA[w].length, 0);
  if (total !== 57) errors.push(`DUNGEON_DATA has ${total} entries, expected 57`);
  let penKeys = 0;
  for (const world of worlds) {
    const names = new Set();
    for (const e of d.DUNGEON_DATA[world]) {
      if (names.has(e.name)) errors.push(`"${world}" lists "${e.name}" twice`);
      names.add(e.name);
      if (!DEFENCE_TIERS.includes(e.tier) && e.tier !== '低T') errors.push(`"${world}" / "${e.name}" has tier "${e.tier}"`);
      if (!own(MOB_TYPES, e.mobType)) errors.push(`"${world}" / "${e.name}" has type "${e.mobType}"`);
      if (e.penKey !== undefined) penKeys++;
      const mapped = own(d.PEN_TABLE, penKeyOf(e));
      const isNoRow = world === NO_ROW_ENTRY[0] && e.name === NO_ROW_ENTRY[1];
      if (mapped === isNoRow) {
        errors.push(isNoRow ? `"${world}" / "${e.name}" must have no penetration row` : `"${world}" / "${e.name}" maps to no PEN_TABLE row (${penKeyOf(e)})`);
      }
    }
  }
  if (penKeys !== 1) errors.push(`${penKeys} entries carry a penKey, expected 1`);
  for (const [k, v] of Object.entries(MOB_TYPES)) if (d.MOB_TYPE_LABEL[k] !== v) errors.push(`MOB_TYPE_LABEL ${k} is "${d.MOB_TYPE_LABEL[k]}", expected "${v}"`);
  if (Object.keys(d.MOB_TYPE_LABEL).length !== 3) errors.push('MOB_TYPE_LABEL must have exactly the three types');
}

function checkPenTable(d, errors) {
  const keys = Object.keys(d.PEN_TABLE);
  if (keys.length !== 22) errors.push(`PEN_TABLE has ${keys.length} rows, expected 22`);
  for (const key of keys) {
    const row = d.PEN_TABLE[key];
    if (Object.keys(row).join() !== WEAPON_TIERS.join()) errors.push(`PEN_TABLE ${key} must have columns T1 to T8`);
    WEAPON_TIERS.forEach((t, i) => {
      if (!(row[t] > 0 && row[t] <= 1)) errors.push(`PEN_TABLE ${key} ${t} is ${row[t]}, not a rate`);
      if (i && row[t] < row[WEAPON_TIERS[i - 1]]) errors.push(`PEN_TABLE ${key} falls from ${WEAPON_TIERS[i - 1]} to ${t}`);
    });
    // A boss row is 0.25 where the weapon tier equals the target tier. The elite rows as stored
    // reach 0.5 one weapon tier lower (elite_T2 shares elite_T3's row, so both at T2).
    const m = /^(boss|elite)_T(\d)$/.exec(key);
    if (m) {
      const target = Number(m[2]);
      const at = m[1] === 'boss' ? 'T' + target : 'T' + Math.max(2, target - 1);
      const want = m[1] === 'boss' ? 0.25 : 0.5;
      if (row[at] !== want) errors.push(`PEN_TABLE ${key} is ${row[at]} at ${at}, expected ${want}`);
    }
  }
  if (JSON.stringify(d.PEN_TABLE.elite_T2) !== JSON.stringify(d.PEN_TABLE.elite_T3)) errors.push('PEN_TABLE elite_T2 and elite_T3 must be the same row');
  for (const type of ['boss', 'elite', 'normal']) {
    for (const t of WEAPON_TIERS) {
      let prev = null;
      for (const target of DEFENCE_TIERS) {
        const row = d.PEN_TABLE[type + '_' + target];
        if (!row) {
          errors.push(`PEN_TABLE has no row ${type}_${target}`);
          continue;
        }
        if (prev !== null && row[t] > prev) errors.push(`PEN_TABLE ${type}_${target} ${t} is higher than for the tier below`);
        prev = row[t];
      }
    }
  }
  if (!d.PEN_TABLE.normal_forgotten) errors.push('PEN_TABLE has no row normal_forgotten');
}

// The element bonus table: each element's stat and its amount at 初级, 高级, 珍稀.
const ELEMENT_BONUSES = {
  火: ['magicDmgReduce', 1, 1, 2], 水: ['resistance', 3, 5, 7], 电: ['meleeAtk', 3, 5, 7], 冰: ['rangedAtk', 3, 5, 7],
  草: ['magicDmgDealt', 1, 1, 2], 石: ['armor', 3, 5, 7], 风: ['physDmgReduce', 1, 1, 2], 毒: ['physDmgDealt', 1, 1, 2],
  暗: ['magicAtk', 3, 5, 7], 光: ['hp', 1, 2, 3],
};

function checkPets(d, model, errors) {
  for (const [key, stat, amounts] of model.petElementBonuses) {
    const want = ELEMENT_BONUSES[key];
    if (!want || want.join() !== [stat, ...amounts].join()) errors.push(`pet-elements.tsv: element ${key} grants ${stat} ${amounts.join('/')}, expected ${want ? want.join(' ') : 'no such element'}`);
  }

  if (d.PET_TIERS.join() !== '初级,高级,珍稀') errors.push(`PET_TIERS is ${d.PET_TIERS.join()}`);
  const elements = d.PET_ELEMENTS.map((e) => e.key);
  if (elements.join('') !== '火水电冰草石风毒暗光') errors.push(`PET_ELEMENTS are ${elements.join('')}`);
  for (const e of d.PET_ELEMENTS) if (e.label !== e.key || !e.icon) errors.push(`element "${e.key}" needs an icon and its key as label`);
  const bonusOf = new Map(model.petElementBonuses.map(([key, stat, amounts]) => [key, { stat, amounts }]));
  const stats = model.petElementBonuses.map(([, stat]) => stat);
  if (new Set(stats).size !== stats.length) errors.push('two elements grant the same stat');
  const counts = { 初级: 10, 高级: 22, 珍稀: 25 };
  const names = new Set();
  d.PET_TIERS.forEach((tier, ti) => {
    const pets = d.PET_COMPENDIUM[tier] || [];
    if (pets.length !== counts[tier]) errors.push(`${tier} has ${pets.length} pets, expected ${counts[tier]}`);
    for (const p of pets) {
      if (names.has(p.name)) errors.push(`pet name "${p.name}" is not unique`);
      names.add(p.name);
      const bonus = bonusOf.get(p.element);
      if (!bonus) errors.push(`pet "${p.name}" has element "${p.element}"`);
      else if (p.stat !== bonus.stat || p.value !== bonus.amounts[ti]) {
        errors.push(`pet "${p.name}" grants ${p.stat} ${p.value}, its element gives ${bonus.stat} ${bonus.amounts[ti]} at ${tier}`);
      }
      if (tier === '初级' ? p.variant !== undefined : p.variant !== 1 && p.variant !== 2) errors.push(`pet "${p.name}" has variant ${p.variant}`);
    }
    for (const el of elements) if (!pets.some((p) => p.element === el)) errors.push(`${tier} has no pet of element ${el}`);
  });
  const collectionKeys = ['allDmgDealt', 'meleeAtkPct', 'magicAtkPct', 'critDmg'];
  if (d.COLLECTION_BONUSES.length !== 5) errors.push(`COLLECTION_BONUSES has ${d.COLLECTION_BONUSES.length} collections, expected 5`);
  for (const c of d.COLLECTION_BONUSES) {
    const pool = (d.PET_COMPENDIUM[c.reqTier] || []).filter((p) => (p.variant || 1) === (c.reqVariant || 1));
    if (!d.PET_TIERS.includes(c.reqTier)) errors.push(`collection "${c.name}" requires tier "${c.reqTier}"`);
    if (![null, 1, 2].includes(c.reqVariant)) errors.push(`collection "${c.name}" requires variant ${c.reqVariant}`);
    if (!(c.reqCount > 0) || pool.length < c.reqCount) errors.push(`collection "${c.name}" needs ${c.reqCount} pets of ${pool.length}`);
    for (const b of c.bonuses) if (!collectionKeys.includes(b.stat) || !(b.value > 0)) errors.push(`collection "${c.name}" has bonus ${b.stat} ${b.value}`);
  }
}

module.exports = { checkDungeons, checkPenTable, checkPets };
