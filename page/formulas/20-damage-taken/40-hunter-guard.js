// Hunter guard chain: with the off-hand 猎魔副 the guard enchantment K15 (镇守Ⅰ to Ⅲ, 以牙还牙)
// splits each hit into a part taken in full and a part taken at the guard's delayed rate.

// 装备基础生命: life of the equipment and spirit-equipment rows.
F(0, 'F81', (r) => rangeSum('0_G51', '0_G57'));

// 镇守生命提高: the guard's life bonus, for any off-hand (it adds to the HP panel value).
F(0, 'F83', (r) => {
  const guard = r.get('0_K15');
  if (guard === '镇守Ⅰ') return 0.1 * r.get('0_F81');
  if (guard === '镇守Ⅱ') return 0.2 * r.get('0_F81');
  if (guard === '镇守Ⅲ') return 0.3 * r.get('0_F81');
  if (guard === '以牙还牙') return 0.4 * r.get('0_F81');
  return 0;
});

// 镇守远程部分: ranged attack of the equipment rows, the spirit and the spirit necklace.
F(0, 'G79', (r) => (r.get('0_G9') === '猎魔副' ? rangeSum('0_I51', '0_I58') + toNum(r.get('0_L57')) : 0));

// 镇守等级缓伤比例: rate at which the delayed part of a hit is taken.
F(0, 'H81', (r) => {
  if (r.get('0_G9') !== '猎魔副') return 0;
  const guard = r.get('0_K15');
  if (guard === '镇守Ⅰ') return 0.6;
  if (guard === '镇守Ⅱ') return 0.45;
  if (guard === '镇守Ⅲ') return 0.25;
  if (guard === '以牙还牙') return 0.2;
  return 0.85;
});

// 镇守等级转化比例: ranged attack turned into resistance to a hit. A guard level counts even
// without the hunter off-hand; no guard counts 13 with it.
F(0, 'H83', (r) => {
  const guard = r.get('0_K15');
  if (guard === '镇守Ⅰ') return 7.5;
  if (guard === '镇守Ⅱ') return 3.85;
  if (guard === '镇守Ⅲ') return 1.45;
  if (guard === '以牙还牙') return 1.2;
  return r.get('0_G9') === '猎魔副' ? 13.0 : 0;
});

// 镇守等级抵抗比例
F(0, 'H85', (r) => Math.floor(r.get('0_H83') * r.get('0_G79')));

// 镇守抵抗计算: the boss's attack through the reduction factors, less the guard's resistance.
F(0, 'F85', (r) => {
  if (r.get('0_G9') !== '猎魔副') return 0;
  const y = r.get('0_B69') * r.get('0_B67') * r.get('0_C83') * r.get('0_C85') * r.get('0_C81') * r.get('0_C79') *
    r.get('0_C77') * r.get('0_C69') - r.get('0_H85');
  return y < 0 ? 0 : y;
});

// 镇守缓伤受伤率: share of a hit taken in full.
F(0, 'H87', (r) => (r.get('0_G9') === '猎魔副' ? iferror(r.get('0_F85') / r.get('0_B69'), 0) : 1));
// 镇守缓伤抵抗率: share of a hit taken at the delayed rate.
F(0, 'F87', (r) => (r.get('0_G9') === '猎魔副' ? 1 - r.get('0_H87') : 0));
