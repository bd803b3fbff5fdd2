// Page-wide state of the calculator page and the remembered element lookup every panel uses.
// These are globals on purpose: panels, the saved-state restore and the tour read them by name.

var currentTab = 'basic'; // the visible tab: "basic", "damage" or "compare"
var _elCache = {}; // element id → element, filled by getEl on the first successful lookup
var _presetDebounce = false; // repeat lock of applyPresetDebounced (first request wins for 500 ms)
// Enchantment levels 0 to 10 as the game writes them (the catalogue's Roman numeral characters);
// level 0 is "".
var rome = [''].concat(Array.from(ROMAN_LEVEL_CHARS));

// The element with that id. A hit is remembered; a miss is not, so an element created later is found.
function getEl(id) {
  const cached = _elCache[id];
  if (cached) return cached;
  const el = document.getElementById(id);
  if (el) _elCache[id] = el;
  return el;
}
