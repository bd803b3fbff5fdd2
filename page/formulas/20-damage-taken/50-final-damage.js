// Damage taken per hit as the sidebar shows it, and its range: a hit lands between 90 % and
// 110 % of its value, the low end rounded down and the high end up.

// 受到物理伤害: the full share of the hit plus the delayed share at the guard's rate.
F(0, 'M12', (r) => Math.floor(r.get('0_B79') * r.get('0_F87') * r.get('0_H81') + r.get('0_B79') * r.get('0_H87')));
// 受到魔法伤害
F(0, 'M13', (r) => Math.floor(r.get('0_B81') * r.get('0_F87') * r.get('0_H81') + r.get('0_B81') * r.get('0_H87')));
// 受到真实伤害: true damage ignores defence; the gem, shield wall, spirit skills, tier gap and
// boss enhancement still apply.
F(0, 'M14', (r) => Math.floor(iferror(Math.floor(r.get('0_D77')) * r.get('0_C67') * r.get('0_B67') * r.get('0_C77') * r.get('0_C79') *
  r.get('0_D71') * r.get('0_E79'), r.get('0_D77'))));

// 物理受伤浮动↓: "low~high" text.
F(0, 'L4', (r) => joinText(Math.floor(r.get('0_M12') * 0.9), '~', Math.ceil(r.get('0_M12') * 1.1)));
// 魔法受伤浮动↓
F(0, 'L6', (r) => joinText(Math.floor(r.get('0_M13') * 0.9), '~', Math.ceil(r.get('0_M13') * 1.1)));
// 真实伤害浮动↓
F(0, 'L8', (r) => joinText(Math.floor(r.get('0_M14') * 0.9), '~', Math.ceil(r.get('0_M14') * 1.1)));
