// Readable everywhere, in both themes: every text the calculator shows (tabs, results, comparison,
// help, tour, floating panel, notices) reads at 4.5:1 against what is behind it (3:1 for large
// text), selects draw their own colours so no system theme can undo them, no text is smaller than
// 12 px, and numbers stay whole on one line even in a narrow window.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launchBrowser, openCalculator } = require('../helpers/browser');
const { STORAGE_KEY, PRESET_PREFIX } = require('../helpers/saved-build');

// A build that fills every view: a T8 sword, a blessed T8 helmet, a spirit, pets, a boss; preset 1
// differs in its weapon and effects so the comparison lists gains and losses.
const LIVE = {
  '0_G4': '骑士头', '0_H4': '断浪头盔', '0_I4': '抗性Ⅴ', '0_G8': '剑盾主', '0_H8': '断浪短剑', '0_I8': '锋利Ⅶ',
  '0_E2': '穿透4', '0_F2': '女武神', '0_G2': '武神普通攻击', '0_E7': '嫦娥', '0_E8': 12, '0_K18': '3层',
  '0_E70': '攻击类型', __selectedPets: ['小水灵', '名将虎'], __blessedSlots: ['0_H4'],
};
const PRESET = { ...LIVE, '0_H8': '传说之剑Ⅴ阶', '0_K21': '已触发', '0_H4': '' };

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(async () => { if (browser) await browser.close(); });

async function withPage({ theme, viewport }, fn) {
  const storage = { [STORAGE_KEY]: JSON.stringify(LIVE), [PRESET_PREFIX + '1']: JSON.stringify(PRESET) };
  if (theme === 'light') storage.theme = 'light';
  const page = await openCalculator(browser.context, { storage, viewport });
  try {
    await fn(page);
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
}

// Runs in the page: every visible element with text of its own inside `scope` (and every select,
// whose text lives in its options), with its contrast against the colours painted behind it and its
// font size. Colours are composited through translucent backgrounds up the ancestor chain.
function scanText(scopeSelector) {
  const parse = (s) => {
    const m = /rgba?\(([^)]+)\)/.exec(s);
    if (!m) return null;
    const p = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
    return { r: p[0], g: p[1], b: p[2], a: p.length > 3 ? p[3] : 1 };
  };
  const over = (top, below) => ({
    r: top.r * top.a + below.r * (1 - top.a), g: top.g * top.a + below.g * (1 - top.a), b: top.b * top.a + below.b * (1 - top.a), a: 1,
  });
  const channel = (v) => (v / 255 <= 0.03928 ? v / 255 / 12.92 : Math.pow((v / 255 + 0.055) / 1.055, 2.4));
  const luminance = (c) => 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  const ratio = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  const backdrop = (el) => {
    const layers = [];
    for (let e = el; e; e = e.parentElement) {
      const c = parse(getComputedStyle(e).backgroundColor);
      if (c && c.a > 0) layers.push(c);
      if (c && c.a >= 1) break;
    }
    let colour = parse(getComputedStyle(document.documentElement).backgroundColor) || { r: 255, g: 255, b: 255, a: 1 };
    if (colour.a < 1) colour = over(colour, { r: 255, g: 255, b: 255, a: 1 });
    for (let i = layers.length - 1; i >= 0; i--) colour = over(layers[i], colour);
    return colour;
  };
  const scope = document.querySelector(scopeSelector);
  const out = [];
  for (const el of scope.querySelectorAll('*')) {
    if (el.tagName === 'SCRIPT' || el.tagName === 'STYLE' || el.tagName === 'OPTION') continue;
    let text = Array.from(el.childNodes, (n) => (n.nodeType === 3 ? n.textContent : '')).join('').trim();
    if (el.tagName === 'SELECT') text = el.selectedOptions.length ? el.selectedOptions[0].text : '';
    if (!text) continue;
    if (!el.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true })) continue;
    const r = el.getBoundingClientRect();
    if (!r.width || !r.height) continue;
    const style = getComputedStyle(el);
    const bg = backdrop(el);
    const size = parseFloat(style.fontSize);
    const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
    const where = el.tagName.toLowerCase() + (el.id ? '#' + el.id : '') + (typeof el.className === 'string' && el.className ? '.' + el.className.trim().split(/\s+/).join('.') : '');
    out.push({ where, text: text.slice(0, 20), ratio: Math.round(ratio(over(parse(style.color), bg), bg) * 100) / 100, need: large ? 3 : 4.5, size });
  }
  return out;
}

// Waits until no transition or animation of the scope's elements is running (fades, slide-ins).
async function settled(page, scopeSelector) {
  await page.waitForFunction((sel) => {
    const scope = document.querySelector(sel);
    return scope && scope.getAnimations({ subtree: true }).every((a) => a.playState !== 'running' || a.animationName === 'toast-countdown');
  }, scopeSelector);
}

// The damage tab against 海拉 of 尼伯龙根, penetration bar and all.
async function showDamageTab(page) {
    await page.evaluate(() => {
      switchTab('damage');
      const world = document.getElementById('sel_dungeon_world');
      world.value = '尼伯龙根';
      world.dispatchEvent(new Event('change'));
      const dungeon = document.getElementById('sel_dungeon_name');
      dungeon.value = '海拉';
      dungeon.dispatchEvent(new Event('change'));
      onDamageClassChange('全部'); // every class's sections, not only the sword's
    });
    await page.waitForSelector('#damage-tables .pen-info-bar');
}

// The comparison of the live build with preset 1 against 海拉 of 尼伯龙根.
async function showComparison(page) {
    await page.evaluate(() => {
      switchTab('compare');
      const world = document.getElementById('cmp-sel-world');
      world.value = '尼伯龙根';
      world.dispatchEvent(new Event('change'));
      const dungeon = document.getElementById('cmp-sel-dungeon');
      dungeon.value = '海拉';
      dungeon.dispatchEvent(new Event('change'));
      document.getElementById('cmp-preset-b').value = '1';
      runCompare();
    });
    await page.waitForSelector('#compare-result .diff-positive');
}

// The calculator's views, each set up from the loaded page and scanned within one element.
const VIEWS = [
  ['basic tab with pets and a collection', 'body', async (page) => {
    await page.evaluate(() => selectCollection('初级', null, 10));
  }],
  ['damage tab with penetration and gem status', 'body', showDamageTab],
  ['compare tab before a choice', 'body', async (page) => {
    await page.evaluate(() => switchTab('compare'));
  }],
  ['compare tab with gains and losses', 'body', showComparison],
  ['collapsed sidebar with the bottom block', 'body', async (page) => {
    await page.evaluate(() => toggleSidebar());
  }],
  ['help window', '#help-overlay', async (page) => {
    await page.evaluate(() => toggleHelp());
  }],
  ['tour tooltip', '#tour-tooltip', async (page) => {
    await page.evaluate(() => startTour());
    await page.waitForSelector('#tour-tooltip');
  }],
  ['floating panel', '#cs-panel', async (page) => {
    // A click of the button (on a narrow window the expanded sidebar lies over it).
    await page.evaluate(() => document.querySelector('.cs-btn').click());
    await page.waitForSelector('#cs-panel.show');
  }],
  ['damage tab without a dungeon', 'body', async (page) => {
    await page.evaluate(() => { clearDungeon(); switchTab('damage'); });
    await page.waitForSelector('#damage-tables .pen-missing');
  }],
  ['breakdown of a damage value', '#breakdown-overlay', async (page) => {
    await showDamageTab(page);
    await page.evaluate(() => document.querySelector('#damage-tables td[data-cell="1_D1"]').click());
    await page.waitForSelector('#breakdown-overlay.show');
  }],
  ['breakdown of a compared value, both sides', '#breakdown-overlay', async (page) => {
    await showComparison(page);
    await page.evaluate(() => document.querySelector('#compare-result tr[data-cell="1_D1"]').click());
    await page.waitForSelector('#breakdown-overlay.show .bd-diff');
  }],
  ['notices', '#toast-container', async (page) => {
    await page.evaluate(() => ['info', 'success', 'warning'].forEach((type) => showToast('预设 1 已保存', type)));
    await page.waitForFunction(() => document.querySelectorAll('.toast-item.show').length === 3);
  }],
  // The chart views last: the view chosen is kept over the reload that follows each view.
  ['damage chart with its tip', 'body', async (page) => {
    await showDamageTab(page);
    await page.evaluate(() => onChartViewChange('damage', 'chart'));
    await page.waitForSelector('#damage-chart .chart-row.chosen');
    // A pointer over the second bar (in a narrow window the expanded sidebar lies over the chart).
    await page.evaluate(() => document.querySelector('#damage-chart .chart-row:nth-child(2)').dispatchEvent(new MouseEvent('mouseover', { bubbles: true })));
    await page.waitForSelector('#chart-tip:not([hidden])');
  }],
  ['compare charts with gains and losses', 'body', async (page) => {
    await showComparison(page);
    // Break armour in A, feedback in B: the physical skills lose, the ranged and magic ones gain.
    const sides = [{ ...LIVE, '0_K19': '已触发' }, { ...LIVE, '0_K20': '已触发' }];
    await page.evaluate(([prefix, a, b]) => {
      localStorage.setItem(prefix + '2', JSON.stringify(a));
      localStorage.setItem(prefix + '3', JSON.stringify(b));
      updatePresetCompareDropdowns();
      document.getElementById('cmp-preset-a').value = '2';
      document.getElementById('cmp-preset-b').value = '3';
      runCompare();
      onChartViewChange('compare', 'chart');
    }, [PRESET_PREFIX, ...sides]);
    await page.waitForSelector('#compare-chart .chart-row.up');
    await page.waitForSelector('#compare-chart .chart-row.down');
  }],
];

for (const theme of ['dark', 'light']) {
  test(`${theme} theme: every text of every view reads at 4.5:1, large text at 3:1`, () => withPage({ theme }, async (page) => {
    const failures = [];
    let scanned = 0;
    for (const [name, scope, setUp] of VIEWS) {
      await setUp(page);
      await settled(page, scope);
      const items = await page.evaluate(scanText, scope);
      scanned += items.length;
      for (const item of items) if (item.ratio < item.need) failures.push(`${name}: ${item.where} "${item.text}" ${item.ratio}:1`);
      await page.reload();
      await page.waitForFunction(() => document.body.style.opacity === '1');
    }
    assert.ok(scanned > 500, `only ${scanned} texts were scanned`);
    assert.deepStrictEqual(failures, []);
  }));
}

test('the values the issue measured: damage values and skill names in the light theme', () => withPage({ theme: 'light' }, async (page) => {
  await VIEWS[1][2](page);
  await settled(page, 'body');
  const items = await page.evaluate(scanText, '#damage-tables');
  for (const cls of ['td.damage-val', 'td.skill-name']) {
    const ratios = items.filter((i) => i.where === cls).map((i) => i.ratio);
    assert.ok(ratios.length >= 96, `${cls}: ${ratios.length} cells`);
    assert.ok(Math.min(...ratios) >= 4.5, `${cls}: ${Math.min(...ratios)}:1`);
  }
}));

test('every select draws its own colours, closed and as options, in both themes', () => withPage({}, async (page) => {
  for (const theme of ['dark', 'light']) {
    const selects = await page.evaluate((t) => {
      document.documentElement.setAttribute('data-theme', t);
      const probe = document.createElement('div');
      const resolve = (v) => {
        probe.style.color = `var(${v})`;
        document.body.appendChild(probe);
        const c = getComputedStyle(probe).color;
        probe.remove();
        return c;
      };
      const bg2 = resolve('--bg2');
      const text = resolve('--text');
      return Array.from(document.querySelectorAll('select'), (s) => {
        const st = getComputedStyle(s);
        const opt = s.options[0] ? getComputedStyle(s.options[0]) : null;
        return {
          id: s.id,
          appearance: st.appearance,
          textIsThemed: st.color === text,
          optionOk: !opt || (opt.backgroundColor === bg2 && opt.color === text),
        };
      }).filter((s) => s.appearance !== 'none' || !s.textIsThemed || !s.optionOk);
    }, theme);
    assert.deepStrictEqual(selects, [], theme);
  }
}));

const WIDTHS = [1120, 700, 420];
test('no text anywhere is smaller than 12 px, at every window width', async () => {
  for (const width of WIDTHS) {
    await withPage({ viewport: { width, height: 770 } }, async (page) => {
      const small = [];
      for (const [name, scope, setUp] of VIEWS) {
        await setUp(page);
        await settled(page, scope);
        for (const item of await page.evaluate(scanText, scope)) if (item.size < 12) small.push(`${width}px ${name}: ${item.where} "${item.text}" ${item.size}px`);
        await page.reload();
        await page.waitForFunction(() => document.body.style.opacity === '1');
      }
      assert.deepStrictEqual([...new Set(small)], []);
    });
  }
});

// Number texts of every view: result cards, damage values, penetration, the comparison's values, the charts' values.
const NUMBER_SELECTORS = '.stat-card .value, #damage-tables td.damage-val, .pen-rate, .cmp-pen, #compare-result td + td, .chart-value, .chart-diff';

// Runs in the page: the number texts that are not kept whole, and how many were looked at. A text is
// broken when its characters stand on more than one line; every one must also refuse to wrap, since
// where a line may break differs between web engines (the launcher's broke "+17.9%" after the dot).
function brokenNumbers(selectors) {
  // The lines the element's characters stand on; a control beside the number (a damage value's
  // 📌 pin, drawn by its style) is no character of it.
  const lines = (el) => {
    const tops = new Set();
    const texts = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const rect of range.getClientRects()) tops.add(Math.round(rect.top));
    }
    return tops.size;
  };
  const els = Array.from(document.querySelectorAll(selectors)).filter((el) => el.textContent.trim() && el.getClientRects().length);
  const out = els.filter((el) => lines(el) > 1 || getComputedStyle(el).whiteSpace !== 'nowrap').map((el) => el.textContent);
  return { checked: els.length, out };
}

test('numbers stay whole on one line in a narrow window, even in a squeezed card', () => withPage({ viewport: { width: 420, height: 770 } }, async (page) => {
  let checked = 0;
  for (const view of [VIEWS[1], VIEWS[3], ...VIEWS.slice(-2)]) {
    await view[2](page);
    await settled(page, 'body');
    // Cards narrower than their numbers: the numbers overflow rather than break.
    await page.evaluate(() => document.querySelectorAll('.stat-card').forEach((c) => { c.style.width = '48px'; }));
    const result = await page.evaluate(brokenNumbers, NUMBER_SELECTORS);
    assert.deepStrictEqual(result.out, [], view[0]);
    checked += result.checked;
    await page.reload();
    await page.waitForFunction(() => document.body.style.opacity === '1');
  }
  assert.ok(checked > 150, `${checked} numbers`);
}));

// The 📌 pin was a 10 px grey icon shown only on hover: now every card shows it without a pointer
// near, big enough to hit, and clear of the card's number.
test('every card shows its pin without hovering, at least 18 px and clear of the value', () => withPage({}, async (page) => {
  await page.mouse.move(0, 0);
  const pins = await page.evaluate(() => Array.from(document.querySelectorAll('#sidebar .stat-card'), (card) => {
    const pin = card.querySelector('.focus-pin');
    if (!pin) return null;
    const r = pin.getBoundingClientRect();
    const value = card.querySelector('[id^="val-"]');
    const v = value ? value.getBoundingClientRect() : null;
    return {
      id: card.id,
      opacity: Number(getComputedStyle(pin).opacity),
      size: Math.min(r.width, r.height),
      overlaps: Boolean(v) && v.right > r.left && v.left < r.right && v.bottom > r.top && v.top < r.bottom,
    };
  }).filter(Boolean));
  assert.ok(pins.length > 10, 'the cards carry pins');
  for (const pin of pins) {
    assert.ok(pin.opacity >= 0.4 && pin.size >= 18 && !pin.overlaps, JSON.stringify(pin));
  }
}));
