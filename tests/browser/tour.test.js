// Guided tour: start on the basic tab, the ten steps with their texts, buttons, skipping of missing
// and hidden regions, spotlight and tooltip placement, and one set of elements however it is started.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pageRunner } = require('../helpers/page-runner');

const runFresh = pageRunner(test, { clock: true, settle: 1000 });

// A fresh calculator on a paused fake clock. Smooth scrolling is made instant (and recorded), so that
// placement checks do not race a scroll the headless browser finishes on its own time.
function withPage(fn, options = {}) {
  return runFresh(options, async (page) => {
    await page.evaluate(() => {
      window.__scrolls = [];
      const original = Element.prototype.scrollIntoView;
      Element.prototype.scrollIntoView = function (opts) {
        window.__scrolls.push([this.id || this.className, opts]);
        original.call(this, Object.assign({}, opts, { behavior: 'instant' }));
      };
    });
    await fn(page);
  });
}

const STEPS = [
  ['页面切换', '基础属性配置装备和Buff，伤害分析查看职业技能伤害，预设对比并排比较两套配置。'],
  ['预设管理', '可保存3套配置。点击预设按钮读取，点保存当前配置，点导出为文件，点从文件导入。双击预设名称可自定义命名。'],
  ['装备选择', '按部位选择头盔、胸甲、裤子、鞋子、主手、副手和戒指。自动计算全身T级和属性加成。'],
  ['精灵系统', '选择精灵类型和等级，配置精灵技能和被动。金苹果可额外提升精灵属性。'],
  ['跟宠图鉴', '勾选已收集的跟宠，系统自动计算激活属性与组合收藏加成，无需手动输入数值。'],
  ['Buff、药水与宝石', '17项增益配置：破甲(物理×1.3)、反馈(远程×1.3)、易燃(全部×2.0)、阵营加成、稳固层数等。'],
  ['食物Buff与戒指附魔', '配置食物增益和戒指附魔效果，包括物理/远程/魔法 buff、魔抗/护甲 buff、戒指特效等。'],
  ['属性面板', '右侧实时显示当前配置的属性总值：HP、锋利、力量、法强、物防、魔防等。展开/折叠快捷键：S'],
  ['伤害分析', '选择世界和副本后自动匹配穿透率，查看所有职业在当前配置下的技能伤害数值。'],
  ['预设对比', '选择世界和副本后，从下拉框选取两个预设并排比较属性面板和伤害分析的差异，差值用绿色/红色标识优劣。'],
];
const TARGETS = ['.tab-bar', '.preset-bar', '#equipment-row', '#spirit-row', '#pet-grid', '#buff-row', '#ring-row',
  '.fixed-sidebar', '#tour-tab-damage', '#tour-tab-compare'];

// What the tour shows now: element counts, the tooltip's texts and buttons, and the geometry of the
// spotlight and tooltip next to the framed region's rectangle, all read at the same moment.
const shown = (page) => page.evaluate(() => {
  const count = (sel) => document.querySelectorAll(sel).length;
  const tip = document.querySelector('.tour-tooltip');
  const spot = document.querySelector('.tour-spotlight');
  const state = { idx: _tourIdx, overlays: count('.tour-overlay'), spots: count('.tour-spotlight'), tips: count('.tour-tooltip') };
  if (!tip || !spot) return state;
  const region = document.querySelector(_tourSteps[_tourIdx].target).getBoundingClientRect();
  return Object.assign(state, {
    title: tip.querySelector('h4').textContent,
    text: tip.querySelector('p').textContent,
    counter: tip.querySelector('.tour-counter').textContent,
    buttons: Array.from(tip.querySelectorAll('button'), (b) => b.textContent),
    spot: ['top', 'left', 'width', 'height'].map((k) => parseFloat(spot.style[k])),
    region: [region.top, region.left, region.width, region.height, region.bottom],
    tip: [parseFloat(tip.style.top), parseFloat(tip.style.left)],
    window: [innerWidth, innerHeight],
  });
});
const noTour = { idx: -1, overlays: 0, spots: 0, tips: 0 };

function assertPlacement(s) {
  const [top, left, width, height, bottom] = s.region;
  const expectedSpot = [top - 4, left - 4, width + 8, height + 8];
  assert.ok(expectedSpot.every((v, i) => Math.abs(v - s.spot[i]) < 0.01), `spotlight ${s.spot} != ${expectedSpot}`);
  const [winW, winH] = s.window;
  const expectedTop = bottom + 16 + 200 > winH ? Math.max(12, top - 200) : bottom + 16;
  const expectedLeft = Math.max(12, Math.min(left, winW - 380));
  assert.ok(Math.abs(s.tip[0] - expectedTop) < 0.01, `tooltip top ${s.tip[0]} != ${expectedTop}`);
  assert.ok(Math.abs(s.tip[1] - expectedLeft) < 0.01, `tooltip left ${s.tip[1]} != ${expectedLeft}`);
}

async function clickTourButton(page, label) {
  await page.locator('.tour-tooltip button', { hasText: label }).click();
}

test('the button switches to the basic tab and shows step 1 after 250 ms plus the scroll wait, without 上一步', () => withPage(async (page) => {
  await page.evaluate(() => switchTab('damage'));
  await page.click('#tour-btn');
  assert.strictEqual(await page.evaluate(() => currentTab), 'basic');
  await page.clock.runFor(249);
  assert.deepStrictEqual(await shown(page), noTour);
  await page.clock.runFor(1);
  assert.deepStrictEqual(await shown(page), { ...noTour, idx: 0 });
  await page.clock.runFor(399);
  assert.deepStrictEqual(await shown(page), { ...noTour, idx: 0 });
  await page.clock.runFor(1);
  const s = await shown(page);
  assert.deepStrictEqual([s.overlays, s.spots, s.tips, s.title, s.text, s.counter, s.buttons],
    [1, 1, 1, ...STEPS[0], '1/10', ['跳过', '下一步']]);
  assertPlacement(s);
  assert.strictEqual(await page.locator('.tour-tooltip button.tour-next').textContent(), '下一步');
  assert.deepStrictEqual(await page.evaluate(() => window.__scrolls), [['tab-bar', { behavior: 'smooth', block: 'nearest', inline: 'nearest' }]]);
}));

test('the ten steps frame their regions with their titles and texts in order; 完成 ends it and a new start begins at step 1', () => withPage(async (page) => {
  assert.deepStrictEqual(await page.evaluate(() => _tourSteps.map((s) => [s.target, s.title, s.text])), TARGETS.map((t, i) => [t, ...STEPS[i]]));
  await page.evaluate(() => startTour());
  await page.clock.runFor(650);
  for (let i = 0; i < STEPS.length; i++) {
    const s = await shown(page);
    assert.deepStrictEqual([s.idx, s.overlays, s.spots, s.tips, s.title, s.text, s.counter],
      [i, 1, 1, 1, ...STEPS[i], `${i + 1}/10`], `step ${i + 1}`);
    const last = i === STEPS.length - 1;
    assert.deepStrictEqual(s.buttons, [...(i > 0 ? ['上一步'] : []), '跳过', last ? '完成' : '下一步']);
    assertPlacement(s);
    if (i === 1) {
      await clickTourButton(page, '上一步');
      await page.clock.runFor(400);
      assert.strictEqual((await shown(page)).title, STEPS[0][0]);
      await clickTourButton(page, '下一步');
      await page.clock.runFor(400);
      assert.strictEqual((await shown(page)).title, STEPS[1][0]);
    }
    if (!last) {
      await clickTourButton(page, '下一步');
      await page.clock.runFor(400);
    }
  }
  await clickTourButton(page, '完成');
  assert.deepStrictEqual(await shown(page), noTour);
  await page.clock.runFor(1000);
  assert.deepStrictEqual(await shown(page), noTour);
  await page.evaluate(() => startTour());
  await page.clock.runFor(650);
  const again = await shown(page);
  assert.deepStrictEqual([again.idx, again.title, again.counter], [0, STEPS[0][0], '1/10']);
}));

test('a missing target is skipped at once; a hidden one after six failed looks, and at once in a later tour', () => withPage(async (page) => {
  await page.evaluate(() => {
    _tourSteps[2].target = '#no-such-region';
    document.getElementById('pet-grid').style.display = 'none';
  });
  await page.evaluate(() => { _tourIdx = 1; showTourStep(); });
  await page.clock.runFor(400);
  await clickTourButton(page, '下一步');
  assert.strictEqual(await page.evaluate(() => _tourIdx), 3, 'step 3 passed over within the click');
  await page.clock.runFor(400);
  assert.deepStrictEqual([(await shown(page)).title, (await shown(page)).counter], ['精灵系统', '4/10']);
  // Step 5 (the pet grid) is hidden: it is looked at again every 300 ms, six times, then skipped.
  await clickTourButton(page, '下一步');
  assert.deepStrictEqual(await shown(page), { ...noTour, idx: 4 });
  await page.clock.runFor(300 * 6 - 1);
  assert.deepStrictEqual(await page.evaluate(() => [_tourIdx, _tourSteps[4].failedLooks]), [4, 6]);
  await page.clock.runFor(1);
  assert.strictEqual(await page.evaluate(() => _tourIdx), 5);
  await page.clock.runFor(400);
  assert.strictEqual((await shown(page)).title, 'Buff、药水与宝石');
  // A later tour reaching the still hidden step skips it without waiting.
  await page.evaluate(() => { _tourIdx = 3; showTourStep(); });
  await page.clock.runFor(400);
  await clickTourButton(page, '下一步');
  assert.strictEqual(await page.evaluate(() => _tourIdx), 5);
  // Shown again, the step gets a fresh count.
  await page.evaluate(() => { document.getElementById('pet-grid').style.display = ''; _tourIdx = 4; showTourStep(); });
  await page.clock.runFor(400);
  assert.deepStrictEqual([(await shown(page)).title, await page.evaluate(() => _tourSteps[4].failedLooks)], ['跟宠图鉴', 0]);
}));

test('a step whose region is on a tab not shown brings that tab forward and frames it 300 ms later', () => withPage(async (page) => {
  await page.evaluate(() => { _tourIdx = 2; showTourStep(); });
  await page.clock.runFor(400);
  await page.keyboard.press('w'); // the shortcut still switches the tab behind the tour
  assert.strictEqual(await page.evaluate(() => currentTab), 'damage');
  await clickTourButton(page, '下一步');
  assert.strictEqual(await page.evaluate(() => currentTab), 'basic');
  // The tab's slide-in is a CSS animation on real time; the region is framed once it has ended.
  for (let waited = 0; waited < 5000; waited += 50) {
    if (await page.evaluate(() => document.getElementById('tab-basic').getAnimations().length === 0)) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await page.clock.runFor(300 + 400);
  const s = await shown(page);
  assert.deepStrictEqual([s.idx, s.title, s.spots], [3, '精灵系统', 1]);
  assertPlacement(s);
}));

test('the tooltip goes above a region near the bottom and stays inside the window on either side', () => withPage(async (page) => {
  await page.evaluate(() => {
    const probe = document.createElement('div');
    probe.id = 'tour-probe';
    probe.style.cssText = 'position:fixed;height:40px;width:60px;';
    document.body.appendChild(probe);
    _tourSteps[0].target = '#tour-probe';
  });
  // [probe placement, expected tooltip top, expected tooltip left] on the 1120 × 770 window.
  const cases = [
    ['top:100px;left:300px', 100 + 40 + 16, 300],
    ['top:700px;left:300px', 700 - 200, 300], // near the bottom: above the region
    ['top:510px;left:300px', 510 + 40 + 16, 300], // just room below: 566 + 200 = 766 fits in 770
    ['top:520px;left:300px', 520 - 200, 300], // 576 + 200 = 776 does not: above
    ['top:60px;bottom:auto;left:1100px', 60 + 40 + 16, 1120 - 380], // right edge: kept 380 px from it
    ['top:100px;left:-50px', 156, 12], // off the left edge: 12 px in
    ['top:150px;left:300px;height:610px', 12, 300], // a tall region at the bottom: no room above either
  ];
  for (const [css, top, left] of cases) {
    await page.evaluate((c) => {
      const probe = document.getElementById('tour-probe');
      probe.style.cssText = 'position:fixed;height:40px;width:60px;' + c;
      _tourIdx = 0;
      showTourStep();
    }, css);
    await page.clock.runFor(400);
    const s = await shown(page);
    assert.deepStrictEqual(s.tip, [top, left], css);
    assertPlacement(s);
  }
}));

test('with the sidebar collapsed its step frames the off-screen sidebar and the tooltip stays in the window', () => withPage(async (page) => {
  await page.keyboard.press('s');
  await page.clock.runFor(500);
  // The slide-out is a CSS transition, which runs on real time rather than the test clock.
  for (let waited = 0; waited < 5000; waited += 50) {
    if (await page.evaluate(() => document.querySelector('.fixed-sidebar').getBoundingClientRect().left >= 1119)) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await page.evaluate(() => { _tourIdx = 7; showTourStep(); });
  await page.clock.runFor(400);
  const s = await shown(page);
  assert.strictEqual(s.title, '属性面板');
  assert.ok(s.region[1] >= 1120 - 1, 'the collapsed sidebar lies right of the window');
  assert.strictEqual(s.tip[1], 1120 - 380);
  assertPlacement(s);
}));

test('starting twice in quick succession shows one tour, and 跳过 removes every tour element', () => withPage(async (page) => {
  await page.dblclick('#tour-btn');
  await page.clock.runFor(200);
  await page.evaluate(() => startTour()); // a third start while the second waits
  await page.clock.runFor(249);
  assert.deepStrictEqual(await shown(page), noTour, 'earlier starts were dropped');
  await page.clock.runFor(2000);
  const s = await shown(page);
  assert.deepStrictEqual([s.idx, s.overlays, s.spots, s.tips], [0, 1, 1, 1]);
  // A step display requested while another waits drops the waiting one.
  await page.evaluate(() => { showTourStep(); showTourStep(); });
  await page.clock.runFor(1000);
  assert.deepStrictEqual(Object.values(await shown(page)).slice(0, 4), [0, 1, 1, 1]);
  await clickTourButton(page, '跳过');
  assert.deepStrictEqual(await shown(page), noTour);
  await page.clock.runFor(1000);
  assert.deepStrictEqual(await shown(page), noTour);
}));

test('the overlay swallows clicks and the spotlight goes on', () => withPage(async (page) => {
  await page.evaluate(() => startTour());
  await page.clock.runFor(650);
  await page.mouse.click(5, 700); // on the overlay, over the page's controls
  await page.clock.runFor(500);
  let s = await shown(page);
  assert.deepStrictEqual([s.idx, s.title, s.overlays], [0, '页面切换', 1]);
  assert.deepStrictEqual(await page.evaluate(() => document.querySelectorAll('.cs-panel').length), 0);
  await page.click('.tour-spotlight');
  assert.strictEqual(await page.evaluate(() => _tourIdx), 1);
  await page.clock.runFor(400);
  s = await shown(page);
  assert.deepStrictEqual([s.title, s.counter], ['预设管理', '2/10']);
  assert.deepStrictEqual(await page.evaluate(() => { closeTour(); return _tourIdx; }), 1, 'closeTour keeps the position');
  assert.deepStrictEqual(await shown(page), { ...noTour, idx: 1 });
}));

test('on a narrow window the tooltip spans the width with 10 px margins', () => withPage(async (page) => {
  await page.evaluate(() => startTour());
  await page.clock.runFor(650);
  const box = await page.locator('.tour-tooltip').boundingBox();
  assert.ok(Math.abs(box.x - 10) < 0.5 && Math.abs(box.x + box.width - 690) < 0.5, JSON.stringify(box));
}, { viewport: { width: 700, height: 770 } }));

// The focused element: a tooltip button by its text, else the element's id.
const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return el && el.closest('#tour-tooltip') ? el.textContent : el && (el.id || el.tagName);
});

test('the tooltip takes the keyboard: 下一步 has the focus, Tab cycles inside, Enter goes on, Escape ends and gives the focus back', () => withPage(async (page) => {
  await page.focus('#tour-btn');
  await page.keyboard.press('Enter');
  await page.clock.runFor(650);
  assert.strictEqual(await focused(page), '下一步');
  const cycle = [];
  for (const key of ['Tab', 'Tab', 'Shift+Tab']) {
    await page.keyboard.press(key);
    cycle.push(await focused(page));
  }
  assert.deepStrictEqual(cycle, ['跳过', '下一步', '跳过'], 'step 1 has 跳过 and 下一步');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Enter');
  await page.clock.runFor(400);
  assert.deepStrictEqual([(await shown(page)).title, await focused(page)], ['预设管理', '下一步']);
  for (const key of ['Tab', 'Tab', 'Tab']) {
    await page.keyboard.press(key);
    cycle.push(await focused(page));
  }
  assert.deepStrictEqual(cycle.slice(3), ['上一步', '跳过', '下一步']);
  // A click on the dimmed page does not take the keyboard out of the tooltip.
  await page.mouse.click(5, 700);
  await page.keyboard.press('Tab');
  assert.ok(['上一步', '跳过', '下一步'].includes(await focused(page)));
  await page.keyboard.press('Escape');
  assert.deepStrictEqual(await shown(page), noTour);
  assert.strictEqual(await focused(page), 'tour-btn');
  await page.clock.runFor(2000);
  assert.deepStrictEqual(await shown(page), noTour, 'no step comes back after Escape');
}));

test('Escape ends the tour in every phase: waiting to start, on a step, between two steps', () => withPage(async (page) => {
  const phases = [
    ['waiting to start', 100],
    ['on step 1', 650],
    ['between steps', 650, async () => { await page.evaluate(() => nextTour()); await page.clock.runFor(100); }],
  ];
  for (const [phase, wait, more] of phases) {
    await page.evaluate(() => startTour());
    await page.clock.runFor(wait);
    if (more) await more();
    assert.strictEqual(await page.evaluate(() => isTourRunning()), true, phase);
    await page.keyboard.press('Escape');
    await page.clock.runFor(1500);
    assert.deepStrictEqual(await shown(page), noTour, phase);
  }
}));

test('Escape closes a floating panel before the tour, and the tour before the help window', () => withPage(async (page) => {
  await page.evaluate(() => startTour());
  await page.clock.runFor(650);
  await page.keyboard.press('h'); // the shortcuts still work during the tour
  await page.evaluate(() => openCsPanel(document.getElementById('sel_E2'), document.getElementById('sel_E2').previousElementSibling));
  const layers = () => page.evaluate(() => [isCsPanelOpen(), isTourRunning(), isHelpShown()]);
  const seen = [await layers()];
  for (let i = 0; i < 4; i++) {
    await page.keyboard.press('Escape');
    seen.push(await layers());
  }
  assert.deepStrictEqual(seen, [
    [true, true, true],
    [false, true, true],
    [false, false, true],
    [false, false, false],
    [false, false, false],
  ]);
}));
