// The pet grid by keyboard: one Tab stop for all 57 pets, arrow keys that follow the grid's rows,
// tier columns and the pets stacked in one cell, Space and Enter that tick once per press.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { freshPageRunner, cell } = require('../helpers/panel-controls');

const withPage = freshPageRunner(test);

const box = (name) => `#pet-grid input[data-pet="${name}"]`;
const focusedPet = (page) => page.evaluate(() => document.activeElement.getAttribute('data-pet') || document.activeElement.className || document.activeElement.tagName);

test('the grid is one Tab stop between the section\'s clear button and the collection list, and it remembers the pet last used', () => withPage(async (page) => {
  const stops = await page.evaluate(() => Array.from(document.querySelectorAll('#pet-grid input[data-pet]'), (b) => b.tabIndex));
  assert.strictEqual(stops.length, 57);
  assert.deepStrictEqual([stops.filter((t) => t === 0).length, stops.filter((t) => t === -1).length], [1, 56]);
  await page.focus('fieldset:has(#pet-grid) legend button');
  const path = [];
  for (const key of ['Tab', 'Tab', 'Shift+Tab', 'ArrowDown', 'ArrowRight', 'Tab', 'Shift+Tab']) {
    await page.keyboard.press(key);
    path.push(await focusedPet(page));
  }
  assert.deepStrictEqual(path, ['小火灵', 'collection-quick-btn', '小火灵', '小水灵', '小水母', 'collection-quick-btn', '小水母']);
}));

// [from, key, to]: the grid's rows are the elements 火 … 光, its columns the tiers 初级, 高级, 珍稀;
// 火's 高级 cell stacks 小火狐 and 小火烈鸟, its 珍稀 cell 小火兽, 小火牛, 名将虎, 大师虎, 王者虎.
const MOVES = [
  ['小火灵', 'ArrowRight', '小火狐'],
  ['小火狐', 'ArrowRight', '小火兽'],
  ['小火烈鸟', 'ArrowRight', '小火牛'], // the second line of one cell to the second of the next
  ['小火牛', 'ArrowLeft', '小火烈鸟'],
  ['王者虎', 'ArrowLeft', '小火烈鸟'], // the fifth line to the last of a two-pet cell
  ['小火灵', 'ArrowLeft', '小火灵'], // the left edge
  ['小火兽', 'ArrowRight', '小火兽'], // the right edge
  ['小火灵', 'ArrowDown', '小水灵'],
  ['小火狐', 'ArrowDown', '小火烈鸟'], // down inside the cell first
  ['小火烈鸟', 'ArrowDown', '小水母'], // then to the first pet of the cell below
  ['王者虎', 'ArrowDown', '小水蛙'],
  ['小水母', 'ArrowUp', '小火烈鸟'], // up to the last pet of the cell above
  ['小火兽', 'ArrowUp', '小火兽'], // the top edge
  ['小光灵', 'ArrowDown', '小光灵'], // the bottom edge
  ['小水蟹', 'Home', '小火灵'],
  ['小水蟹', 'End', '奶龙骑士'],
];

test('arrow keys, Home and End move between pets as the grid shows them', () => withPage(async (page) => {
  const seen = [];
  for (const [from, key] of MOVES) {
    await page.focus(box(from));
    await page.keyboard.press(key);
    seen.push([from, key, await focusedPet(page)]);
  }
  assert.deepStrictEqual(seen, MOVES);
  assert.strictEqual(await page.locator('#pet-grid input[data-pet]:checked').count(), 0, 'moving ticks nothing');
  assert.strictEqual(await page.evaluate(() => window.scrollX), 0, 'the arrows do not scroll the page');
}));

test('Space and Enter tick and untick the focused pet once per press, held or not', () => withPage(async (page) => {
  await page.focus(box('小水灵'));
  await page.keyboard.press('Space');
  assert.deepStrictEqual([await cell(page, '0_PET_RESISTANCE'), await page.isChecked(box('小水灵'))], [3, true]);
  await page.keyboard.press('Enter');
  assert.deepStrictEqual([await cell(page, '0_PET_RESISTANCE'), await page.isChecked(box('小水灵'))], [0, false]);
  // A held Enter repeats its key press; only the first ticks (two would untick it again).
  await page.keyboard.down('Enter');
  await page.keyboard.down('Enter');
  await page.keyboard.up('Enter');
  assert.deepStrictEqual([await cell(page, '0_PET_RESISTANCE'), await page.isChecked(box('小水灵'))], [3, true]);
  assert.strictEqual(await page.evaluate(() => document.querySelector('#pet-grid input[data-pet="小水灵"]').closest('label').classList.contains('pet-selected')), true);
}));

test('the Tab stop survives a rebuilt grid and a cleared selection', () => withPage(async (page) => {
  await page.focus(box('小电猫'));
  await page.evaluate(() => { clearPets(); buildPetGrid(); });
  await page.waitForFunction(() => document.querySelectorAll('#pet-grid input[data-pet][tabindex="0"]').length === 1);
  assert.strictEqual(await page.evaluate(() => document.querySelector('#pet-grid input[tabindex="0"]').getAttribute('data-pet')), '小电猫');
}));
