// What each saved cell of a build can hold and which blessings a record may list: plain
// data the page derives from its binding tables and hands over once (defineSavedCellRules), so a
// record read on the page or in a model worker keeps only values the calculator's controls show.
//
// The rules (JSON-safe, so a worker gets them in its source):
//   cells      [cell id, rule] pairs in record order; a key without a rule is not part of a build
//   blessings  the item cells that have a blessing switch
// A cell rule is one of:
//   { choices: [values] }   one of the values its control's lists offer, as the cell holds them
//                           (numeric texts as numbers, 灵咒 levels absolute); a value spelled as the
//                           text of a choice (the text "30" for 30) reads as that choice
//   { choices, within: { cell, lists: { value of cell: [values] } } }
//                           when the record holds `cell`, only the list of its value (a boss of the
//                           record's attack level), otherwise any of `choices`
//   { number: [min, max] }  a number input: a finite number in that range
//   { text: maxLength }     any text up to that length (the item selects show a stored item that
//                           the catalogue no longer lists as an option of its own)
//   { derived: true }       a formula's result: a finite number or a text up to
//                           STATE_TEXT_MAX_LENGTH; the next evaluation replaces it anyway
//   { fixed: value }        a cell no control writes: only the workbook's own value (null: nothing)
// No rule takes "" or 0: a record leaves those out, they read as nothing chosen.

// Longest text a derived cell may carry; game texts (items, skills, names) stay far below it.
var STATE_TEXT_MAX_LENGTH = 50;

let _savedCellRules = null; // the compiled rules, once the page has handed them over
let _savedCellRulesSource = null; // the rules, or a function giving them, until first compiled
const _NO_CHOICES = new Map();

// Choice values by their text, the first value of each text winning.
function _choiceIndex(values) {
  const index = new Map();
  for (const value of values) if (!index.has(String(value))) index.set(String(value), value);
  return index;
}

function _compileCellRule(rule) {
  const compiled = { ...rule };
  if (Array.isArray(rule.choices)) compiled.index = _choiceIndex(rule.choices);
  if (rule.within) {
    compiled.withinCell = rule.within.cell;
    compiled.withinIndex = new Map(Object.keys(rule.within.lists).map((key) => [key, _choiceIndex(rule.within.lists[key])]));
  }
  return compiled;
}

// `rules`: the rules, or a function giving them when a record is first read (the page derives them
// from its option lists, which takes a few milliseconds it need not spend while loading).
function defineSavedCellRules(rules) {
  _savedCellRulesSource = rules;
  _savedCellRules = null;
}

function _rules() {
  if (_savedCellRules) return _savedCellRules;
  if (!_savedCellRulesSource) throw new Error('the saved cells are not defined yet (defineSavedCellRules)');
  const rules = typeof _savedCellRulesSource === 'function' ? _savedCellRulesSource() : _savedCellRulesSource;
  const cells = new Map();
  for (const [id, rule] of rules.cells) cells.set(id, _compileCellRule(rule));
  _savedCellRules = { cells, blessings: new Set(rules.blessings) };
  return _savedCellRules;
}

// The saved cells in record order.
function savedCellIds() {
  return Array.from(_rules().cells.keys());
}

// A value a record can carry at all: a non-empty text or a finite number other than 0.
function _isRecordValue(value) {
  if (typeof value === 'string') return value !== '';
  return typeof value === 'number' && Number.isFinite(value) && value !== 0;
}

// The value a cell holds for `value` under its rule (the choice it names), or undefined when its
// control cannot hold it. `accepted`: the cells of the record accepted so far (id → value).
function _ruleValue(rule, value, accepted) {
  if (!_isRecordValue(value)) return undefined;
  if (rule.index) {
    let index = rule.index;
    if (rule.withinCell && accepted.has(rule.withinCell)) {
      index = rule.withinIndex.get(String(accepted.get(rule.withinCell))) || _NO_CHOICES;
    }
    return index.get(String(value));
  }
  if (rule.number) {
    const [min, max] = rule.number;
    return typeof value === 'number' && value >= min && value <= max ? value : undefined;
  }
  if (rule.text !== undefined) return typeof value === 'string' && value.length <= rule.text ? value : undefined;
  if (rule.derived) return typeof value === 'number' || value.length <= STATE_TEXT_MAX_LENGTH ? value : undefined;
  return value === rule.fixed ? value : undefined;
}

// The saved cells a record holds as their controls can hold them: id → value, in record order.
// `valueOf(id)`: the record's value of a cell (undefined when it has none).
function acceptedSavedCells(valueOf) {
  const accepted = new Map();
  for (const [id, rule] of _rules().cells) {
    const value = _ruleValue(rule, valueOf(id), accepted);
    if (value !== undefined) accepted.set(id, value);
  }
  return accepted;
}

// A pet name a record keeps although the compendium does not know it (a file written with a newer
// compendium keeps its pets through a round trip): any text a selection object can hold as a plain
// name, so not one that every object already answers to ("__proto__", "constructor", …). Such a
// name ticks no box and adds no bonus; the bonus totals only look up the compendium's own pets.
function _isKeptPetName(name) {
  return name !== '' && name.length <= STATE_TEXT_MAX_LENGTH && !(name in Object.prototype);
}

// A record's pet list ("__selectedPets") or blessing list ("__blessedSlots") as the page can hold
// it, in its order, each name once: every pet name a selection can hold (known or not), and only
// the blessed item cells that have a blessing switch; null when the value is not a list of texts.
function acceptedSelectionList(key, value) {
  if (!Array.isArray(value) || !value.every((item) => typeof item === 'string')) return null;
  const kept = key === '__selectedPets' ? _isKeptPetName : (name) => _rules().blessings.has(name);
  return Array.from(new Set(value.filter(kept)));
}
