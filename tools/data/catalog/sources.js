// Reads the catalogue's editable source tables (page/data/catalog/*.tsv) into one plain model
// that the script and lookup-table builders and the validator share.
'use strict';
const path = require('path');
const { readTsv } = require('./tsv');

const SOURCE_DIR = path.resolve(__dirname, '..', '..', '..', 'page', 'data', 'catalog');

const num = (text) => (text === undefined ? undefined : Number(text));

// A copy of a workbook-layout row with its row number as a number, keeping its source line.
function numbered(r) {
  return Object.defineProperty({ ...r, row: Number(r.row) }, 'line', { value: r.line, enumerable: false });
}

// Groups rows into an ordered list of [key, rows] by `field`, keeping first-appearance order.
function groupRows(rows, field) {
  const groups = new Map();
  for (const row of rows) {
    if (!groups.has(row[field])) groups.set(row[field], []);
    groups.get(row[field]).push(row);
  }
  return [...groups];
}

// The member list of the group a row belongs to (the last one opened above it).
function lastGroup(groups, file, row) {
  if (!groups.length) throw new Error(`${file}:${row.line}: "${row.A || row.B}" stands before any group row`);
  return groups[groups.length - 1][1];
}

function readSources(dir = SOURCE_DIR) {
  const read = (name) => readTsv(path.join(dir, name)).rows;

  const bossAttackRows = read('boss-attacks.tsv').map(numbered);
  const bossLevels = [];
  for (const r of bossAttackRows) {
    if (r.kind === 'level') bossLevels.push([r.A, []]);
    else if (r.kind === 'boss') lastGroup(bossLevels, 'boss-attacks.tsv', r).push(r.A);
  }

  const skillRows = read('boss-skills.tsv').map(numbered);
  const bossSkills = [];
  for (const r of skillRows) {
    if (r.kind === 'header') bossSkills.push([r.B, []]);
    else if (r.kind === 'skill') lastGroup(bossSkills, 'boss-skills.tsv', r).push(r.B);
  }

  const dungeons = groupRows(read('dungeons.tsv'), 'world').map(([world, rows]) => [
    world,
    rows.map((r) => {
      const entry = { name: r.name, tier: r.tier, mobType: r.mobType };
      if (r.penKey) entry.penKey = r.penKey;
      return entry;
    }),
  ]);

  const penTable = read('pen-table.tsv').map((r) => {
    const rates = {};
    for (let t = 1; t <= 8; t++) if (r['T' + t] !== undefined) rates['T' + t] = Number(r['T' + t]);
    return [r.key, rates];
  });

  const mobTypeLabels = read('mob-types.tsv').map((r) => [r.mobType, r.label]);

  const equipment = read('equipment.tsv').map((r) => {
    const item = { slot: r.slot, class: r.class || null, tier: r.tier };
    if (r.weaponType) item.weaponType = r.weaponType;
    item.stats = {};
    for (const stat of ['armor', 'resistance', 'sharp', 'force', 'spell', 'hp']) item.stats[stat] = num(r[stat]);
    if (r.innateEnchant) item.innateEnchant = r.innateEnchant;
    return [r.name, item];
  });

  const mainHandLevels = read('main-hand-levels.tsv').map(numbered);
  const offHandLife = read('off-hand-life.tsv').map(numbered);

  const elementRows = read('pet-elements.tsv');
  const petTiers = readTsv(path.join(dir, 'pet-elements.tsv')).columns.slice(4);
  const petElements = elementRows.map((r) => ({ key: r.key, icon: r.icon, label: r.label }));
  const petElementBonuses = elementRows.map((r) => [r.key, r.stat, petTiers.map((t) => num(r[t]))]);
  const pets = groupRows(read('pets.tsv'), 'tier').map(([tier, rows]) => [
    tier,
    rows.map((r) => {
      const pet = { name: r.name, element: r.element };
      if (r.variant !== undefined) pet.variant = Number(r.variant);
      pet.stat = r.stat;
      pet.value = Number(r.value);
      return pet;
    }),
  ]);
  const collections = read('pet-collections.tsv').map((r) => ({
    name: r.name,
    reqTier: r.reqTier,
    reqVariant: r.reqVariant === undefined ? null : Number(r.reqVariant),
    reqCount: Number(r.reqCount),
    bonuses: (r.bonuses || '').split(' ').filter(Boolean).map((pair) => {
      const [stat, value] = pair.split('=');
      return { stat, value: Number(value) };
    }),
  }));

  const tierVisibleLevels = read('tier-visible-levels.tsv').map((r) => [r.tier, r.levels.split(' ').map(Number)]);
  const blessingBonuses = groupRows(read('blessing-bonuses.tsv'), 'class').map(([cls, rows]) => [
    cls,
    rows.map((r) => {
      const bonus = {};
      for (const key of ['rangedAtk', 'magicAtk', 'armor', 'resistance']) if (r[key] !== undefined) bonus[key] = Number(r[key]);
      return [r.tier, bonus];
    }),
  ]);

  return {
    bossAttackRows, bossLevels, skillRows, bossSkills, dungeons, penTable, mobTypeLabels, equipment,
    mainHandLevels, offHandLife, petTiers, petElements, petElementBonuses, pets, collections,
    tierVisibleLevels, blessingBonuses,
  };
}

module.exports = { readSources, SOURCE_DIR };
