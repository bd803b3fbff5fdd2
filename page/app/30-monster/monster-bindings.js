// The monster panel's controls (static markup, "怪物设置"): attack level → boss → boss skill.

var MONSTER_BINDINGS = [
  { control: 'sel_E2', cell: '0_E2', caption: '攻击等级', options: staticOptions(Object.keys(BOSS_LEVELS)),
    choice: 'attackLevel', savedAt: 18, cleared: true },
  { control: 'sel_F2', cell: '0_F2', caption: '请选择BOSS', options: dependentOptions('the bosses of the attack level', everyBossName,
    { cell: '0_E2', lists: () => BOSS_LEVELS }),
    choice: 'boss', savedAt: 19, cleared: true },
  { control: 'sel_G2', cell: '0_G2', caption: 'BOSS技能', options: dependentOptions('the skills of the boss', everyBossSkill,
    { cell: '0_F2', lists: () => BOSS_SKILLS }),
    savedAt: 20, cleared: true },
];

// Every boss of every attack level, in level order, each once.
function everyBossName() {
  return Array.from(new Set(Object.values(BOSS_LEVELS).flat()));
}

// Every skill of those bosses, in boss order, each once.
function everyBossSkill() {
  const skills = everyBossName().flatMap((boss) => (Object.prototype.hasOwnProperty.call(BOSS_SKILLS, boss) ? BOSS_SKILLS[boss] : []));
  return Array.from(new Set(skills));
}
