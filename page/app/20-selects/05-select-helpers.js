// Small helpers over the page's selects: reading one's value, and rebuilding an option list in one
// step (a fragment inserted once) for the panels whose lists change after start-up.

// The value of a select of the page, or "" when it is absent.
function currentSelectValue(id) {
  const el = typeof document !== 'undefined' ? document.getElementById(id) : null;
  return el && typeof el.value === 'string' ? el.value : '';
}

// The page's one option builder: the options of `items`, each [value, text], in one fragment.
function optionsFragment(items) {
  const frag = document.createDocumentFragment();
  for (const [value, text] of items) frag.appendChild(new Option(text, value));
  return frag;
}

// Replaces every option of `sel` with `items`, each [value, text]; the first item is chosen.
function replaceSelectOptions(sel, items) {
  if (!sel) return;
  sel.textContent = '';
  sel.appendChild(optionsFragment(items));
  sel.selectedIndex = items.length ? 0 : -1;
}

// [value, text] pairs of { value, text } option items.
function optionItemPairs(options) {
  return options.map((o) => [o.value, o.text]);
}

// A shown text cut to `limit` characters plus "..." when longer; the value keeps the whole text.
function shortenOptionText(text, limit) {
  return text.length > limit ? text.slice(0, limit) + '...' : text;
}

// True when `sel` lists an option whose value is exactly `value`.
function selectHasOption(sel, value) {
  if (!sel) return false;
  for (const opt of sel.options) if (opt.value === value) return true;
  return false;
}

// Chooses `value` in a select, first adding it as its own option (value and text alike) when the
// list does not offer it, so a stored choice is still shown.
function chooseAddingOption(sel, value) {
  if (!selectHasOption(sel, value)) sel.appendChild(optionsFragment([[value, value]]));
  sel.value = value;
}
