// The breakdown of every shown number: result cards, damage table cells and comparison rows open
// it; it shows the value as the view shows it with each display factor, the formula with captions
// and the inputs, which open their own breakdowns down to controls, table rows and constants.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { freshPageRunner, choose, waitForCell } = require('../helpers/panel-controls');

const withPage = freshPageRunner(test);

// What the open window shows, read from its markup.
async function readBreakdown(page) {
  return page.evaluate(() => {
    const modal = document.getElementById('breakdown-modal');
    const overlay = document.getElementById('breakdown-overlay');
    if (!modal || !overlay.classList.contains('show')) return null;
    const text = (el) => (el ? el.textContent : null);
    const sections = {};
    for (const section of modal.querySelectorAll('.bd-section')) sections[section.querySelector('h3').textContent] = section;
    const valueSection = sections['数值'] || sections['查表'];
    const inputSection = Object.entries(sections).find(([title]) => title.startsWith('输入'));
    return {
      title: text(modal.querySelector('.bd-head h2')),
      id: text(modal.querySelector('.bd-head .bd-id')),
      kind: text(modal.querySelector('.bd-head .bd-kind')),
      place: text(modal.querySelector('.bd-place')),
      crumbs: Array.from(modal.querySelectorAll('.bd-crumbs button.bd-crumb'), (c) => c.textContent), // the way back
      values: valueSection ? Array.from(valueSection.querySelectorAll('tbody tr'), (tr) => Array.from(tr.children, (c) => c.textContent)) : [],
      heads: valueSection ? Array.from(valueSection.querySelectorAll('thead th'), (th) => th.textContent) : [],
      notes: Array.from(modal.querySelectorAll('.bd-note'), (n) => n.textContent),
      formula: text(modal.querySelector('.bd-formula')),
      inputs: inputSection ? Array.from(inputSection[1].querySelectorAll('tr.bd-input'), (tr) => ({
        kind: text(tr.querySelector('.bd-kind')),
        caption: text(tr.querySelector('.bd-caption')),
        id: text(tr.querySelector('.bd-id')),
        values: Array.from(tr.querySelectorAll('td'), (td) => td.textContent),
        differs: tr.classList.contains('bd-diff'),
      })) : [],
      controls: Array.from(modal.querySelectorAll('.bd-control'), (b) => b.textContent),
      focused: document.activeElement ? (document.activeElement.id || document.activeElement.className) : null,
    };
  });
}

async function openOn(page, selector) {
  await page.click(selector);
  await page.waitForSelector('#breakdown-overlay.show');
  return readBreakdown(page);
}

// Opens the breakdown step of the input with that caption.
async function openInput(page, caption) {
  await page.evaluate((c) => {
    const rows = Array.from(document.querySelectorAll('#breakdown-modal tr.bd-input'));
    const row = rows.find((tr) => tr.querySelector('.bd-caption').textContent === c);
    if (!row) throw new Error('no input ' + c);
    row.querySelector('.bd-link').click();
  }, caption);
  return readBreakdown(page);
}

// Shows the number of the ranged build: tier-8 bow 逆流长弓 (ranged 97) on 射手主 with the piercing
// gem 穿刺20, against 海拉 of 尼伯龙根 (a tier-7 boss dungeon: penetration 28.79 %).
async function chooseBowBuild(page) {
  await choose(page, 'sel_G8', '射手主');
  await choose(page, 'sel_H8', '逆流长弓');
  await choose(page, 'sel_E6', '穿刺20');
  await choose(page, 'sel_dungeon_world', '尼伯龙根');
  await choose(page, 'sel_dungeon_name', '海拉');
  await waitForCell(page, '0_J91', '穿刺 中级(+11.05%)');
}

test('a skill with penetration and a gem: its shown damage, each factor on a line, its formula and its inputs', async () => {
  await withPage(async (page) => {
    await chooseBowBuild(page);
    await page.evaluate(() => switchTab('damage'));
    // The damage tab counts the dungeon's penetration inside the formulas: '3_AF15' held at the
    // weapon's rate there. The rate, the table's own evaluation and the value texts come from the page.
    const evaluated = await page.evaluate(() => {
      const pen = getCurrentPenetration();
      const values = damageTableValues(pen);
      return {
        rate: pen.rate,
        rateText: breakdownValueText(pen.rate),
        tableValue: values.get('1_F1'),
        liveValue: reg.get('1_F1'),
        liveRate: reg.get('3_AF15'),
        gemText: breakdownValueText(values.get('0_J90')),
        gem: values.get('0_J90'),
      };
    });
    assert.ok(evaluated.rate > 0 && evaluated.rate < 1, 'a tier-8 weapon in a tier-7 boss dungeon is penetrated in part');
    const gem = Math.pow(1.003, 35);
    assert.ok(Math.abs(evaluated.gem - gem) < 1e-12, 'the 20-level piercing gem: 35 layers of 1.003');
    const cellValue = Math.floor(97 * 1.2 * 1 * evaluated.rate * 1 * evaluated.gem); // 力量 × 1.2 × 穿刺 × 穿透系数 × 灵魂助力 × 增伤
    assert.equal(evaluated.tableValue, cellValue, 'the table\'s evaluation is the formula with the dungeon\'s rate inside');
    assert.equal(evaluated.liveRate, 1, 'the live registry keeps 3_AF15 as the workbook gives it');
    assert.equal(evaluated.liveValue, Math.floor(97 * 1.2 * evaluated.gem), 'the live registry is not reduced');
    assert.notEqual(evaluated.tableValue, evaluated.liveValue);
    const shown = await page.textContent('td[data-cell="1_F1"]');
    const view = await openOn(page, 'td[data-cell="1_F1"]');
    assert.equal(view.title, 'T5及以上单弓');
    assert.equal(view.id, '1_F1');
    assert.equal(view.place, '伤害分析 › 弓系技能 › T5及以上单弓');
    assert.deepEqual(view.values, [
      ['单元格值', String(cellValue)],
      ['显示', String(cellValue)],
    ], 'no penetration line: the rate is inside the formula');
    assert.equal(shown, String(cellValue), 'the table shows what the breakdown shows');
    assert.equal(view.formula, '向下取整(力量 × 1.2 × 穿刺 × 穿透系数 × 灵魂助力 × 穿刺扩散增伤)');
    assert.deepEqual(view.inputs.map((i) => [i.kind, i.caption, i.id, i.values[0]]), [
      ['公式', '力量', '0_C5', '97'],
      ['公式', '穿刺', '0_F75', '1'],
      ['公式', '穿透系数', '3_AF15', evaluated.rateText],
      ['公式', '灵魂助力', '0_J82', '1'],
      ['公式', '穿刺扩散增伤', '0_J90', evaluated.gemText],
    ]);
    assert.equal(evaluated.gemText, gem.toFixed(6));
    const rateStep = await openInput(page, '穿透系数');
    assert.deepEqual(rateStep.crumbs, ['T5及以上单弓']);
    assert.deepEqual(rateStep.notes, ['伤害分析中此值为所选副本的穿透率，代替公式结果 1'], 'the rate stands in place of the formula');
    await page.click('.bd-crumbs button.bd-crumb');
    assert.equal((await readBreakdown(page)).id, '1_F1', 'the breadcrumb goes back to the damage cell');
    const gemStep = await openInput(page, '穿刺扩散增伤');
    assert.deepEqual(gemStep.crumbs, ['T5及以上单弓']);
    assert.deepEqual(gemStep.inputs.map((i) => [i.kind, i.caption, i.values[0]]), [
      ['输入', '伤害宝石', '“穿刺20”'],
      ['输入', '主手', '“射手主”'],
      ['常量', '穿刺/扩散每层增伤系数', '1.003'],
      ['常量', '30级宝石层数', '55'],
      ['常量', '20级宝石层数', '35'],
      ['常量', '10级宝石层数', '20'],
    ]);
    const choice = await openInput(page, '伤害宝石');
    assert.deepEqual(choice.crumbs, ['T5及以上单弓', '穿刺扩散增伤']);
    assert.equal(choice.kind, '输入');
    assert.deepEqual(choice.controls, ['前往：穿刺/扩散']);
    await page.click('.bd-control');
    assert.equal(await readBreakdown(page), null, 'going to the control closes the window');
    await page.waitForFunction(() => document.activeElement.classList.contains('cs-btn'));
    const focus = await page.evaluate(() => [currentTab, document.activeElement.nextElementSibling.id]);
    assert.deepEqual(focus, ['basic', 'sel_E6'], 'the basic tab shows, the select\'s panel button has focus');
  });
});

test('a table lookup shows its table, row, column and key, and the row it read', async () => {
  await withPage(async (page) => {
    await chooseBowBuild(page);
    await openOn(page, '#card-0_C5');
    await openInput(page, '主手 · 远程攻击');
    const lookup = await openInput(page, '「逆流长弓」Y列');
    assert.equal(lookup.kind, '查表');
    assert.equal(lookup.id, '数据代码_U2:Z61');
    const rows = Object.fromEntries(lookup.values.map(([k, v]) => [k, v]));
    assert.equal(rows['查表键'], '“逆流长弓”');
    assert.equal(rows['表'], '数据代码_U2:Z61');
    assert.equal(rows['列'], '第5列', 'a column without a header is told by its place, not its sheet letter');
    assert.equal(rows['结果'], '97');
    const row = await page.evaluate((n) => LOOKUP_TABLES['数据代码_U2:Z61'].rows[n].U, rows['行']);
    assert.equal(row, '逆流长弓', 'the row shown is the row of the key');
    assert.deepEqual(lookup.crumbs, ['力量(远攻)', '主手 · 远程攻击']);
  });
});

test('a blessed armour piece: 赐福护甲 in the armour card, set by the blessing switch it takes the player to', async () => {
  await withPage(async (page) => {
    await choose(page, 'sel_G4', '骑士头');
    await choose(page, 'sel_H4', '断浪头盔');
    await page.click('#lbl_bless_H4');
    await waitForCell(page, '0_BLESS_ARMOR', 5);
    const armour = await openOn(page, '#card-0_C8');
    assert.equal(armour.title, '物理防御');
    assert.equal(armour.place, '基础属性面板 › 物理防御（工作簿：护甲）');
    assert.deepEqual(armour.values, [['单元格值', '52'], ['显示', '52']], '47 armour of 断浪头盔 + 5 of its blessing');
    const bless = armour.inputs.find((i) => i.id === '0_BLESS_ARMOR');
    assert.deepEqual([bless.kind, bless.caption, bless.values[0]], ['输入', '赐福护甲', '5']);
    const step = await openInput(page, '赐福护甲');
    assert.equal(step.notes[0], '由已赐福的T7/T8防具合计');
    assert.deepEqual(step.controls, ['前往：头 · 赐福（+5）']);
    await page.click('.bd-control');
    assert.equal(await readBreakdown(page), null, 'going to the control closes the window');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'bless_H4');
  });
});

test('a pet bonus: 跟宠近战物攻 in the melee card, set by the pets chosen in the grid', async () => {
  await withPage(async (page) => {
    await page.click('input[data-pet="小电灵"]');
    await page.click('input[data-pet="小电蛇"]');
    await waitForCell(page, '0_PET_MELEE_ATK', 8);
    const melee = await openOn(page, '#card-0_C4');
    assert.equal(melee.values[0][1], '8', '3 + 5 from the two pets of different tiers');
    const pet = melee.inputs.find((i) => i.id === '0_PET_MELEE_ATK');
    assert.deepEqual([pet.caption, pet.values[0]], ['跟宠近战物攻', '8']);
    const step = await openInput(page, '跟宠近战物攻');
    assert.match(step.notes[0], /^由「跟宠图鉴」中勾选的跟宠与激活的收藏合计：.*近战物攻\+8/);
    assert.deepEqual(step.controls, ['前往：跟宠 小电灵（+3）', '前往：跟宠 小电蛇（+5）']);
  });
});

test('keyboard: the cards are one Tab stop with arrow keys inside; Enter opens and drills down, Backspace and breadcrumbs go back, Escape closes', async () => {
  await withPage(async (page) => {
    await chooseBowBuild(page);
    const stops = () => page.evaluate(() => Array.from(document.querySelectorAll('#basic-stats [tabindex="0"]'), (el) => el.id));
    assert.deepEqual(await stops(), ['card-0_C3'], 'the first card takes Tab');
    await page.focus('#card-0_C3');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'card-0_C5', 'arrows move between the cards');
    assert.deepEqual(await stops(), ['card-0_C5'], 'the card used last takes Tab');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.closest('#basic-stats')), null, 'Tab leaves the cards');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'card-0_C5', 'and comes back to the card used last');
    await page.keyboard.press('Enter');
    let view = await readBreakdown(page);
    assert.equal(view.title, '力量(远攻)');
    assert.equal(view.focused, 'breakdown-title', 'focus moves into the window');
    await page.keyboard.press('w');
    assert.equal(await page.evaluate(() => currentTab), 'basic', 'page shortcuts wait while the window is open');
    await page.keyboard.press('Tab'); // the close button comes first
    await page.keyboard.press('Tab'); // then the formula's first cell
    await page.keyboard.press('Enter');
    view = await readBreakdown(page);
    assert.deepEqual(view.crumbs, ['力量(远攻)'], 'one step down');
    assert.equal(view.title, '头 · 远程攻击');
    await page.keyboard.press('Tab'); // close
    await page.keyboard.press('Tab'); // the crumb back to 力量(远攻)
    await page.keyboard.press('Tab'); // the formula's first cell: the helmet
    await page.keyboard.press('Enter');
    view = await readBreakdown(page);
    assert.deepEqual(view.crumbs, ['力量(远攻)', '头 · 远程攻击']);
    assert.equal(view.title, '头 · 装备');
    await page.keyboard.press('Backspace');
    assert.equal((await readBreakdown(page)).title, '头 · 远程攻击');
    await page.click('.bd-crumbs .bd-crumb');
    assert.equal((await readBreakdown(page)).title, '力量(远攻)');
    await page.keyboard.press('Escape');
    assert.equal(await readBreakdown(page), null);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'card-0_C5', 'focus returns to the card');
    await page.focus('#card-0_C5');
    await page.keyboard.press(' ');
    assert.equal((await readBreakdown(page)).id, '0_C5', 'Space opens too');
  });
});

test('every card and every damage cell opens the breakdown of its own cell with the value it shows', async () => {
  await withPage(async (page) => {
    await chooseBowBuild(page);
    await choose(page, 'sel_K21', '已触发');
    await page.evaluate(() => switchTab('damage'));
    await page.waitForFunction(() => !document.querySelector('.counting-active'));
    const mismatches = await page.evaluate(() => {
      const out = [];
      const targets = document.querySelectorAll('#basic-stats .stat-card, #range-stats .stat-card, #damage-tables td[data-cell]');
      for (const el of targets) {
        const cellId = el.getAttribute('data-cell') || el.id.slice('card-'.length);
        const shownThere = el.classList.contains('stat-card') ? el.querySelector('.value').textContent : el.textContent;
        el.click();
        const modal = document.getElementById('breakdown-modal');
        const shown = modal.querySelector('.bd-shown-row .bd-shown');
        if (modal.querySelector('.bd-head .bd-id').textContent !== cellId || !shown || shown.textContent !== shownThere) {
          out.push([cellId, shownThere, shown && shown.textContent]);
        }
        closeBreakdown(false);
      }
      const tableCells = DAMAGE_TABLE_SECTIONS.flatMap((s) => s.rows.flatMap(([, ...cells]) => cells)).filter(Boolean);
      return [targets.length - tableCells.length, out];
    });
    assert.deepEqual(mismatches, [19, []], 'the 19 cards and every cell of the damage table');
  });
});

test('an open breakdown follows a change of the build', async () => {
  await withPage(async (page) => {
    const before = await openOn(page, '#card-0_C8');
    assert.equal(before.values[0][1], '0');
    await page.evaluate(() => {
      for (const [id, v] of [['sel_G4', '骑士头'], ['sel_H4', '断浪头盔']]) {
        const el = document.getElementById(id);
        el.value = v;
        el.dispatchEvent(new Event('change', { bubbles: true }));
      }
    });
    await page.waitForFunction(() => document.querySelector('#breakdown-modal .bd-shown').textContent === '47');
    const after = await readBreakdown(page);
    assert.equal(after.inputs[0].values[0], '47', '面板累计 · 抗性 now holds the helmet');
  });
});

test('the comparison shows side A and side B next to each other and marks the inputs that differ', async () => {
  await withPage(async (page) => {
    await chooseBowBuild(page);
    await page.evaluate(() => savePreset(1));
    await choose(page, 'sel_E6', '穿刺30');
    await waitForCell(page, '0_J91', '穿刺 高级(+17.91%)');
    await page.evaluate(() => switchTab('compare'));
    await page.waitForFunction(() => document.getElementById('cmp-sel-dungeon').value === '海拉');
    await choose(page, 'cmp-preset-b', '1');
    await page.waitForSelector('#compare-result tr[data-cell="1_F1"]');
    const damage = await openOn(page, '#compare-result tr[data-cell="1_F1"]');
    assert.deepEqual(damage.heads, ['', '当前配置', '预设1']);
    assert.equal(damage.place, '预设对比 › 伤害对比 › 弓系技能 › T5及以上单弓');
    const rowTexts = await page.$$eval('#compare-result tr[data-cell="1_F1"] td', (tds) => tds.map((td) => td.textContent));
    assert.deepEqual(damage.values.find((r) => r[0] === '显示'), ['显示', rowTexts[1], rowTexts[2]]);
    const byCaption = Object.fromEntries(damage.inputs.map((i) => [i.caption, i]));
    assert.equal(byCaption['穿刺扩散增伤'].differs, true);
    assert.equal(byCaption['力量'].differs, false);
    assert.deepEqual(byCaption['穿透系数'].values, ['0.2879', '0.2879'], 'penetration is inside the formulas here');
    const rate = await openInput(page, '穿透系数');
    assert.equal(rate.notes.length, 2, 'both sides: the rate stands in place of the formula');
    assert.match(rate.notes[0], /^当前配置：对比时此值为所选副本的穿透率，代替公式结果 1$/);
    await page.keyboard.press('Escape');
    const stat = await openOn(page, '#compare-result tr[data-cell="0_C10"]');
    assert.equal(stat.title, '物防免伤');
    assert.deepEqual(stat.values.map((r) => r[0]), ['单元格值', '显示为百分数', '显示']);
  });
});

test('the window keeps to the theme and fits a narrow window, the sidebar out of the way', async () => {
  await withPage(async (page) => {
    for (const [theme, width] of [['dark', 1120], ['light', 700], ['light', 420]]) {
      await page.setViewportSize({ width, height: 770 });
      await page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
      const card = width <= 768 ? '.bottom-stats #card-0_C8' : '#sidebar #card-0_C8';
      await page.evaluate((sel) => document.querySelector(sel).click(), card);
      const look = await page.evaluate(() => {
        const modal = document.getElementById('breakdown-modal');
        const root = getComputedStyle(document.documentElement);
        const box = modal.getBoundingClientRect();
        return {
          background: getComputedStyle(modal).backgroundColor,
          bg2: root.getPropertyValue('--bg2').trim(),
          title: getComputedStyle(modal.querySelector('h2')).color,
          accentText: root.getPropertyValue('--accent-text').trim(),
          inside: box.left >= 0 && box.right <= innerWidth && box.top >= 0 && box.bottom <= innerHeight,
          pageWidth: document.documentElement.scrollWidth <= innerWidth,
        };
      });
      const hex = (rgb) => '#' + rgb.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('');
      assert.equal(hex(look.background), look.bg2, `${theme} ${width}: the window's background follows the theme`);
      assert.equal(hex(look.title), look.accentText, `${theme} ${width}: the title in the theme's accent text colour`);
      assert.notEqual(look.bg2, theme === 'light' ? '#16213e' : '#ffffff', `${theme} ${width}: the theme is the one asked for`);
      assert.ok(look.inside, `${theme} ${width}: the window fits`);
      assert.ok(look.pageWidth, `${theme} ${width}: nothing spills sideways`);
      await page.keyboard.press('Escape');
    }
  });
});

test('explainCell answers its shape for every formula and input cell, each with a caption of its own', async () => {
  await withPage(async (page) => {
    await chooseBowBuild(page);
    const problems = await page.evaluate(() => {
      const out = [];
      const ids = new Set([...Object.keys(FORMULA_DEPS), ...Object.keys(REVERSE_DEPS)]);
      for (const id of ids) {
        const e = explainCell(id);
        if (Object.keys(e).join() !== 'id,caption,value,text,inputs') out.push([id, 'keys', Object.keys(e).join()]);
        if (cellCaption(id).source === 'derived' || e.caption === id || !e.caption) out.push([id, 'caption', e.caption]);
        for (const input of e.inputs) {
          if (Object.keys(input).join() !== 'id,caption,value,kind') out.push([id, 'input keys', Object.keys(input).join()]);
          if (!['formula', 'input', 'table', 'constant'].includes(input.kind)) out.push([id, 'kind', input.kind]);
        }
      }
      return [ids.size, out];
    });
    assert.deepEqual(problems[1], []);
    assert.ok(problems[0] > 328);
    const gem = await page.evaluate(() => explainCell('0_J90'));
    assert.equal(gem.caption, '穿刺扩散增伤');
    assert.equal(gem.value, Math.pow(1.003, 35));
    assert.deepEqual(gem.inputs.slice(0, 2), [
      { id: '0_E6', caption: '伤害宝石', value: '穿刺20', kind: 'input' },
      { id: '0_G8', caption: '主手', value: '射手主', kind: 'input' },
    ]);
  });
});

// A number is written with up to six decimals unless those would round it across the half its
// shown whole number turns on: the breakdown never says 816.5 beside a card showing 816.
test('breakdown numbers round the way the shown number rounds', async () => {
  await withPage(async (page) => {
    const texts = await page.evaluate(() => [816.4999999999999, 816.5, 130.55, 0.61290004, 2.0000001, 12345.4999999999, -3.4999999999].map(breakdownNumberText));
    // -3.4999999999 and -3.5 both show as -3 (half up), so six decimals serve there.
    assert.deepEqual(texts, ['816.4999999999999', '816.5', '130.55', '0.6129', '2', '12,345.4999999999', '-3.5']);
  });
});
