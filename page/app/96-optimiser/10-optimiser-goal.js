// What the best-build search aims for: the focus number (the default), any result card's number,
// a weighted sum of skill damages (higher is better) or the damage taken from the boss skill
// (lower is better). A goal reads as { kind, caption, cells: [[cell, weight]…], lower }, the
// cells and weights the model's goalValue sums.

var OPTIMISER_DAMAGE_TAKEN = 'damageTaken';

var OPTIMISER_GOAL_MESSAGES = {
  unknown: (what) => '未知的目标：' + what,
  noSkills: '技能加权目标至少需要一个权重不为 0 的技能',
  unknownSkill: (cell) => '没有这个技能伤害：' + cell,
  badWeight: (cell) => '技能 ' + cell + ' 的权重须是有限的数字',
};

// The skills a weighted goal may name: those that can be the focus.
function optimiserSkillRows() {
  return damageFocusRows();
}

// A focus no build can move yet (a hit of the boss skill with no boss skill chosen) is refused
// before any search, with what to do first.
function _focusGoal(key) {
  const waits = focusWaitReason(key);
  if (waits) {
    const error = new Error(waits);
    error.optimiserMessage = true;
    throw error;
  }
  return { kind: 'focus', focus: key, caption: focusCaption(key), ...focusGoal(key) };
}

function _skillGoal(skills) {
  const pairs = Array.isArray(skills) ? skills : Object.entries(skills || {});
  const rows = new Map(optimiserSkillRows().map((row) => [row.cell, row]));
  const cells = [];
  for (const pair of pairs) {
    const [cell, weight] = Array.isArray(pair) ? pair : [];
    if (!rows.has(cell)) throw new Error(OPTIMISER_GOAL_MESSAGES.unknownSkill(String(cell)));
    if (typeof weight !== 'number' || !Number.isFinite(weight)) throw new Error(OPTIMISER_GOAL_MESSAGES.badWeight(cell));
    if (weight !== 0) cells.push([cell, weight]);
  }
  if (cells.length === 0) throw new Error(OPTIMISER_GOAL_MESSAGES.noSkills);
  const caption = cells.map(([cell, weight]) => (weight === 1 ? '' : weight + '×') + rows.get(cell).label).join(' + ');
  return { kind: 'skills', caption: '技能加权：' + caption, cells, lower: false };
}

// A goal as the hook or the panel gives it: nothing (the focus number), a focus key,
// 'damageTaken', { focus }, { skills: { cell: weight } or [[cell, weight]…] }, { damageTaken: true }.
function optimiserGoal(goal) {
  if (goal === undefined || goal === null || goal === 'focus') return _focusGoal(currentFocusKey());
  if (goal === OPTIMISER_DAMAGE_TAKEN) return _focusGoal(BOSS_SKILL_FOCUS);
  if (typeof goal === 'string') {
    if (isOfferedFocus(goal)) return _focusGoal(goal);
    throw new Error(OPTIMISER_GOAL_MESSAGES.unknown(goal));
  }
  if (typeof goal === 'object' && !Array.isArray(goal)) {
    if (goal.damageTaken === true) return _focusGoal(BOSS_SKILL_FOCUS);
    if (isOfferedFocus(goal.focus)) return _focusGoal(goal.focus);
    if (goal.skills) return _skillGoal(goal.skills);
  }
  throw new Error(OPTIMISER_GOAL_MESSAGES.unknown(JSON.stringify(goal)));
}
