// The build card in Chromium: for random builds the card's QR code reads back as the exact build
// code, in both themes; a card dropped or pasted on the page offers its build and applies it as a
// pasted code does; pictures without a code, with another QR text, too large or no picture at all
// change nothing and say why; saving goes to the launcher's dialog as the PNG's bytes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const zlib = require('zlib');
const { pageRunner } = require('../helpers/page-runner');
const { seededRandom } = require('../helpers/seeded-random');
const { pageBuildState, randomChange } = require('../helpers/build-state');
const { STORAGE_KEY } = require('../helpers/saved-build');
const { LIVE } = require('../../bench/sample-builds');

const withPage = pageRunner(test, { storage: { [STORAGE_KEY]: JSON.stringify(LIVE) } });

// Runs in the page: the card of the live build as a PNG file, read back.
function cardRoundTrip() {
  return (async () => {
    const canvas = drawBuildCard(buildCardContent());
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    const found = await readBuildCard(new File([blob], 'card.png', { type: 'image/png' }));
    return { code: buildCode(), found, width: canvas.width, height: canvas.height };
  })();
}

test('for random builds the card\'s QR code reads back as the exact build code, in both themes', () => withPage(async (page) => {
  const random = seededRandom(30);
  for (let build = 0; build < 6; build++) {
    for (let k = 0; k < 4; k++) await randomChange(page, random);
    await page.evaluate(() => _flushInput());
    if (build === 3) await page.evaluate(() => toggleTheme());
    const out = await page.evaluate(cardRoundTrip);
    assert.deepStrictEqual(out.found, { ok: true, code: out.code }, `build ${build}`);
    assert.ok(out.width >= 700 && out.height > out.width, 'a portrait card, wide enough to read at half size');
  }
}));

test('the card shows the build\'s parts and takes the theme\'s background', () => withPage(async (page) => {
  const out = await page.evaluate(async () => {
    const shown = [];
    for (const light of [false, true]) {
      const theme = () => document.documentElement.getAttribute('data-theme') === 'light';
      if (theme() !== light) toggleTheme();
      while (theme() !== light) await new Promise((resolve) => setTimeout(resolve, 20));
      const content = buildCardContent();
      const canvas = drawBuildCard(content);
      const pixel = Array.from(canvas.getContext('2d').getImageData(canvas.width - 5, canvas.height - 5, 1, 1).data.slice(0, 3));
      const probe = document.createElement('span');
      probe.style.color = 'var(--bg2)';
      document.body.appendChild(probe);
      const bg = getComputedStyle(probe).color;
      probe.remove();
      shown.push({ content, pixel: 'rgb(' + pixel.join(', ') + ')', bg });
    }
    return shown;
  });
  for (const { content, pixel, bg } of out) {
    assert.strictEqual(pixel, bg);
    assert.deepStrictEqual(content.slots.map((s) => s.slot), ['头盔', '胸甲', '裤子', '鞋子', '主手', '副手']);
    assert.deepStrictEqual([content.slots[0].item, content.slots[0].tier, content.slots[4].item, content.slots[4].tier],
      ['断浪头盔', 'T8', '断浪短剑', 'T8']);
    assert.match(content.spirit, /^嫦娥/);
    assert.match(content.target, /女武神/);
    assert.strictEqual(content.skills.length, 3);
    const values = content.skills.map((s) => Number(s.value.replace(/,/g, '')));
    assert.ok(values[0] >= values[1] && values[1] >= values[2] && values[2] > 0);
    assert.strictEqual(content.version, await page.evaluate(() => APP_VERSION));
  }
  assert.notStrictEqual(out[0].bg, out[1].bg);
}));

test('a card dropped or pasted offers its build; applying it is the pasted code\'s apply', () => withPage(async (page) => {
  // The card of another build, made on the page and the live build put back.
  const card = await page.evaluate(async () => {
    const before = collectCurrentState();
    applyBuildCode(encodeBuildCode({ ...before, '0_E3': '锋利Ⅸ', '0_K21': '已触发', __selectedPets: ['小火狐'] }));
    _flushInput();
    const canvas = drawBuildCard(buildCardContent());
    const code = buildCode();
    applyBuildCode(encodeBuildCode(before));
    _flushInput();
    return { url: canvas.toDataURL('image/png'), code };
  });
  for (const how of ['drop', 'paste']) {
    const before = await page.evaluate(() => buildCode());
    await page.evaluate(async ([url, how]) => {
      window.__applied = [];
      if (!window.__applyWatched) {
        const apply = applyBuildCode;
        applyBuildCode = (text) => { window.__applied.push(text); return apply(text); };
        window.__applyWatched = true;
      }
      const blob = await (await fetch(url)).blob();
      const data = new DataTransfer();
      data.items.add(new File([blob], 'card.png', { type: 'image/png' }));
      if (how === 'drop') document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
      else document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, [card.url, how]);
    await page.waitForSelector('.toast-item .toast-action');
    // The offer alone changes nothing; its button applies the card's code.
    assert.strictEqual(await page.evaluate(() => buildCode()), before, how);
    await page.locator('.toast-item .toast-action').last().click();
    const after = await page.evaluate(() => ({ applied: window.__applied, code: buildCode(), e3: reg.get('0_E3') }));
    assert.deepStrictEqual(after, { applied: [card.code], code: card.code, e3: '锋利Ⅸ' }, how);
    await page.evaluate(() => { undoBuild(); _flushInput(); });
  }
}));

// A PNG whose header claims `width` × `height` pixels, with only a few bytes of picture after it.
function pngClaiming(width, height) {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 1; // bit depth
  header[9] = 0; // grey
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.alloc(64))), chunk('IEND', Buffer.alloc(0))]).toString('base64');
}

test('pictures without a build code, with another QR text, too large or not pictures change nothing and say why', () => withPage(async (page) => {
  const messages = await page.evaluate(() => ({ ...CARD_MESSAGES, garbage: BUILD_CODE_MESSAGES.garbage, checksum: BUILD_CODE_MESSAGES.checksum }));
  const cases = [
    ['a picture without a code', 'blank', [messages.noCode]],
    ['a QR code of a web address', 'qr:https://example.org/build', [messages.garbage]],
    ['a QR code of a build code with one letter changed', 'qr:mistyped', [messages.checksum]],
    ['a file over the size limit', 'big', [messages.tooLarge]],
    ['a picture claiming 40,000 × 40,000 pixels', 'claims', [messages.tooLarge, messages.notImage]],
    ['a text file named as a picture', 'text', [messages.notImage]],
  ];
  const claims = pngClaiming(40000, 40000);
  for (const [name, kind, expected] of cases) {
    const before = await pageBuildState(page);
    const found = await page.evaluate(async ([kind, claims]) => {
      let file;
      const pngOf = (canvas) => new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
      if (kind === 'blank' || kind.startsWith('qr:')) {
        const canvas = document.createElement('canvas');
        canvas.width = 400;
        canvas.height = 400;
        const ctx = canvas.getContext('2d');
        ctx.fillStyle = '#ffffff';
        ctx.fillRect(0, 0, 400, 400);
        if (kind.startsWith('qr:')) {
          let text = kind.slice(3);
          if (text === 'mistyped') {
            const code = buildCode();
            const at = code.length - 3;
            text = code.slice(0, at) + (code[at] === 'A' ? 'B' : 'A') + code.slice(at + 1);
          }
          const modules = buildCodeQrModules(text);
          ctx.fillStyle = '#000000';
          modules.forEach((row, r) => row.forEach((dark, c) => { if (dark) ctx.fillRect(40 + c * 7, 40 + r * 7, 7, 7); }));
        }
        file = new File([await pngOf(canvas)], 'x.png', { type: 'image/png' });
      } else if (kind === 'big') {
        file = new File([new Uint8Array(CARD_READ_MAX_BYTES + 1)], 'big.png', { type: 'image/png' });
      } else if (kind === 'claims') {
        file = new File([Uint8Array.from(atob(claims), (c) => c.charCodeAt(0))], 'huge.png', { type: 'image/png' });
      } else {
        file = new File(['LJ1-not a picture'], 'code.png', { type: 'image/png' });
      }
      window.__toasts = [];
      const show = showToast;
      showToast = (msg, type, options) => { window.__toasts.push([msg, type, Boolean(options && options.action)]); return show(msg, type, options); };
      const result = await offerBuildCard(file);
      showToast = show;
      return { result, toasts: window.__toasts };
    }, [kind, claims]);
    assert.strictEqual(found.result.ok, false, name);
    assert.ok(expected.includes(found.result.message), `${name}: ${found.result.message}`);
    assert.deepStrictEqual(found.toasts, [[found.result.message, 'warning', false]], name);
    assert.strictEqual(await pageBuildState(page), before, `${name} changes nothing`);
  }
}));

test('saving gives the launcher\'s dialog the PNG\'s bytes, a browser a download; copying puts the picture on the clipboard', () => withPage(async (page) => {
  await page.locator('#build-card-btn').click();
  await page.waitForFunction(() => isBuildCardOpen() && getEl('card-image') !== null);
  // A plain browser downloads the file.
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('.card-save').click()]);
  assert.strictEqual(download.suggestedFilename(), '砾晶配置卡.png');
  const out = await page.evaluate(async () => {
    const sent = [];
    window.webkit = { messageHandlers: { brimle: { postMessage: (message) => { sent.push(message); return { outcome: 'saved', reason: '' }; } } } };
    const outcome = await saveBuildCard();
    delete window.webkit;
    const bytes = Uint8Array.from(atob(sent[0].base64), (c) => c.charCodeAt(0));
    const read = await readBuildCard(new File([bytes], 'saved.png', { type: 'image/png' }));
    const copied = [];
    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { write: (items) => { copied.push(...items); return Promise.resolve(); } } });
    const copiedOk = await copyBuildCard();
    return { outcome, kind: sent[0].kind, fileName: sent[0].fileName, hasText: 'text' in sent[0], read, code: buildCode(),
      copiedOk, types: copied.flatMap((item) => item.types) };
  });
  assert.deepStrictEqual(out, { outcome: 'saved', kind: 'save-file', fileName: '砾晶配置卡.png', hasText: false,
    read: { ok: true, code: out.code }, code: out.code, copiedOk: true, types: ['image/png'] });
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.evaluate(() => [isBuildCardOpen(), document.activeElement.id].join()), 'false,build-card-btn');
}));
