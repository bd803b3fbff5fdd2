// The page frame: markup skeleton, tabs, the results sidebar with its button and the bottom block,
// compare mode, narrow windows and the help overlay.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');
const { version: VERSION } = require('../../package.json');

const withPage = pageRunner(test);

// Waits until the sidebar's slide has ended (a loaded machine may start it late).
async function sidebarSettled(page) {
  await page.waitForFunction(() => document.getElementById('sidebar').getAnimations().length === 0 && document.getElementById('toggleBtn').getAnimations().length === 0);
}

// Which of sidebar (in view), its button and the bottom block are shown.
async function resultsLayout(page) {
  return page.evaluate(() => {
    const sidebar = document.getElementById('sidebar');
    const r = sidebar.getBoundingClientRect();
    const shown = (el) => getComputedStyle(el).display !== 'none';
    return {
      sidebarInView: shown(sidebar) && r.left < window.innerWidth - 1,
      button: shown(document.getElementById('toggleBtn')),
      bottom: shown(document.querySelector('.bottom-stats')),
      appPadding: getComputedStyle(document.getElementById('app')).paddingRight,
    };
  });
}

test('the document head and the skeleton stand in the stated order', async () => {
  await withPage({}, async (page) => {
    const doc = await page.evaluate((version) => ({
      lang: document.documentElement.lang,
      title: document.title,
      viewport: document.querySelector('meta[name=viewport]').content,
      icon: document.querySelector('link[rel=icon]').href.slice(0, 22),
      font: getComputedStyle(document.body).fontFamily,
      order: Array.from(document.body.children)
        .filter((el) => el.tagName !== 'SCRIPT')
        .map((el) => el.id || el.className || el.tagName.toLowerCase()),
      app: Array.from(document.getElementById('app').children, (el) => el.id || el.className),
      header: Array.from(document.querySelector('.header').children, (el) => el.id || el.className || el.tagName),
      tabs: Array.from(document.querySelectorAll('.tab-btn'), (b) => [b.id, b.textContent, b.classList.contains('active')]),
      legends: Array.from(document.querySelectorAll('#tab-basic legend'), (l) => l.firstChild.textContent),
      containers: ['equipment-row', 'spirit-row', 'pet-grid', 'collection-bonuses', 'pet-summary', 'buff-row', 'ring-row', 'total-tier', 'def-tier', 'damage-tables', 'dungeon-tier-badge', 'dungeon-tier-text', 'compare-result', 'basic-stats', 'range-stats', 'bt-basic', 'bt-range'].filter((id) => !document.getElementById(id)),
      footer: document.querySelector('footer').textContent.startsWith('计算器' + version),
      toggle: document.getElementById('toggleBtn').textContent,
    }), VERSION);
    assert.strictEqual(doc.lang, 'zh-CN');
    assert.strictEqual(doc.title, '砾晶计算器');
    assert.strictEqual(doc.viewport, 'width=device-width, initial-scale=1.0');
    assert.strictEqual(doc.icon, 'data:image/png;base64,');
    assert.match(doc.font, /^"Noto Sans SC", "Noto Sans CJK SC", "Microsoft YaHei", "PingFang SC", sans-serif$/);
    const order = doc.order.filter((x) => x !== 'toast-container');
    assert.deepStrictEqual(order, ['starfield', 'js-errors', 'app', 'sidebar', 'toggleBtn', 'bottom-stats', 'footer', 'help-overlay']);
    assert.deepStrictEqual(doc.app, ['header', 'preset-bar', 'tab-basic', 'tab-damage', 'tab-compare']);
    assert.deepStrictEqual(doc.header, ['tour-btn', 'help-btn', 'H1', 'tab-bar', 'cs-toggle', 'theme-toggle']);
    assert.deepStrictEqual(doc.tabs, [
      ['tour-tab-basic', '基础属性', true],
      ['tour-tab-damage', '伤害分析', false],
      ['tour-tab-compare', '预设对比', false],
    ]);
    assert.deepStrictEqual(doc.legends, ['怪物设置', '装备选择', '精灵', '跟宠图鉴', 'Buff，药水与宝石', '食物buff与戒指附魔']);
    assert.deepStrictEqual(doc.containers, []);
    assert.ok(doc.footer);
    assert.strictEqual(doc.toggle, '>');
  });
});

test('switching tabs shows one panel, marks its button and replays the slide-in also on the same tab', async () => {
  await withPage({}, async (page) => {
    const state = await page.evaluate(() => {
      switchTab('damage');
      const out = { tab: currentTab, active: Array.from(document.querySelectorAll('.tab-content.active'), (p) => p.id) };
      out.button = document.querySelector('.tab-btn.active').id;
      out.hidden = ['tab-basic', 'tab-compare'].map((id) => {
        const s = document.getElementById(id).style;
        return [s.position, s.visibility, s.pointerEvents].join(' ');
      });
      switchTab('damage');
      out.replayed = document
        .getElementById('tab-damage')
        .getAnimations()
        .filter((a) => a.animationName)
        .map((a) => [a.animationName, a.playState, a.currentTime]);
      return out;
    });
    assert.strictEqual(state.tab, 'damage');
    assert.deepStrictEqual(state.active, ['tab-damage']);
    assert.strictEqual(state.button, 'tour-tab-damage');
    assert.deepStrictEqual(state.hidden, ['absolute hidden none', 'absolute hidden none']);
    assert.deepStrictEqual(state.replayed, [['tab-slide-in', 'running', 0]]);
  });
});

test('S collapses the sidebar into the bottom block and back; the button moves with it', async () => {
  await withPage({}, async (page) => {
    assert.deepStrictEqual(await resultsLayout(page), { sidebarInView: true, button: true, bottom: false, appPadding: '260px' });
    await page.evaluate(() => toggleSidebar());
    await sidebarSettled(page);
    const collapsed = await page.evaluate(() => ({
      classes: [document.getElementById('sidebar').className, document.body.classList.contains('sb-collapsed')],
      button: [document.getElementById('toggleBtn').textContent, document.getElementById('toggleBtn').style.right],
    }));
    assert.deepStrictEqual(collapsed, { classes: ['fixed-sidebar collapsed', true], button: ['<', '4px'] });
    assert.deepStrictEqual(await resultsLayout(page), { sidebarInView: false, button: true, bottom: true, appPadding: '0px' });
    await page.evaluate(() => toggleSidebar());
    await sidebarSettled(page);
    assert.deepStrictEqual(await page.evaluate(() => [document.getElementById('toggleBtn').textContent, document.getElementById('toggleBtn').style.right]), ['>', '250px']);
    assert.deepStrictEqual(await resultsLayout(page), { sidebarInView: true, button: true, bottom: false, appPadding: '260px' });
  });
});

test('the compare tab hides sidebar, button and bottom block, also when collapsed, and leaving it restores them', async () => {
  await withPage({}, async (page) => {
    await page.evaluate(() => {
      toggleSidebar();
      switchTab('compare');
    });
    await sidebarSettled(page);
    assert.strictEqual(await page.evaluate(() => document.body.classList.contains('no-sidebar')), true);
    assert.deepStrictEqual(await resultsLayout(page), { sidebarInView: false, button: false, bottom: false, appPadding: '0px' });
    await page.evaluate(() => switchTab('basic'));
    await sidebarSettled(page);
    assert.deepStrictEqual(await resultsLayout(page), { sidebarInView: false, button: true, bottom: true, appPadding: '0px' });
  });
});

test('on a window 768 px wide the sidebar starts collapsed, the bottom block is always shown and the expanded sidebar overlays the page', async () => {
  await withPage({ viewport: { width: 700, height: 770 } }, async (page) => {
    assert.deepStrictEqual(await resultsLayout(page), { sidebarInView: false, button: true, bottom: true, appPadding: '0px' });
    await page.keyboard.press('s');
    await sidebarSettled(page);
    const layout = await resultsLayout(page);
    assert.deepStrictEqual(layout, { sidebarInView: true, button: true, bottom: true, appPadding: '0px' });
    const details = await page.evaluate(() => {
      const btn = getComputedStyle(document.getElementById('toggleBtn'));
      const sb = getComputedStyle(document.getElementById('sidebar'));
      return { right: btn.right, radius: btn.borderTopRightRadius, width: sb.width, shadow: sb.boxShadow !== 'none' };
    });
    assert.deepStrictEqual(details, { right: '4px', radius: '6px', width: '300px', shadow: true });
  });
});

// Every control of the header, the preset bar and the tab bar: inside the window and the topmost
// element at its centre (not under the sidebar or its button).
function coveredControls(page) {
  return page.evaluate(() => {
    const controls = document.querySelectorAll('.header button, .preset-bar button, .tab-btn');
    return Array.from(controls).filter((el) => {
      const r = el.getBoundingClientRect();
      if (r.width === 0) return false; // a button the bar does not show at all
      const x = r.left + r.width / 2;
      const y = r.top + r.height / 2;
      const top = document.elementFromPoint(x, y);
      return r.left < 0 || r.right > innerWidth || !(top && (top === el || el.contains(top)));
    }).map((el) => el.id || el.textContent.trim());
  });
}

test('a window made narrow collapses the sidebar, nothing of the header or preset bar is covered, and wide again it comes back', async () => {
  await withPage({}, async (page) => {
    for (const [width, inView] of [[700, false], [420, false], [1120, true]]) {
      await page.setViewportSize({ width, height: 770 });
      await page.waitForFunction((w) => innerWidth === w, width);
      await sidebarSettled(page);
      assert.strictEqual((await resultsLayout(page)).sidebarInView, inView, `${width} px`);
      assert.deepStrictEqual(await coveredControls(page), [], `${width} px`);
    }
    await page.setViewportSize({ width: 700, height: 770 });
    await page.waitForFunction(() => innerWidth === 700);
    await page.evaluate(() => switchTab('compare'));
    assert.deepStrictEqual(await coveredControls(page), [], 'the comparison tab');
  });
});

test('on a window 480 px wide the sidebar may take the whole width, the header centres every row and the bottom grids have two columns', async () => {
  await withPage({ viewport: { width: 420, height: 770 } }, async (page) => {
    const details = await page.evaluate(() => {
      // Each wrapped row of the header: free space left and right of it, and the widest space between
      // two of its items (the header's own gap when nothing is pushed aside).
      const header = document.querySelector('.header');
      const box = header.getBoundingClientRect();
      const pad = parseFloat(getComputedStyle(header).paddingLeft);
      const rows = new Map();
      for (const el of header.children) {
        const r = el.getBoundingClientRect();
        const key = Math.round((r.top + r.bottom) / 2 / 20); // items of one row share their middle
        rows.set(key, (rows.get(key) || []).concat([[r.left, r.right]]));
      }
      const shape = Array.from(rows.values(), (items) => {
        items.sort((a, b) => a[0] - b[0]);
        const gaps = items.slice(1).map((it, i) => it[0] - items[i][1]);
        return { offCentre: Math.abs(items[0][0] - box.left - pad - (box.right - pad - items[items.length - 1][1])), widestGap: Math.max(0, ...gaps) };
      });
      return {
        width: getComputedStyle(document.getElementById('sidebar')).width,
        columns: getComputedStyle(document.getElementById('bt-basic')).gridTemplateColumns.split(' ').length,
        gap: parseFloat(getComputedStyle(header).columnGap),
        shape,
      };
    });
    assert.deepStrictEqual({ width: details.width, columns: details.columns }, { width: '420px', columns: 2 });
    assert.ok(details.shape.length > 1, 'the header wraps on a narrow window');
    for (const row of details.shape) {
      assert.ok(row.offCentre <= 2 && row.widestGap <= details.gap + 1, `every header row is centred: ${JSON.stringify(details.shape)}`);
    }
  });
});

test('the help overlay opens, stays open on a click inside and closes on the dimmed area or ×', async () => {
  await withPage({}, async (page) => {
    const shown = () => page.evaluate(() => document.getElementById('help-overlay').classList.contains('show'));
    await page.click('#help-btn');
    assert.strictEqual(await shown(), true);
    await page.waitForFunction(() => document.getElementById('help-modal').getAnimations().length === 0);
    await page.click('#help-modal h2');
    assert.strictEqual(await shown(), true);
    await page.mouse.click(5, 5);
    assert.strictEqual(await shown(), false);
    await page.evaluate(() => toggleHelp());
    await page.waitForFunction(() => document.getElementById('help-modal').getAnimations().length === 0);
    await page.click('#help-close');
    assert.strictEqual(await shown(), false);
  });
});

test('the help takes the keyboard: the window gets the focus, Tab stays inside, Escape closes it and the focus comes back', async () => {
  await withPage({}, async (page) => {
    const state = () => page.evaluate(() => [document.getElementById('help-overlay').classList.contains('show'), document.activeElement.id || document.activeElement.tagName]);
    const seen = [];
    for (const [how, opener] of [['button', 'help-btn'], ['key H', 'theme-toggle']]) {
      await page.focus('#' + opener);
      await page.keyboard.press(how === 'button' ? 'Enter' : 'h');
      seen.push([how, 'open', ...(await state())]);
      for (const key of ['Tab', 'Tab', 'Shift+Tab']) {
        await page.keyboard.press(key);
        seen.push([how, key, ...(await state())]);
      }
      await page.keyboard.press('Escape');
      seen.push([how, 'Escape', ...(await state())]);
    }
    assert.deepStrictEqual(seen, [
      ['button', 'open', true, 'help-modal'],
      ['button', 'Tab', true, 'help-close'],
      ['button', 'Tab', true, 'help-close'],
      ['button', 'Shift+Tab', true, 'help-close'],
      ['button', 'Escape', false, 'help-btn'],
      ['key H', 'open', true, 'help-modal'],
      ['key H', 'Tab', true, 'help-close'],
      ['key H', 'Tab', true, 'help-close'],
      ['key H', 'Shift+Tab', true, 'help-close'],
      ['key H', 'Escape', false, 'theme-toggle'],
    ]);
    // Closed by the mouse, the focus comes back too; a second Escape changes nothing.
    await page.focus('#help-btn');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('help-modal').getAnimations().length === 0);
    await page.click('#help-close');
    await page.keyboard.press('Escape');
    assert.deepStrictEqual(await state(), [false, 'help-btn']);
  });
});

test('the help window holds its title, nine sections, the blessing table and the shortcut grid', async () => {
  await withPage({}, async (page) => {
    const help = await page.evaluate(() => ({
      title: document.querySelector('#help-modal h2').textContent,
      sections: Array.from(document.querySelectorAll('#help-modal h3'), (h) => h.textContent),
      blessing: Array.from(document.querySelectorAll('#help-modal .help-table tr'), (tr) => Array.from(tr.cells, (c) => c.textContent)),
      shortcuts: Array.from(document.querySelectorAll('.shortcut-grid > span'), (s) => s.textContent),
      // Key caps and descriptions of the grid share one size: 0.82em of the help window's text.
      gridSizes: Array.from(document.querySelectorAll('.shortcut-grid kbd, .shortcut-desc'), (el) => getComputedStyle(el).fontSize),
      windowSize: getComputedStyle(document.getElementById('help-modal')).fontSize,
    }));
    assert.strictEqual(help.title, '📚 砾晶计算器使用说明');
    assert.deepStrictEqual(help.sections, ['🎯 基本用法', '⚙️ 核心计算', '📈 预设对比', '⌨️ 键盘快捷键', '🔖 赐福系统', '📈 穿透率原理', '📊 伤害公式简述', '❓ 常见问题', '📝 数据来源']);
    assert.deepStrictEqual(help.blessing[1], ['骑士', '护甲+4，抗性+4', '护甲+5，抗性+5']);
    assert.strictEqual(help.blessing.length, 4);
    assert.deepStrictEqual(help.shortcuts, [
      '1 2 3', '应用预设 1 / 2 / 3',
      'Q', '切换到「基础属性」标签',
      'W', '切换到「伤害分析」标签',
      'S', '展开 / 折叠右侧属性侧边栏',
      'T', '切换暗色 / 亮色主题',
      'H', '打开 / 关闭本帮助说明',
      'E', '预设对比',
      'Ctrl+Z', '撤销上一步配置改动',
      'Ctrl+Shift+Z / Ctrl+Y', '重做被撤销的改动',
      'Ctrl+Shift+V', '粘贴并应用剪贴板中的配置码',
      'P', '在聚焦的属性卡片上：关注该数值（再按一次恢复默认）',
      'Alt+S', '在浮窗中：按变化排序选项',
      'Backspace', '在计算过程窗口中：返回上一层',
      'Esc', '关闭浮窗、指引、帮助或最优配装窗口',
    ]);
    const expected = (parseFloat(help.windowSize) * 0.82).toFixed(2);
    assert.deepStrictEqual([...new Set(help.gridSizes.map((s) => parseFloat(s).toFixed(2)))], [expected]);
  });
});

test('section glass and selects are frosted with the WebKit prefix as well', async () => {
  await withPage({}, async (page) => {
    const css = await page.evaluate(() => {
      const text = document.querySelector('style').textContent;
      return {
        fieldset: /fieldset \{[^}]*-webkit-backdrop-filter: blur\(8px\);\s*backdrop-filter: blur\(8px\);/.test(text),
        select: /-webkit-backdrop-filter: blur\(12px\) saturate\(1\.4\);\s*backdrop-filter: blur\(12px\) saturate\(1\.4\);/.test(text),
        rendered: getComputedStyle(document.querySelector('fieldset')).backdropFilter,
      };
    });
    assert.deepStrictEqual(css, { fieldset: true, select: true, rendered: 'blur(8px)' });
  });
});

test('the frame stands on its stacking layers and the page content, error banner included, has none', async () => {
  await withPage({}, async (page) => {
    const layers = await page.evaluate(() => {
      showToast('层');
      const banner = document.getElementById('js-errors');
      banner.style.display = 'block';
      const layer = (sel) => getComputedStyle(document.querySelector(sel)).zIndex;
      const r = banner.getBoundingClientRect();
      // The canvas ignores the pointer; for a moment it may not, to see which of the two is on top.
      const canvas = document.getElementById('starfield');
      canvas.style.pointerEvents = 'auto';
      const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      canvas.style.pointerEvents = '';
      banner.style.display = '';
      return {
        table: ['#starfield', '#sidebar', '#toggleBtn', '#help-overlay', '.toast-container'].map((sel) => [sel, layer(sel)]),
        content: ['#js-errors', '#app', '.bottom-stats', 'footer'].map((sel) => [sel, layer(sel)]),
        bannerOnTop: top === banner,
      };
    });
    assert.deepStrictEqual(layers.table, [
      ['#starfield', '0'],
      ['#sidebar', '100'],
      ['#toggleBtn', '9999'],
      ['#help-overlay', '10000'],
      ['.toast-container', '99999'],
    ]);
    assert.deepStrictEqual(layers.content, [
      ['#js-errors', 'auto'],
      ['#app', 'auto'],
      ['.bottom-stats', 'auto'],
      ['footer', 'auto'],
    ]);
    assert.strictEqual(layers.bannerOnTop, true, 'the banner paints above the starfield');
  });
});

test('getEl remembers an element once found but not a miss', async () => {
  await withPage({}, async (page) => {
    const result = await page.evaluate(() => {
      const missBefore = getEl('late-element');
      const el = document.createElement('div');
      el.id = 'late-element';
      document.body.appendChild(el);
      const found = getEl('late-element') === el;
      el.remove();
      return { missBefore, found, remembered: getEl('late-element') === el };
    });
    assert.deepStrictEqual(result, { missBefore: null, found: true, remembered: true });
  });
});
