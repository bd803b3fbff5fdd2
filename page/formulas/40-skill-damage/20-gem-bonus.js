// The piercing/spreading damage gem (E6) against the main-hand type (G8): the damage factor J90,
// its status text J91, and the grade rate of the stab, aim and gloom gems of the new classes.

// Main-hand types that fire bullets: piercing gems suit them, spreading gems suit the others.
const BULLET_MAIN_HAND_TYPES = ['射手主', '魔导主', '召唤主', '占星主'];

// Reads a damage gem against a weapon type: kind ("穿刺", "扩散" or ''), whether it suits the
// weapon, and the gem level (first run of digits, 0 when none).
function damageGemProfile(gem, weaponType) {
  const gemText = String(gem);
  const bullet = BULLET_MAIN_HAND_TYPES.includes(weaponType);
  let kind = '';
  if (gemText.startsWith('穿刺')) kind = '穿刺';
  else if (gemText.startsWith('扩散')) kind = '扩散';
  const digits = gemText.match(/[0-9]+/);
  return {
    bullet,
    kind,
    suits: kind === '穿刺' ? bullet : !bullet,
    level: digits ? parseInt(digits[0], 10) : 0,
  };
}

// Damage factor of a suited gem: one boost per gem layer.
function damageGemFactor(level) {
  if (level === 30) return Math.pow(PENETRATION_BOOST, PENETRATION_LAYERS_30);
  if (level === 20) return Math.pow(PENETRATION_BOOST, PENETRATION_LAYERS_20);
  if (level === 10) return Math.pow(PENETRATION_BOOST, PENETRATION_LAYERS_10);
  return 1.0;
}

// Grade rate s(v) of the stab (K22), aim (K23) and gloom (K24) gems; any other value is no gem.
function skillGemRate(grade) {
  if (grade === '初级') return 0.04077;
  if (grade === '中级') return 0.07243;
  if (grade === '高级') return 0.11616;
  return 0;
}

// 穿刺/扩散 damage factor
F(0, 'J90', (r) => {
  const gem = damageGemProfile(orEmpty(r.get('0_E6')), orEmpty(r.get('0_G8')));
  if (gem.kind === '' || !gem.suits) return 1.0;
  return damageGemFactor(gem.level);
});

// Gem status text, e.g. "穿刺 低级(+6.17%)", "扩散(不匹配):-", "穿刺:-"
F(0, 'J91', (r) => {
  const gemValue = orEmpty(r.get('0_E6'));
  const gem = damageGemProfile(gemValue, orEmpty(r.get('0_G8')));
  if (gemValue === '') return gem.bullet ? '穿刺:-' : '扩散:-';
  if (gem.kind === '') return '穿刺/扩散:-';
  if (!gem.suits) return gem.kind + '(不匹配):-';
  let grade = '';
  if (gem.level === 30) grade = '高级';
  else if (gem.level === 20) grade = '中级';
  else if (gem.level === 10) grade = '低级';
  const pct = Math.round((toNum(r.get('0_J90')) - 1) * 10000) / 100;
  return gem.kind + ' ' + grade + '(+' + String(pct) + '%)';
});
