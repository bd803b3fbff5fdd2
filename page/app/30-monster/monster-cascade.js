// The monster panel: attack level → boss → boss skill, written to 0_E2, 0_F2 and 0_G2.
// Through these handlers 0_F2 is always "" or a boss of the level in 0_E2, and 0_G2 "" or a
// skill of the boss in 0_F2.

// Longest boss-skill text shown whole in the skill list.
const BOSS_SKILL_TEXT_LIMIT = 30;

// Boss list for an attack level: the cascade placeholder, then that level's bosses.
// Also used by the saved-state restore, so both show the same options.
function fillBossOptions(level) {
  const items = [['', '请选择BOSS']];
  const bosses = level && Object.prototype.hasOwnProperty.call(BOSS_LEVELS, level) ? BOSS_LEVELS[level] : null;
  if (bosses) for (const boss of bosses) items.push([boss, boss]);
  replaceSelectOptions(getEl('sel_F2'), items);
}

// Skill list for a boss: the cascade placeholder, then its skills (long names shortened).
function fillSkillOptions(boss) {
  const items = [['', '请选择BOSS技能']];
  const skills = boss && Object.prototype.hasOwnProperty.call(BOSS_SKILLS, boss) ? BOSS_SKILLS[boss] : null;
  if (skills) for (const skill of skills) items.push([skill, shortenOptionText(skill, BOSS_SKILL_TEXT_LIMIT)]);
  replaceSelectOptions(getEl('sel_G2'), items);
}

function onE2Change(level) {
  setInput('0_E2', level);
  if (!getEl('sel_F2') || !getEl('sel_G2')) return;
  // A new level invalidates the boss and its skill.
  fillBossOptions(level);
  fillSkillOptions('');
  setInput('0_F2', '');
  setInput('0_G2', '');
}

function onF2Change(boss) {
  setInput('0_F2', boss);
  if (!getEl('sel_G2')) return;
  fillSkillOptions(boss);
  setInput('0_G2', '');
}

// Back to the load-time state: the lower lists hold the plain "请选择" placeholder again.
function clearMonster() {
  const levelSel = getEl('sel_E2');
  if (levelSel) levelSel.value = '';
  replaceSelectOptions(getEl('sel_F2'), [['', '请选择']]);
  replaceSelectOptions(getEl('sel_G2'), [['', '请选择']]);
  setInput('0_E2', '');
  setInput('0_F2', '');
  setInput('0_G2', '');
}
