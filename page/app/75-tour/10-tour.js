// The guided tour: each step dims the page, frames one region with a gold spotlight and explains it
// in a tooltip. It only shows; it changes no input and no saved data. One set of tour elements at a
// time: a new display first removes the old one, and a newer start or step drops a waiting one.

const TOUR_START_DELAY_MS = 250; // lets the basic tab slide in first
const TOUR_RETRY_MS = 300; // a hidden region is looked for again after this
const TOUR_SCROLL_MS = 400; // time for the smooth scroll before the region is measured
const TOUR_MAX_FAILED_LOOKS = 5; // a step still hidden after this many looks is skipped
const TOUR_TOOLTIP_ROOM = 200; // height kept free for the tooltip below or above the region
const TOUR_TOOLTIP_WIDTH = 380; // the tooltip's widest; its left edge stays this far from the right
const TOUR_ELEMENT_IDS = ['tour-overlay', 'tour-spotlight', 'tour-tooltip'];

let _tourTimer = null; // the one waiting delay (start, retry or scroll), if any
let _tourShown = null; // { region, spot, tip } of the step on screen, or null
let _tourFocusHold = null; // keeps the keyboard in the tooltip from the start to the end of a tour

function _tourWait(fn, ms) {
  _tourCancelWait();
  _tourTimer = setTimeout(() => {
    _tourTimer = null;
    fn();
  }, ms);
}

function _tourCancelWait() {
  if (_tourTimer !== null) clearTimeout(_tourTimer);
  _tourTimer = null;
}

// A tour is running from its start request until it ends, the waits between steps included.
function isTourRunning() {
  return _tourIdx >= 0 || _tourTimer !== null;
}

function startTour() {
  // The focus comes back to where it was before the first start, not to a tooltip of this tour.
  if (!_tourFocusHold) _tourFocusHold = holdFocus(() => document.getElementById('tour-tooltip'));
  switchTab('basic');
  _tourWait(() => {
    _tourIdx = 0;
    showTourStep();
  }, TOUR_START_DELAY_MS);
}

// A region counts as hidden when it has no height, or when it sits in a tab panel that is not shown
// (hidden panels keep their size but are invisible), so the tour brings its tab forward first.
function _tourRegionHidden(el) {
  if (el.getBoundingClientRect().height === 0) return true;
  const panel = el.closest('.tab-content');
  return Boolean(panel) && !panel.classList.contains('active');
}

function showTourStep() {
  _tourCancelWait();
  closeTour();
  if (_tourIdx < 0 || _tourIdx >= _tourSteps.length) return;
  const step = _tourSteps[_tourIdx];
  const el = document.querySelector(step.target);
  if (!el) {
    nextTour();
    return;
  }
  if (_tourRegionHidden(el)) {
    if (step.failedLooks > TOUR_MAX_FAILED_LOOKS) {
      nextTour();
      return;
    }
    step.failedLooks++;
    const panel = el.closest('.tab-content');
    if (panel && !panel.classList.contains('active')) switchTab(panel.id.replace(/^tab-/, ''));
    _tourWait(showTourStep, TOUR_RETRY_MS);
    return;
  }
  step.failedLooks = 0;
  if (!el.classList.contains('tab-content')) el.scrollIntoView({ behavior: 'smooth', block: 'nearest', inline: 'nearest' });
  _tourWait(() => _tourDraw(step, el), TOUR_SCROLL_MS);
}

// Tooltip position for a region's rectangle: below it, or above it when there is no room below;
// never past the window's left edge or closer than the tooltip's width to its right edge.
function _tourTooltipPosition(rect, winWidth, winHeight) {
  let top = rect.bottom + 16;
  if (top + TOUR_TOOLTIP_ROOM > winHeight) top = Math.max(12, rect.top - TOUR_TOOLTIP_ROOM);
  const left = Math.max(12, Math.min(rect.left, winWidth - TOUR_TOOLTIP_WIDTH));
  return { top, left };
}

function _tourElement(tag, id, className, text) {
  const el = document.createElement(tag);
  if (id) el.id = id;
  if (className) el.className = className;
  if (text !== undefined) el.textContent = text;
  return el;
}

function _tourButton(label, className, action) {
  const btn = _tourElement('button', null, className, label);
  btn.type = 'button';
  btn.addEventListener('click', action);
  return btn;
}

// Frames the region: the spotlight 4 px outside it on every side, the tooltip below or above it.
function _tourPlace(region, spot, tip) {
  const rect = region.getBoundingClientRect();
  spot.style.top = rect.top - 4 + 'px';
  spot.style.left = rect.left - 4 + 'px';
  spot.style.width = rect.width + 8 + 'px';
  spot.style.height = rect.height + 8 + 'px';
  const pos = _tourTooltipPosition(rect, window.innerWidth, window.innerHeight);
  tip.style.top = pos.top + 'px';
  tip.style.left = pos.left + 'px';
}

// The spotlight and tooltip are fixed to the window, so they follow the region when the page scrolls
// (a smooth scroll still running after the wait, the mouse wheel) or the window is resized.
function _tourFollowRegion() {
  if (_tourShown) _tourPlace(_tourShown.region, _tourShown.spot, _tourShown.tip);
}

function _tourDraw(step, el) {
  closeTour();

  // The overlay catches clicks so the page's controls cannot be used behind the tour.
  const overlay = _tourElement('div', 'tour-overlay', 'tour-overlay');
  const spot = _tourElement('div', 'tour-spotlight', 'tour-spotlight');
  spot.addEventListener('click', nextTour);
  const tip = _tourElement('div', 'tour-tooltip', 'tour-tooltip');
  tip.setAttribute('role', 'dialog');
  tip.setAttribute('aria-label', step.title);
  _tourPlace(el, spot, tip);
  tip.appendChild(_tourElement('h4', null, null, step.title));
  tip.appendChild(_tourElement('p', null, null, step.text));
  const row = _tourElement('div', null, 'tour-actions');
  row.appendChild(_tourElement('span', null, 'tour-counter', _tourIdx + 1 + '/' + _tourSteps.length));
  if (_tourIdx > 0) row.appendChild(_tourButton('上一步', 'tour-prev', prevTour));
  row.appendChild(_tourButton('跳过', 'tour-skip', endTour));
  const isLast = _tourIdx === _tourSteps.length - 1;
  row.appendChild(_tourButton(isLast ? '完成' : '下一步', 'tour-next', nextTour));
  tip.appendChild(row);

  document.body.appendChild(overlay);
  document.body.appendChild(spot);
  document.body.appendChild(tip);
  _tourShown = { region: el, spot, tip };
  // The keyboard starts on "下一步" (or "完成"), so Enter goes on at once.
  tip.querySelector('.tour-next').focus({ preventScroll: true });
}

function nextTour() {
  _tourIdx++;
  if (_tourIdx >= _tourSteps.length) endTour();
  else showTourStep();
}

function prevTour() {
  if (_tourIdx <= 0) return;
  _tourIdx--;
  showTourStep();
}

function endTour() {
  _tourCancelWait();
  closeTour();
  _tourIdx = -1;
  if (_tourFocusHold) {
    const hold = _tourFocusHold;
    _tourFocusHold = null;
    releaseFocus(hold);
  }
}

function closeTour() {
  _tourShown = null;
  for (const id of TOUR_ELEMENT_IDS) {
    document.querySelectorAll('#' + id).forEach((el) => el.remove());
  }
}

window.addEventListener('scroll', _tourFollowRegion, { passive: true });
window.addEventListener('resize', _tourFollowRegion);
