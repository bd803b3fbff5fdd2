// The damage table of the damage tab: every class skill's damage scaled by the main-hand weapon's
// penetration in the chosen dungeon and by the combat effects. Built as one markup text, only when
// stale and visible.

var _damageTableDirty = true; // the table no longer matches the registry
var _damageTableCache = ''; // markup of the last built table

// Sections in display order: title, header row, rows of [label, cell…] (null where a level has no cell).
var DAMAGE_TABLE_SECTIONS = [
  { title: '龙系技能', head: ['技能', '龙系伤害'], rows: [['龙1', '1_D1'], ['龙2', '1_D2'], ['龙3', '1_D3'], ['T5及以上剑', '1_D4']] },
  { title: '弓系技能', head: ['技能', '弓系伤害'], rows: [['T5及以上单弓', '1_F1'], ['传说4弓', '1_F2'], ['爆裂3', '1_F3'], ['传说爆裂3', '1_F4']] },
  {
    title: '影袭/暗影技能',
    head: ['技能', '总伤害'],
    rows: [['影袭技能', '1_H1'], ['影袭1技能', '1_H2'], ['影袭2技能', '1_H3'], ['影袭3技能', '1_H4'], ['影3技能', '1_H5'], ['影2技能', '1_H6'], ['影1技能', '1_H7'], ['嗜血技能', '1_H8'], ['嗜血宝石', '1_H9']],
  },
  { title: '法杖/灼烧/冰系技能', head: ['技能', '法系伤害'], rows: [['T5及以上法杖', '1_L1'], ['灼烧', '1_L2'], ['冰1', '1_L3'], ['冰2', '1_L4'], ['冰3', '1_L5']] },
  {
    title: '触须/镰刀/魔灵技能',
    head: ['技能', '伤害'],
    rows: [['触须宝石', '1_J1'], ['镰刀普攻', '1_J2'], ['武神镰', '1_J3'], ['魔灵1', '1_J4'], ['魔灵2', '1_J5'], ['魔灵3', '1_J6'], ['瘟疫战争死亡', '1_J7'], ['饥荒死神', '1_J8'], ['火灵2', '1_J9'], ['火灵3', '1_J10']],
  },
  {
    title: '猎魔人技能',
    head: ['技能 / 目标数', '伤害'],
    rows: [
      ['猎魔刺剑普攻', '1_D11'], ['猎魔火铳射击', '1_D12'], ['├ 1目标', '1_E12'], ['├ 2目标', '1_F12'], ['├ 3目标', '1_G12'], ['├ 4目标', '1_H12'],
      ['冲锋突刺', '1_D13'], ['├ 35能量', '1_E13'], ['├ 70能量', '1_F13'], ['├ 100能量', '1_G13'],
      ['骑士契约', '1_D14'], ['├ 35能量', '1_E14'], ['├ 70能量', '1_F14'], ['├ 100能量', '1_G14'],
      ['终极技能', '1_D15'], ['├ 35能量', '1_E15'], ['├ 70能量', '1_F15'], ['├ 100能量', '1_G15'],
      ['冲刺固定伤害', '1_D16'], ['├ 70能量', '1_F16'], ['├ 100能量', '1_G16'],
      ['骑士契约固定', '1_D17'], ['├ 70能量', '1_F17'], ['├ 100能量', '1_G17'],
    ],
  },
  {
    title: '占星主技能',
    head: ['技能', '伤害'],
    rows: [
      ['占星普攻', '1_D19'], ['吉凶+灾福+祸耀', '1_D20'], ['2吉凶+1灾福', '1_D21'], ['2吉凶+1祸耀', '1_D22'], ['3吉凶', '1_D23'], ['2灾福+1吉凶', '1_D24'],
      ['2灾福+1祸耀', '1_D25'], ['3灾福', '1_D26'], ['2祸耀+1吉凶', '1_D27'], ['2祸耀+1灾福', '1_D28'], ['奶占2吉凶+1灾福', '1_D30'], ['奶占2祸耀+1吉凶', '1_D31'],
    ],
  },
  {
    title: '占星治疗/辅助技能 (吉星/福星)',
    head: ['技能', '数值'],
    rows: [['均衡元素(阳星顺行)', '1_O12'], ['星轨倒转(吉星)', '1_O13'], ['星轨跃迁(吉星)', '1_O14'], ['星轨加护(吉星)', '1_O15'], ['星灵的祝福(福星)', '1_O16'], ['星灵的垂怜(福星)', '1_O17'], ['星灵的愤怒(福星)', '1_O18']],
  },
  {
    title: '占星目标伤害 (2灾福+1祸耀)',
    head: ['目标数', '伤害'],
    rows: [['1目标 (100%)', '1_D25'], ['2目标 (130%)', '1_E25'], ['3目标 (260%)', '1_F25'], ['4目标 (390%)', '1_G25'], ['5目标 (520%)', '1_H25']],
  },
  {
    title: '戒指技能',
    head: ['技能', '等级1', '等级2', '等级3'],
    rows: [
      ['弹射', '1_N24', '1_N25', '1_N26'], ['致伤', '1_P24', '1_P25', '1_P26'], ['冰环', '1_R24', '1_R25', '1_R26'],
      ['龙吼', '1_N27', '1_N28', '1_N29'], ['火环', '1_P27', '1_P28', '1_P29'], ['雷环', null, '1_R27', '1_R28'],
      ['庇护', null, '1_T26', '1_T27'], ['生命花环', null, '1_T28', '1_T29'], ['猛击', null, '1_N30', '1_N31'],
    ],
  },
  {
    title: '占星治疗多目标附加伤害',
    head: ['技能', '伤害'],
    rows: [['奶占1目标', '1_O19'], ['奶占2目标', '1_P19'], ['奶占3目标', '1_Q19'], ['奶占4目标', '1_R19'], ['奶占5目标', '1_S19'], ['3吉凶增伤(1吉凶)', '1_E23'], ['3吉凶增伤(2吉凶)', '1_F23']],
  },
];

// One shown value: "-" for no value or NaN, numbers scaled (penetration first) and grouped, text as is.
function damageCellText(cellId, pen, effects) {
  if (cellId === null) return '-';
  const v = reg.get(cellId);
  if (v === undefined || v === null) return '-';
  if (typeof v !== 'number') return escapeHtml(v);
  if (Number.isNaN(v)) return '-';
  const scaled = applyCombatEffects(pen ? v * pen.rate : v, effects, cellId);
  return formatGroupedInteger(roundHalfUp(scaled));
}

function _penetrationBarHtml(pen) {
  const label = typeof MOB_TYPE_LABEL !== 'undefined' && MOB_TYPE_LABEL[pen.mobType] ? MOB_TYPE_LABEL[pen.mobType] : '';
  return (
    '<div class="pen-info-bar"><span class="pen-target">T' + escapeHtml(pen.weaponT) + '武器 → ' + escapeHtml(pen.dungeonTier) + escapeHtml(label) +
    '</span><span class="pen-rate">穿透率 ' + (pen.rate * 100).toFixed(1) + '%</span><span class="pen-note">（伤害已折算）</span></div>'
  );
}

function _damageSectionHtml(section, pen, effects) {
  let html = '<div class="damage-table-wrap"><div class="damage-title">' + escapeHtml(section.title) + '</div><table class="damage-table"><thead><tr>';
  for (const h of section.head) html += '<th>' + escapeHtml(h) + '</th>';
  html += '</tr></thead><tbody>';
  for (const [label, ...cells] of section.rows) {
    html += '<tr><td class="skill-name">' + escapeHtml(label) + '</td>';
    for (const cellId of cells) html += '<td class="damage-val">' + damageCellText(cellId, pen, effects) + '</td>';
    html += '</tr>';
  }
  return html + '</tbody></table></div>';
}

function updateDamageTable() {
  if (!_damageTableDirty && _damageTableCache) return;
  _damageTableDirty = false;
  const box = getEl('damage-tables');
  if (!box) return;
  const pen = getCurrentPenetration();
  const worldSelect = getEl('sel_dungeon_world');
  const effects = readCombatEffects((id) => reg.get(id), worldSelect ? worldSelect.value : '');

  let html = pen ? _penetrationBarHtml(pen) : '';
  const gem = reg.get('0_J91');
  // Any value counts, the empty text too; only an absent cell shows no box.
  if (gem !== undefined && gem !== null) {
    html += '<div class="gem-status"><span class="gem-check">✔</span> <b>' + escapeHtml(gem) + '</b></div>';
  }
  for (const section of DAMAGE_TABLE_SECTIONS) html += _damageSectionHtml(section, pen, effects);
  // Most redraws leave the damage unchanged; parsing the same markup again would only cost time.
  if (html !== _damageTableCache || !box.firstChild) box.innerHTML = html;
  _damageTableCache = html;
}
