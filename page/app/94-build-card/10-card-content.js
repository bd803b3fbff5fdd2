// What a build card shows, read from the live build as the panels show it: the six slots (item
// with its tier, enchantment), the ring, the spirit, the target, the focus card, the three
// strongest skills, the calculator's version and the build code.

var CARD_NOTHING = '—';
var CARD_SKILL_COUNT = 3;

// The text a select shows for its value, or CARD_NOTHING.
function _cardShownText(controlId) {
  const el = getEl(controlId);
  if (!el || el.tagName !== 'SELECT' || el.selectedIndex < 0 || el.value === '') return CARD_NOTHING;
  return el.options[el.selectedIndex].textContent.trim() || CARD_NOTHING;
}

function _cardJoined(controlIds) {
  const shown = controlIds.map(_cardShownText).filter((text) => text !== CARD_NOTHING);
  return shown.length ? shown.join(' · ') : CARD_NOTHING;
}

// The skills of the live build with the most damage, as the damage tab counts it.
function _cardStrongestSkills(evaluated) {
  const effects = readCombatEffects((id) => evaluated.get(id), currentSelectValue('sel_dungeon_world'));
  return optimiserSkillRows()
    .map((row) => {
      const value = evaluated.get(row.cell);
      return { label: row.label, value: typeof value === 'number' ? applyCombatEffects(value, effects, row.cell) : 0 };
    })
    .filter((skill) => skill.value > 0)
    .sort((a, b) => b.value - a.value)
    .slice(0, CARD_SKILL_COUNT);
}

function buildCardContent() {
  const evaluated = evaluateLiveBuild();
  const focus = currentFocusKey();
  const dungeon = _cardJoined(['sel_dungeon_world', 'sel_dungeon_name']);
  return {
    slots: EQUIP_SLOTS.map((slot) => {
      const item = cellValueText(reg.get(slot.itemCell));
      const tier = item ? getEquipTierNum(item) : 0;
      return { slot: slot.slot, item: item || CARD_NOTHING, tier: tier >= 1 ? 'T' + tier : '', enchantment: _cardShownText(slot.attrSel) };
    }),
    ring: _cardJoined(['sel_H10', 'sel_H11', 'sel_I10']),
    spirit: _cardJoined(['sel_E7', 'sel_E8']),
    target: _cardJoined(['sel_E2', 'sel_F2', 'sel_G2']) + (dungeon === CARD_NOTHING ? '' : ' @ ' + dungeon),
    focus: { caption: focusCaption(focus), value: formatGroupedInteger(roundHalfUp(focusValue(evaluated, focus) * focusDefinition(focus).scale)) },
    skills: _cardStrongestSkills(evaluated).map((skill) => ({ label: skill.label, value: formatGroupedInteger(roundHalfUp(skill.value)) })),
    version: APP_VERSION,
    code: buildCode(),
  };
}
