// The monster panel: attack level → boss → boss skill, written to 0_E2, 0_F2 and 0_G2.
// Through these choices 0_F2 is always "" or a boss of the level in 0_E2, and 0_G2 "" or a
// skill of the boss in 0_F2.

// Longest boss-skill text shown whole in the skill list.
const BOSS_SKILL_TEXT_LIMIT = 30;

// Boss list for an attack level: the cascade placeholder, then that level's bosses.
function fillBossOptions(level) {
  const items = [['', '请选择BOSS']];
  const bosses = level && Object.prototype.hasOwnProperty.call(BOSS_LEVELS, level) ? BOSS_LEVELS[level] : null;
  if (bosses) for (const boss of bosses) items.push([boss, boss]);
  const select = getEl('sel_F2');
  replaceSelectOptions(select, items);
  setOptionListSource(select, { level });
}

// Skill list for a boss: the cascade placeholder, then its skills (long names shortened).
function fillSkillOptions(boss) {
  const items = [['', '请选择BOSS技能']];
  const skills = boss && Object.prototype.hasOwnProperty.call(BOSS_SKILLS, boss) ? BOSS_SKILLS[boss] : null;
  if (skills) for (const skill of skills) items.push([skill, shortenOptionText(skill, BOSS_SKILL_TEXT_LIMIT)]);
  const select = getEl('sel_G2');
  replaceSelectOptions(select, items);
  setOptionListSource(select, { boss });
}

// The boss and skill selects start with the plain "请选择" placeholder alone, the list a clear
// brings back: it is remembered as theirs, so a build taken back to the start shows it again.
function rememberInitialMonsterLists() {
  for (const selectId of ['sel_F2', 'sel_G2']) {
    rememberInPanels('listSource', selectId, CLEARED_LIST);
    setOptionListSource(getEl(selectId), CLEARED_LIST);
  }
}

// Back to the load-time list: the plain "请选择" placeholder alone.
function fillClearedMonsterList(selectId) {
  const select = getEl(selectId);
  replaceSelectOptions(select, [['', '请选择']]);
  setOptionListSource(select, CLEARED_LIST);
}

// A new level invalidates the boss and its skill; a new boss its skill.
function describeAttackLevelChoice(row, level) {
  const change = emptyChange();
  change.cells.push(['0_E2', level], ['0_F2', ''], ['0_G2', '']);
  change.memory.push(['listSource', 'sel_F2', { level }], ['listSource', 'sel_G2', { boss: '' }]);
  return change;
}

function describeBossChoice(row, boss) {
  const change = emptyChange();
  change.cells.push(['0_F2', boss], ['0_G2', '']);
  change.memory.push(['listSource', 'sel_G2', { boss }]);
  return change;
}

// The panel's clear: every cell emptied, the lower lists back to their load-time placeholder.
function describeMonsterClear() {
  const change = describeRowsClear(MONSTER_BINDINGS);
  change.memory.push(['listSource', 'sel_F2', CLEARED_LIST], ['listSource', 'sel_G2', CLEARED_LIST]);
  return change;
}

// Which lists a restored build shows: its level's bosses and its boss's skills.
function rememberMonsterLists() {
  const level = cellText('0_E2');
  const boss = cellText('0_F2');
  if (level) rememberInPanels('listSource', 'sel_F2', { level });
  if (boss) rememberInPanels('listSource', 'sel_G2', { boss });
}

function drawMonsterPanel() {
  const [levelRow, bossRow, skillRow] = MONSTER_BINDINGS;
  const rebuild = (selectId, fill) => (source) => (source.cleared ? fillClearedMonsterList(selectId) : fill(source));
  drawBoundControl(levelRow, reg.get('0_E2'));
  drawDependentList('sel_F2', panelMemoryOf('listSource', 'sel_F2'), rebuild('sel_F2', (s) => fillBossOptions(s.level)));
  drawBoundControl(bossRow, reg.get('0_F2'));
  drawDependentList('sel_G2', panelMemoryOf('listSource', 'sel_G2'), rebuild('sel_G2', (s) => fillSkillOptions(s.boss)));
  drawBoundControl(skillRow, reg.get('0_G2'));
}

function onE2Change(level) {
  onControlChoice('sel_E2', level);
}

function onF2Change(boss) {
  onControlChoice('sel_F2', boss);
}

function clearMonster() {
  clearPanel('monster');
}
