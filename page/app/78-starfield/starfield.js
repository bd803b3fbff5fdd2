// Starfield behind the page in the dark theme: 150 drifting, twinkling stars with a slight parallax
// on page scrolling and now and then a shooting star. The sky moves for a while after it comes into
// view (start-up, a switch to dark, the window shown again, the stars turned on) and then holds
// still: an idle page draws nothing, and a scroll or a resize draws one still frame. With reduced
// motion, or drawn in software, it is only ever still. It is shown while the theme is dark, the page visible and the
// player has not turned the stars off; otherwise the frame request is cancelled and the canvas
// cleared. It sets itself up at the page's first rendering after the document is parsed: the
// window size is then read from a laid-out page instead of forcing a layout of one still being
// built, and no star is drawn while start-up keeps the page transparent.

var STARFIELD_STORAGE_KEY = 'starfield'; // "off" while the player has turned the stars off
var _starfieldRule = null; // set by the starfield: applies whether it is shown now

function starfieldEnabled() {
  return readPreference(STARFIELD_STORAGE_KEY) !== 'off';
}

// The footer's switch tells whether the stars are on.
function syncStarfieldToggle() {
  const button = getEl('starfield-toggle');
  if (!button) return;
  const on = starfieldEnabled();
  button.setAttribute('aria-pressed', String(on));
  button.textContent = on ? '✨ 星空：开' : '✨ 星空：关';
  button.title = on ? '关闭黑夜模式的星空背景' : '打开黑夜模式的星空背景';
}

function toggleStarfield() {
  writePreference(STARFIELD_STORAGE_KEY, starfieldEnabled() ? 'off' : null);
  syncStarfieldToggle();
  if (_starfieldRule) _starfieldRule();
}

(function initStarfield() {
  const canvas = document.getElementById('starfield');
  if (!canvas) return;
  const ctx = canvas.getContext('2d');
  if (!ctx) return;

  const STAR_COUNT = 150;
  const SHOOTING_INTERVAL = 4000; // ms, least time between two new shooting stars
  const SHOOTING_LIMIT = 2; // shooting stars on screen at once
  const PARALLAX = 0.05; // the stars move up by this share of the page's vertical scroll
  const FULL_TURN = 6.28; // arc end of a star's circle
  const GOLD = '240,192,64';
  const AWAKE_MS = 12000; // long enough for two shooting stars, short enough that idle costs nothing

  let W = 0;
  let H = 0;
  const stars = [];
  const shootingStars = [];
  let lastShootTime = 0;
  let isActive = false;
  let frameId = null;
  let settleAt = null; // frame time after which the sky holds still; null: set by the next frame
  let lastFrameTime = 0;
  let stillFrameId = null;
  let shown = false; // the stars are on the canvas (moving or still)
  let isSetUp = false;
  let scrollOffset = 0;

  const between = (lo, hi) => lo + Math.random() * (hi - lo);

  // The drawing buffer matches the window in CSS pixels; setting it also clears the canvas.
  function resize() {
    W = window.innerWidth;
    H = window.innerHeight;
    canvas.width = W;
    canvas.height = H;
  }

  function makeStar() {
    return {
      x: between(0, W),
      y: between(0, H),
      r: between(0.4, 1.8),
      baseAlpha: between(0.3, 0.9),
      twinkleSpeed: between(0.005, 0.025),
      twinkleOffset: between(0, 6.28),
      vx: between(-0.03, 0.03),
      vy: between(-0.05, 0.05),
    };
  }

  function makeShootingStar() {
    return {
      x: between(0, 0.7 * W),
      y: between(0, 0.3 * H),
      vx: between(6, 12),
      vy: between(1, 4),
      len: between(60, 140),
      alpha: 1,
      decay: between(0.01, 0.02),
    };
  }

  function fillCircle(x, y, r, alpha) {
    ctx.beginPath();
    ctx.arc(x, y, r, 0, FULL_TURN);
    ctx.fillStyle = 'rgba(255,255,255,' + alpha.toFixed(3) + ')';
    ctx.fill();
  }

  function drift(s) {
    s.x += s.vx;
    s.y += s.vy;
    if (s.x < 0) s.x = W;
    else if (s.x > W) s.x = 0;
    if (s.y < 0) s.y = H;
    else if (s.y > H) s.y = 0;
  }

  // `moving`: the stars drift on; a still frame draws them where they are.
  function drawStars(t, moving) {
    // Shifted up by the parallax; a star pushed past the top is drawn again at the bottom.
    const shift = H > 0 ? (scrollOffset * PARALLAX) % H : 0;
    for (const s of stars) {
      if (moving) drift(s);
      const twinkle = Math.sin(t * s.twinkleSpeed + s.twinkleOffset);
      const alpha = s.baseAlpha * (0.6 + 0.4 * twinkle);
      let y = s.y - shift;
      if (y < 0) y += H;
      fillCircle(s.x, y, s.r, alpha);
      if (s.r > 1.2) fillCircle(s.x, y, s.r * 3, alpha * 0.1);
    }
  }

  function drawShootingStars() {
    for (let i = shootingStars.length - 1; i >= 0; i--) {
      const s = shootingStars[i];
      s.x += s.vx;
      s.y += s.vy;
      s.alpha -= s.decay;
      if (s.alpha <= 0 || s.x > W + 200 || s.y > H + 200) {
        shootingStars.splice(i, 1);
        continue;
      }
      const tailX = s.x - (s.vx * s.len) / 10;
      const tailY = s.y - (s.vy * s.len) / 10;
      const grad = ctx.createLinearGradient(s.x, s.y, tailX, tailY);
      grad.addColorStop(0, 'rgba(255,255,255,' + s.alpha * 0.9 + ')');
      grad.addColorStop(0.3, 'rgba(' + GOLD + ',' + s.alpha * 0.5 + ')');
      grad.addColorStop(1, 'rgba(' + GOLD + ',0)');
      ctx.beginPath();
      ctx.moveTo(s.x, s.y);
      ctx.lineTo(tailX, tailY);
      ctx.strokeStyle = grad;
      ctx.lineWidth = 1.5;
      ctx.stroke();
    }
  }

  function drawStarfieldFrame(t) {
    frameId = null;
    lastFrameTime = t;
    if (settleAt === null) settleAt = t + AWAKE_MS;
    ctx.clearRect(0, 0, W, H);
    drawStars(t, true);
    if (t - lastShootTime > SHOOTING_INTERVAL && shootingStars.length < SHOOTING_LIMIT) {
      shootingStars.push(makeShootingStar());
      lastShootTime = t;
    }
    drawShootingStars();
    if (isActive && t < settleAt) frameId = requestAnimationFrame(drawStarfieldFrame);
    else isActive = false; // settled: the last frame stays on the canvas
  }

  // The sky as it stands, shooting stars left out: after a scroll, a resize or with reduced motion.
  function drawStillStarfield() {
    stillFrameId = null;
    if (isActive) return; // the moving sky draws the next frame anyway
    ctx.clearRect(0, 0, W, H);
    drawStars(lastFrameTime, false);
  }

  function requestStillFrame() {
    if (stillFrameId === null && !isActive) stillFrameId = requestAnimationFrame(drawStillStarfield);
  }

  // Reduced motion, or a page drawn in software (the launcher without a GPU, where every frame of
  // the full-window canvas costs a redraw of the whole view): the sky is only ever drawn still.
  function stillSkyOnly() {
    if (document.documentElement.getAttribute('data-render') === 'software') return true;
    return Boolean(window.matchMedia) && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  }

  // Wakes the sky: it moves again for AWAKE_MS, or with reduced motion is drawn still once.
  function start() {
    if (!isSetUp) return;
    if (stillSkyOnly()) {
      requestStillFrame();
      return;
    }
    settleAt = null;
    if (isActive) return;
    isActive = true;
    frameId = requestAnimationFrame(drawStarfieldFrame);
  }

  // Stars keep their places and continue from there at the next start.
  function stop() {
    isActive = false;
    if (frameId !== null) cancelAnimationFrame(frameId);
    if (stillFrameId !== null) cancelAnimationFrame(stillFrameId);
    frameId = null;
    stillFrameId = null;
    shown = false;
    ctx.clearRect(0, 0, W, H);
  }

  function shouldShow() {
    const theme = document.documentElement.getAttribute('data-theme');
    return !document.hidden && (theme === null || theme === 'dark') && starfieldEnabled();
  }

  // Dark (or no theme attribute), visible and turned on: shown, and woken when it was not shown
  // before; light, hidden or turned off: stopped.
  function applyThemeRule() {
    if (!shouldShow()) {
      stop();
      return;
    }
    if (shown) return;
    shown = true;
    start();
  }

  function onResize() {
    resize();
    if (shown) requestStillFrame();
  }

  function onScroll() {
    scrollOffset = window.scrollY;
    if (shown && !stillSkyOnly()) requestStillFrame();
  }

  // The canvas may have been styled before the saved theme was restored; the theme the page opens
  // with is shown at once, and only later switches ease the canvas in or out.
  function settleOpeningOpacity() {
    canvas.style.transition = 'none';
    void getComputedStyle(canvas).opacity;
    canvas.style.transition = '';
  }

  function setUp() {
    if (isSetUp) return;
    isSetUp = true;
    settleOpeningOpacity();
    resize();
    scrollOffset = window.scrollY || 0;
    for (let i = 0; i < STAR_COUNT; i++) stars.push(makeStar());
    shootingStars.length = 0;
    applyThemeRule();
    window.addEventListener('resize', onResize);
  }

  // A resize observer reports the canvas in the rendering steps of a frame, after layout; the first
  // report comes with the first frame that follows the start-up handler.
  function setUpAtFirstRendering() {
    if (typeof ResizeObserver !== 'function') {
      requestAnimationFrame(setUp);
      return;
    }
    const firstReport = new ResizeObserver(() => {
      firstReport.disconnect();
      setUp();
    });
    firstReport.observe(canvas);
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUpAtFirstRendering);
  else setUpAtFirstRendering();

  _starfieldRule = applyThemeRule;
  new MutationObserver(applyThemeRule).observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  document.addEventListener('visibilitychange', applyThemeRule);
  window.addEventListener('scroll', onScroll, { passive: true });
  document.addEventListener('DOMContentLoaded', syncStarfieldToggle);
})();
