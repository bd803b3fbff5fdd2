// Count animation of changed card numbers and the particle burst thrown by a large change.

var COUNT_MIN_MS = 180;
var COUNT_MAX_MS = 600;
var COUNT_MS_PER_UNIT = 0.8;
var BURST_MIN_CHANGE = 0.1; // a change of 10 % or more throws particles
var BURST_PARTICLES = 8;

// Stops the element's running count, if any, leaving its text as it is.
function stopCount(el) {
  if (!_activeCounters.has(el)) return;
  cancelAnimationFrame(_activeCounters.get(el));
  _activeCounters.delete(el);
  el.classList.remove('counting-active');
}

// Counts the text from one integer to another with an exponential ease-out; the last frame sets the
// exact target, since the curve only reaches 1 − 2^−10.
function animateNumber(el, fromVal, toVal) {
  stopCount(el);
  const diff = toVal - fromVal;
  if (diff === 0) {
    el.textContent = formatGroupedInteger(toVal);
    return;
  }
  const duration = Math.min(COUNT_MAX_MS, Math.max(COUNT_MIN_MS, Math.abs(diff) * COUNT_MS_PER_UNIT));
  el.classList.add('counting-active');
  const start = performance.now();
  const step = (now) => {
    const progress = Math.min(Math.max((now - start) / duration, 0), 1);
    if (progress < 1) {
      const eased = 1 - Math.pow(2, -10 * progress);
      el.textContent = formatGroupedInteger(roundHalfUp(fromVal + diff * eased));
      _activeCounters.set(el, requestAnimationFrame(step));
    } else {
      el.textContent = formatGroupedInteger(toVal);
      el.classList.remove('counting-active');
      _activeCounters.delete(el);
    }
  };
  _activeCounters.set(el, requestAnimationFrame(step));
}

// Throws the burst at once from the sidebar card's centre; only changes of 10 % or more read the
// card's position, so the layout this may force stays rare.
function checkDamageBurst(cellId, newVal) {
  const prev = _prevStatValues[cellId];
  _prevStatValues[cellId] = newVal;
  if (prev === undefined || prev === newVal) return;
  if (typeof prev !== 'number' || typeof newVal !== 'number' || Number.isNaN(prev) || Number.isNaN(newVal)) return;
  if (prev === 0) return;
  if (Math.abs(newVal - prev) / Math.abs(prev) < BURST_MIN_CHANGE) return;
  const card = getEl('card-' + cellId);
  if (!card) return;
  const colorClass = newVal > prev ? 'gold' : 'red';
  const r = card.getBoundingClientRect();
  spawnParticles(r.left + r.width / 2, r.top + r.height / 2, BURST_PARTICLES, colorClass);
}

function spawnParticles(x, y, count, colorClass) {
  for (let i = 0; i < count; i++) {
    const p = document.createElement('div');
    p.className = 'damage-particle ' + (colorClass || 'gold');
    p.style.left = x + 'px';
    p.style.top = y + 'px';
    const angle = ((2 * Math.PI * i) / count) + (Math.random() - 0.5) * 0.5;
    const distance = 40 + Math.random() * 60;
    p.style.setProperty('--dx', Math.cos(angle) * distance + 'px');
    p.style.setProperty('--dy', Math.sin(angle) * distance + 'px');
    p.addEventListener('animationend', () => p.remove());
    document.body.appendChild(p);
  }
}
