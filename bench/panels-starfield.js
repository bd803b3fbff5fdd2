// Floating-panel and starfield benchmark in headless Chromium: median script time of one starfield
// frame (goal ≤ 1 ms) and of opening the panel of the basic tab's longest select (goal ≤ 10 ms).
// Prints figures; checks that each measured run did its work (150 stars drawn, every tile built).
// Frames are run back to back on the page's own callback: script time only, not the painting.
'use strict';
const { median } = require('./stats');
const { launchBrowser, openCalculator } = require('../tests/helpers/browser');

const FRAMES = 600; // 10 s of frames at 60 Hz: two or three shooting stars among them
const OPENS = 60;

// Before the page's scripts: keep the starfield's frame callback so the benchmark can run frames
// back to back (a software-rendered headless window paints only a few frames a second).
function captureStarfieldFrame() {
  localStorage.clear();
  window.__starfieldFrame = null;
  window.__holdFrames = false;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => {
    if (cb.name !== 'drawStarfieldFrame') return raf(cb);
    window.__starfieldFrame = cb;
    return window.__holdFrames ? 0 : raf(cb);
  };
}

async function benchStarfield(context) {
  const page = await openCalculator(context, { init: captureStarfieldFrame });
  try {
    await page.waitForFunction(() => window.__starfieldFrame !== null);
    return await page.evaluate((runs) => {
      window.__holdFrames = true; // the frames run here request no more real ones
      let arcs = 0;
      const proto = CanvasRenderingContext2D.prototype;
      const arc = proto.arc;
      proto.arc = function (...args) {
        arcs++;
        return arc.apply(this, args);
      };
      const frame = window.__starfieldFrame;
      const times = [];
      let t = performance.now();
      for (let i = 0; i < runs; i++) {
        arcs = 0;
        t += 16.7; // frame time stamps as at 60 Hz, so shooting stars come and go as on screen
        const start = performance.now();
        frame(t);
        times.push(performance.now() - start);
        if (arcs < 150) throw new Error('a frame drew ' + arcs + ' circles');
      }
      proto.arc = arc;
      times.sort((a, b) => a - b);
      return { median: times[Math.floor(times.length / 2)], p90: times[Math.floor(times.length * 0.9)], frames: runs };
    }, FRAMES);
  } finally {
    await page.close();
  }
}

async function benchPanel(context) {
  const page = await openCalculator(context, { init: () => localStorage.clear() });
  try {
    return await page.evaluate((runs) => {
      const selects = Array.from(document.querySelectorAll('select[data-cs]'));
      const longest = selects.reduce((a, b) => (b.options.length > a.options.length ? b : a));
      const btn = longest.previousElementSibling;
      const times = [];
      for (let i = 0; i < runs; i++) {
        const start = performance.now();
        openCsPanel(longest, btn);
        document.getElementById('cs-panel').getBoundingClientRect(); // include the layout of the tiles
        times.push(performance.now() - start);
        if (_csPanel.querySelectorAll('.cs-opt').length !== longest.options.length) throw new Error('tiles missing');
        closeCsPanel();
      }
      times.sort((a, b) => a - b);
      return { select: longest.id, options: longest.options.length, median: times[Math.floor(times.length / 2)] };
    }, OPENS);
  } finally {
    await page.close();
  }
}

async function main() {
  const browser = await launchBrowser();
  try {
    const frame = await benchStarfield(browser.context);
    const panel = await benchPanel(browser.context);
    const mark = (value, goal) => (value <= goal ? 'within goal' : 'OVER GOAL');
    console.log(`starfield frame: median ${frame.median.toFixed(3)} ms, p90 ${frame.p90.toFixed(3)} ms over ${frame.frames} frames (goal ≤ 1 ms, ${mark(frame.median, 1)})`);
    console.log(`panel open: median ${panel.median.toFixed(3)} ms for ${panel.select} with ${panel.options} options over ${OPENS} opens (goal ≤ 10 ms, ${mark(panel.median, 10)})`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
