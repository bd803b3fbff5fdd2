// The damage tab's class filter: "全部" or one of the seven classes. Until the player picks one it
// follows the class of the main-hand weapon; a pick is a preference of this computer (local storage
// key DAMAGE_CLASS_KEY), never part of a saved build, a preset or an export. The damage table shows
// the sections of the chosen class and the ring skills, which every class uses; hidden sections
// stay in the table's markup, so the table is built the same whatever the filter.

var DAMAGE_CLASS_KEY = 'damageClass';
var DAMAGE_CLASS_ALL = '全部';
var DAMAGE_CLASS_MAIN_HAND_MARK = '（主手）';

function _isDamageClassChoice(value) {
  return value === DAMAGE_CLASS_ALL || GAME_CLASSES.includes(value);
}

// The class of the weapon in the main hand, or null without one.
function mainHandClass() {
  const type = getWeaponTypeForName(reg.get('0_H8'));
  return type && Object.prototype.hasOwnProperty.call(MAIN_HAND_CLASS, type) ? MAIN_HAND_CLASS[type] : null;
}

// The player's own pick, or null when none was made (or storage cannot be read).
function pickedDamageClass() {
  const stored = readPreference(DAMAGE_CLASS_KEY);
  return _isDamageClassChoice(stored) ? stored : null;
}

// The class the damage tab shows: the player's pick, else the main hand's class, else "全部".
function damageClassFilter() {
  return pickedDamageClass() || mainHandClass() || DAMAGE_CLASS_ALL;
}

// Whether a section for `classes` is shown under the filter `choice`.
function damageSectionShown(classes, choice) {
  return choice === DAMAGE_CLASS_ALL || classes.includes(choice);
}

// The select's options: "全部" and the classes, the main hand's marked.
function _syncDamageClassSelect(select, choice) {
  const own = mainHandClass();
  const items = [DAMAGE_CLASS_ALL, ...GAME_CLASSES];
  if (select.options.length !== items.length) {
    select.textContent = '';
    for (const value of items) select.appendChild(new Option(value, value));
  }
  for (const option of select.options) {
    const text = option.value === own ? option.value + DAMAGE_CLASS_MAIN_HAND_MARK : option.value;
    if (option.text !== text) option.text = text;
  }
  if (select.value !== choice) select.value = choice;
}

// Shows the damage table's sections of the filter's class and brings the select up to date.
// Called after every build of the table and after a pick.
function showDamageClass() {
  const choice = damageClassFilter();
  const select = getEl('damage-class-filter');
  if (select) _syncDamageClassSelect(select, choice);
  const box = getEl('damage-tables');
  if (!box) return;
  for (const wrap of box.querySelectorAll('.damage-table-wrap[data-classes]')) {
    wrap.hidden = !damageSectionShown(wrap.getAttribute('data-classes').split(' '), choice);
  }
}

function onDamageClassChange(value) {
  if (!_isDamageClassChoice(value)) return;
  writePreference(DAMAGE_CLASS_KEY, value);
  showDamageClass();
  refreshDamageChart(); // the chart draws the chosen class's skills
}
