// One arrow-key group: a list of items of which one is the Tab stop (the charts' bars, the numbers
// that open a breakdown). Arrows move to the next or previous item, Home and End to the first and
// last, Enter and Space activate the item; Ctrl, Alt and Meta leave the key to others.

var ROVING_MOVES = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 };

// The item an arrow, Home or End key moves to from `el` among `items`, or null to stay.
function rovingMoveTarget(items, el, key) {
  if (key === 'Home') return items[0] || null;
  if (key === 'End') return items[items.length - 1] || null;
  const step = ROVING_MOVES[key];
  return step ? items[items.indexOf(el) + step] || null : null;
}

// Handles a key pressed on the item `el` of a group: `group.items()` lists the items in order,
// `group.makeTabStop(item)` makes an item the stop, `group.activate(item)` acts on it.
function onRovingKey(e, el, group) {
  if (e.ctrlKey || e.altKey || e.metaKey) return;
  if (e.key === 'Enter' || e.key === ' ') {
    e.preventDefault();
    group.activate(el);
    return;
  }
  const next = rovingMoveTarget(group.items(), el, e.key);
  if (!next) return;
  e.preventDefault();
  group.makeTabStop(next);
  next.focus();
}
