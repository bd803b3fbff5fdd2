// The proving search from the page: an inventory keeps every listed build to owned pieces, limits
// on result cards hold for every listed build evaluated afresh, and a search paused in its worker
// and resumed ends on the answer of one never paused.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launchBrowser, openCalculator } = require('../helpers/browser');
const { STORAGE_KEY } = require('../helpers/saved-build');
const { LIVE } = require('../../bench/sample-builds');

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(async () => { if (browser) await browser.close(); });

async function withPage(fn) {
  const page = await openCalculator(browser.context, { storage: { [STORAGE_KEY]: JSON.stringify(LIVE) } });
  try {
    await page.waitForTimeout(300);
    await page.evaluate(() => {
      spawnParticles = () => {};
      window.onlySlots = (free) => {
        const slots = {};
        for (const slot of EQUIP_SLOTS) slots[slot.slot] = { item: false, enchantment: false };
        return { ...free, slots: { ...slots, ...(free.slots || {}) } };
      };
    });
    await fn(page);
    assert.deepStrictEqual(page.pageErrors.map(String), []);
  } finally {
    await page.close();
  }
}

test('an inventory search lists only owned pieces, and limits hold for every listed build', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    const helmets = slotItemNames('头盔').filter((name) => getEquipTierNum(name) >= 6).slice(0, 3);
    const owned = { slots: { 头盔: helmets.map((item, i) => ({ item, enchant: i === 0 ? undefined : '' })) } };
    const settings = onlySlots({ slots: { 头盔: { item: true, enchantment: true, type: true, tier: true } }, owned, gems: true });
    const inventory = await optimise(null, settings);
    // A floor on 生命 above the build's own: every listed build must raise it.
    const wide = onlySlots({ slots: { 主手: { item: true, enchantment: true }, 头盔: { enchantment: true } }, gems: true });
    const life = focusValue(evaluateLiveBuild(), '0_C3');
    const limited = startOptimiserSearch(null, { ...wide, limits: [{ key: '0_C3', min: life + 1 }] });
    await limited.done;
    const target = liveBuildTarget();
    return {
      helmets, current: cellValueText(reg.get('0_H4')),
      inventory: inventory.results.map((r) => r.differences.filter((d) => d.part === '头盔').map((d) => d.to)),
      proven: inventory.proven,
      limited: limited.results.map((r) => focusValue(evaluateBuildRecord(optimiserResultRecord(limited, r), target), '0_C3')),
      floor: life + 1,
    };
  });
  assert.ok(out.inventory.length > 0);
  assert.strictEqual(out.proven, true);
  for (const changes of out.inventory) {
    for (const to of changes) assert.ok(out.helmets.some((item) => to === item || to.startsWith(item + ' · ')), to);
    // Pieces owned with no enchantment carry none.
    for (const to of changes) if (!to.startsWith(out.helmets[0])) assert.ok(!to.includes('Ⅴ') && !to.includes('Ⅹ'), to);
  }
  for (const value of out.limited) assert.ok(value >= out.floor, `${value} below ${out.floor}`);
}));

test('a search paused in its worker and resumed ends on the answer of one never paused', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    const settings = onlySlots({ slots: { 主手: { item: true, enchantment: true }, 头盔: { item: true, enchantment: true } }, gems: true });
    const whole = startOptimiserSearch(null, settings);
    await whole.done;
    const paused = startOptimiserSearch(null, settings);
    paused.pause();
    let t0 = performance.now();
    while (paused.evaluated === 0 && performance.now() - t0 < 3000) await new Promise((r) => setTimeout(r, 50));
    const atPause = paused.evaluated;
    await new Promise((r) => setTimeout(r, 600));
    const still = paused.evaluated === atPause && !paused.finished;
    paused.resume();
    await paused.done;
    const plain = (s) => s.results.map((r) => [r.value, r.choice.join(',')]);
    return { still, paused: plain(paused), whole: plain(whole), proven: [whole.proven, paused.proven], progress: paused.progress };
  });
  assert.strictEqual(out.still, true, 'nothing is evaluated while paused');
  assert.deepStrictEqual(out.proven, [true, true]);
  assert.deepStrictEqual(out.paused, out.whole);
  assert.strictEqual(out.progress.provenShare, 1);
  assert.strictEqual(out.progress.gap, 0);
}));
