// Result cards: the nineteen cards in sidebar and bottom block, the display format, the count
// animation (duration, ease, exact end, chaining) and the particle burst of large changes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { sharedPage } = require('../helpers/page-runner');

const page = sharedPage(test, { storage: {}, clock: true, settle: 2000 }); // start-up batch and its counts are over

// Sets cells, redraws, and returns the texts of both copies of each card.
async function show(cells) {
  return page.evaluate((values) => {
    for (const [id, v] of Object.entries(values)) reg.set(id, v === 'NaN' ? NaN : v);
    document.querySelectorAll('.damage-particle').forEach((p) => p.remove());
    updateDisplay();
    const out = {};
    for (const id of Object.keys(values)) out[id] = Array.from(document.querySelectorAll('[id="val-' + id + '"]'), (el) => el.textContent);
    return out;
  }, cells);
}
async function texts(id) {
  return page.evaluate((cellId) => Array.from(document.querySelectorAll('[id="val-' + cellId + '"]'), (el) => el.textContent), id);
}
async function particles() {
  return page.evaluate(() => Array.from(document.querySelectorAll('.damage-particle'), (p) => p.className));
}

test('sixteen attribute cards and three range cards stand in both places with their labels', async () => {
  const cards = await page.evaluate(() => ({
    sidebar: Array.from(document.querySelectorAll('#basic-stats .stat-card'), (c) => [c.id, c.className, c.querySelector('.label').textContent]),
    ranges: Array.from(document.querySelectorAll('#range-stats .stat-card'), (c) => [c.id, c.className, c.querySelector('.label').textContent]),
    bottom: Array.from(document.querySelectorAll('#bt-basic .stat-card, #bt-range .stat-card'), (c) => c.id),
    collected: getStatCardEls().length,
    firstIsSidebar: getStatCardEls()[0].closest('#sidebar') !== null,
  }));
  assert.deepStrictEqual(
    cards.sidebar.map((c) => c[2]),
    ['HP', '锋利(物攻)', '力量(远攻)', '法强', '灵攻', '物理防御', '魔法防御', '物防免伤', '魔防免伤', '物免伤', '魔免伤', '受到物理伤害', '受到魔法伤害', '精灵攻击', '增伤', '穿刺/扩散']
  );
  assert.deepStrictEqual(cards.sidebar[0].slice(0, 2), ['card-0_C3', 'stat-card highlight']);
  assert.deepStrictEqual(cards.ranges, [
    ['card-0_L4', 'stat-card', '物理伤害浮动'],
    ['card-0_L6', 'stat-card', '魔法伤害浮动'],
    ['card-0_L8', 'stat-card', '真实伤害浮动'],
  ]);
  assert.deepStrictEqual(cards.bottom, cards.sidebar.map((c) => c[0]).concat(cards.ranges.map((c) => c[0])));
  assert.strictEqual(cards.collected, 38);
  assert.ok(cards.firstIsSidebar);
});

test('fmt shows "-" for no value or NaN, rounds half up with grouping and leaves texts as they are', async () => {
  const shown = await page.evaluate(() => {
    const cases = [[undefined], [null], [NaN], [1234567.5], [-2.5], [0.4999], [-0.4], ['3000~4000'], ['']];
    return cases.map(([v]) => {
      reg.set('9_FMT1', v);
      return fmt('9_FMT1');
    });
  });
  assert.deepStrictEqual(shown, ['-', '-', '-', '1,234,568', '-2', '0', '0', '3000~4000', '']);
});

test('a fraction card shows 0.35 as 35 and a NaN as "-"; text cards show their text', async () => {
  const result = await show({ '0_C10': 0.35, '0_C11': 'NaN', '0_L4': '1200~1500', '0_J91': '穿刺30' });
  await page.clock.runFor(1000);
  assert.deepStrictEqual(await texts('0_C10'), ['35', '35']);
  assert.deepStrictEqual(result['0_C11'], ['-', '-']);
  assert.deepStrictEqual(result['0_L4'], ['1200~1500', '1200~1500']);
  assert.deepStrictEqual(result['0_J91'], ['穿刺30', '穿刺30']);
});

test('a change of 1 is set at once, 2 counts over 180 ms and 0 to 10,000 over 600 ms, ending exactly', async () => {
  await show({ '0_C3': 1000 });
  await page.clock.runFor(1000);
  assert.deepStrictEqual(await texts('0_C3'), ['1,000', '1,000']);
  assert.deepStrictEqual((await show({ '0_C3': 1001 }))['0_C3'], ['1,001', '1,001']);

  await show({ '0_C3': 1003 });
  assert.strictEqual(await page.evaluate(() => document.getElementById('val-0_C3').classList.contains('counting-active')), true);
  await page.clock.runFor(150);
  assert.strictEqual(await page.evaluate(() => document.getElementById('val-0_C3').classList.contains('counting-active')), true, 'still counting at 150 ms');
  await page.clock.runFor(60);
  assert.deepStrictEqual(await texts('0_C3'), ['1,003', '1,003']);
  assert.strictEqual(await page.evaluate(() => document.getElementById('val-0_C3').classList.contains('counting-active')), false);

  await show({ '0_C3': 0 });
  await page.clock.runFor(1000);
  await show({ '0_C3': 10000 });
  await page.clock.runFor(540);
  const late = await texts('0_C3');
  assert.notStrictEqual(late[0], '10,000', 'not yet done before 600 ms');
  assert.ok(Number(late[0].replace(/,/g, '')) > 9900, 'the exponential ease is nearly there: ' + late[0]);
  await page.clock.runFor(80);
  assert.deepStrictEqual(await texts('0_C3'), ['10,000', '10,000']);
});

test('the count duration is 0.8 ms per unit between 180 and 600 ms, and the shown numbers ease out', async () => {
  const samples = await page.evaluate(() => {
    const el = document.createElement('div');
    document.body.appendChild(el);
    window.__probe = el;
    window.__seen = [];
    animateNumber(el, 0, 500); // 400 ms
    return el.textContent;
  });
  assert.strictEqual(samples, '');
  const seen = [];
  for (let t = 0; t < 26; t++) {
    await page.clock.runFor(16);
    seen.push(await page.evaluate(() => Number(window.__probe.textContent.replace(/,/g, ''))));
  }
  const doneAt = seen.indexOf(500);
  assert.ok(doneAt >= 23 && doneAt <= 25, 'finished after about 400 ms, at sample ' + doneAt);
  assert.ok(seen[3] > 250, 'exponential ease-out: more than half after 64 ms, got ' + seen[3]);
  for (let i = 1; i < seen.length; i++) assert.ok(seen[i] >= seen[i - 1], 'counts monotonically');
});

test('a new value during a count starts from the number shown, and a value within 1 of it stops the count', async () => {
  await show({ '0_C4': 0 });
  await page.clock.runFor(1000);
  await show({ '0_C4': 10000 });
  await page.clock.runFor(100);
  const midway = Number((await texts('0_C4'))[0].replace(/,/g, ''));
  assert.ok(midway > 0 && midway < 10000);
  await show({ '0_C4': 2000 });
  await page.clock.runFor(16);
  const after = Number((await texts('0_C4'))[0].replace(/,/g, ''));
  assert.ok(after < midway && after >= 2000, `counts down from ${midway}, shows ${after}`);
  await page.clock.runFor(700);
  assert.deepStrictEqual(await texts('0_C4'), ['2,000', '2,000']);

  await show({ '0_C4': 5000 });
  await page.clock.runFor(50);
  const shown = Number((await texts('0_C4'))[0].replace(/,/g, ''));
  await show({ '0_C4': shown + 1 });
  await page.clock.runFor(700);
  assert.deepStrictEqual(await texts('0_C4'), [String(shown + 1).replace(/\B(?=(\d{3})+(?!\d))/g, ','), String(shown + 1).replace(/\B(?=(\d{3})+(?!\d))/g, ',')]);
});

test('bursts: 100 to 109 none, 100 to 110 eight gold, 110 to 99 eight red, from 0 never, first display never', async () => {
  const steps = [];
  for (const v of [100, 109, 100, 110, 99, 0, 50]) {
    await show({ '0_C5': v });
    steps.push(await particles()); // thrown during the redraw itself
    await page.clock.runFor(1000);
  }
  assert.deepStrictEqual(steps.map((p) => p.length), [steps[0].length, 0, 0, 8, 8, 8, 0]);
  assert.ok(steps[3].every((c) => c === 'damage-particle gold'));
  assert.ok(steps[4].every((c) => c === 'damage-particle red'));
  const burstsOnC6 = async (value) => {
    return page.evaluate((v) => {
      checkDamageBurst('0_C6', v);
      const n = document.querySelectorAll('.damage-particle').length;
      document.querySelectorAll('.damage-particle').forEach((p) => p.remove());
      return n;
    }, value);
  };
  await page.evaluate(() => {
    document.querySelectorAll('.damage-particle').forEach((p) => p.remove());
    delete _prevStatValues['0_C6'];
  });
  assert.strictEqual(await burstsOnC6(100), 0, 'first display');
  assert.strictEqual(await burstsOnC6(200), 8);
});

test('particles spread from the card centre and are removed when their animation ends', async () => {
  const spread = await page.evaluate(() => {
    document.querySelectorAll('.damage-particle').forEach((p) => p.remove());
    spawnParticles(100, 200, 4);
    return Array.from(document.querySelectorAll('.damage-particle'), (p) => ({
      cls: p.className,
      at: [p.style.left, p.style.top],
      d: Math.hypot(parseFloat(p.style.getPropertyValue('--dx')), parseFloat(p.style.getPropertyValue('--dy'))),
    }));
  });
  assert.strictEqual(spread.length, 4);
  for (const p of spread) {
    assert.strictEqual(p.cls, 'damage-particle gold');
    assert.deepStrictEqual(p.at, ['100px', '200px']);
    assert.ok(p.d >= 40 && p.d <= 100);
  }
  await page.evaluate(() => document.querySelectorAll('.damage-particle').forEach((p) => p.dispatchEvent(new AnimationEvent('animationend'))));
  assert.deepStrictEqual(await particles(), []);
});

test('a changed text card pulses once; an unchanged one is not touched', async () => {
  await show({ '0_L6': '100~200' });
  await page.clock.runFor(300);
  const unchanged = await page.evaluate(() => {
    updateDisplay();
    return document.getElementById('val-0_L6').style.transform;
  });
  assert.strictEqual(unchanged, '');
  await show({ '0_L6': '300~400' });
  assert.strictEqual(await page.evaluate(() => document.getElementById('val-0_L6').style.transform), 'scale(1.15)');
  await page.clock.runFor(160);
  assert.strictEqual(await page.evaluate(() => document.getElementById('val-0_L6').style.transform), '');
});

test('a redraw marks the damage table stale and rebuilds it only while the damage tab is shown', async () => {
  const state = await page.evaluate(() => {
    currentTab = 'basic';
    _damageTableDirty = false;
    updateDisplay();
    const staleOnBasic = _damageTableDirty;
    switchTab('damage');
    const builtOnDamage = !_damageTableDirty;
    updateDisplay();
    const rebuiltAtOnce = !_damageTableDirty;
    switchTab('basic');
    return { staleOnBasic, builtOnDamage, rebuiltAtOnce };
  });
  assert.deepStrictEqual(state, { staleOnBasic: true, builtOnDamage: true, rebuiltAtOnce: true });
});

// The damage-taken cards show one hit as the defence leaves it (0_B79, 0_B81); the ranges are built
// around the hit after the off-hand's guard (0_M12, 0_M13). Tips say which is which, and while the
// guard changes the hit both copies of the card note the guarded number.
test('the damage-taken cards say that the ranges count the off-hand\'s guard, and note the guarded hit', async () => {
  const seen = await page.evaluate(() => {
    const copies = (id) => Array.from(document.querySelectorAll('[id="card-' + id + '"]'));
    const notes = () => ['0_B79', '0_B81'].map((id) => copies(id).map((c) => (c.querySelector('.card-note') || { textContent: null }).textContent));
    const tips = ['0_B79', '0_L4', '0_B81', '0_L6'].map((id) => copies(id).map((c) => c.title.includes('副手')));
    const cases = [];
    for (const [b79, m12, b81, m13] of [[34.6, 28, 50, 50], [34.6, 34, 50.2, 41], [1234.5, 1049, 7, 7]]) {
      reg.set('0_B79', b79);
      reg.set('0_M12', m12);
      reg.set('0_B81', b81);
      reg.set('0_M13', m13);
      updateDisplay();
      cases.push(notes());
    }
    return { tips, cases };
  });
  assert.deepStrictEqual(seen.tips, [[true, true], [true, true], [true, true], [true, true]]);
  assert.deepStrictEqual(seen.cases, [
    [['格挡后 28', '格挡后 28'], [null, null]],
    [[null, null], ['格挡后 41', '格挡后 41']], // floor(34.6) = 34: the guard changed nothing
    [['格挡后 1,049', '格挡后 1,049'], [null, null]],
  ]);
});
