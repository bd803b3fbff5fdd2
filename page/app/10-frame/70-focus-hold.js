// Keeps the keyboard focus inside a box that lies over the page (the help window, the tour's
// tooltip) while it is shown, and gives it back to where it was when the box goes. Tab and Shift+Tab
// cycle through the box's controls; a focus that escapes (a click behind a gap) is taken back.
// Holds stack: the newest one is in force, and releasing it lets the one below take over again.

var _focusHolds = []; // { box: () => element or null, returnTo: element or null }, newest last

var FOCUSABLE_SELECTOR = 'button, [href], input, select, textarea, [tabindex]:not([tabindex="-1"])';

function _focusableIn(box) {
  return Array.from(box.querySelectorAll(FOCUSABLE_SELECTOR)).filter((el) => !el.disabled && el.getClientRects().length > 0);
}

function _topFocusHold() {
  return _focusHolds.length ? _focusHolds[_focusHolds.length - 1] : null;
}

// Starts holding the focus inside the element that `box()` returns (it may be rebuilt, or missing
// for a moment between two tour steps). Returns the hold, to be passed to releaseFocus.
function holdFocus(box) {
  const active = document.activeElement;
  const hold = { box, returnTo: active && active !== document.body ? active : null };
  _focusHolds.push(hold);
  return hold;
}

// Ends a hold and puts the focus back where it was when the hold began, when that is still there.
function releaseFocus(hold) {
  const i = _focusHolds.indexOf(hold);
  if (i < 0) return;
  _focusHolds.splice(i, 1);
  const inside = hold.box();
  const focusWasInside = !document.activeElement || document.activeElement === document.body || (inside && inside.contains(document.activeElement));
  if (focusWasInside && hold.returnTo && hold.returnTo.isConnected) hold.returnTo.focus({ preventScroll: true });
}

function _onFocusHoldKey(e) {
  const hold = _topFocusHold();
  if (!hold || e.key !== 'Tab' || e.ctrlKey || e.altKey || e.metaKey) return;
  const box = hold.box();
  e.preventDefault(); // between two tour steps there is nothing to go to
  if (!box) return;
  const stops = _focusableIn(box);
  if (!stops.length) return;
  const at = stops.indexOf(document.activeElement);
  const next = e.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1) : at < 0 || at === stops.length - 1 ? 0 : at + 1;
  stops[next].focus();
}

function _onFocusHoldFocusIn(e) {
  const hold = _topFocusHold();
  if (!hold) return;
  const box = hold.box();
  if (!box || box.contains(e.target)) return;
  const stops = _focusableIn(box);
  (stops[0] || box).focus({ preventScroll: true });
}

document.addEventListener('keydown', _onFocusHoldKey, true);
document.addEventListener('focusin', _onFocusHoldFocusIn);
