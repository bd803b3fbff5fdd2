// The build card drawn with the page's canvas: the current theme's colours, sizes chosen so the
// card is still readable when a chat shows it at half its width, and the QR code dark on a light
// square whatever the theme, as every reader expects.

var CARD_WIDTH = 720;
var CARD_PAD = 32;
var CARD_FONT = '"Noto Sans SC", "Microsoft YaHei", "PingFang SC", sans-serif';
var CARD_QR_SIZE = 232; // the light square holding the code, quiet zone included
var CARD_QR_QUIET = 4; // modules of light border a reader needs
var CARD_CODE_LINE = 22; // characters of the code per line beside the QR code
var CARD_TOP = 130; // the first heading's baseline, under the title band
var CARD_HEADING = 36; // from a heading to its first row
var CARD_LINE = 34;
var CARD_SECTION_GAP = 12;
var CARD_SECTION_ROOM = CARD_HEADING + CARD_SECTION_GAP;
var CARD_LABEL = 110; // the width of the rows' labels

function _cardColours() {
  const style = getComputedStyle(document.body);
  const read = (name, fallback) => style.getPropertyValue(name).trim() || fallback;
  return {
    bg: read('--bg2', '#16213e'), panel: read('--bg3', '#0f3460'), text: read('--text', '#e0e0e0'),
    muted: read('--muted-text', '#9a9abc'), gold: read('--gold-text', '#f0c040'), accent: read('--accent-text', '#f4667e'),
    green: read('--green-text', '#4ecca3'), border: read('--border', '#2a2a4a'),
  };
}

function _cardText(ctx, text, x, y, size, colour, weight = 400, align = 'left') {
  ctx.font = weight + ' ' + size + 'px ' + CARD_FONT;
  ctx.fillStyle = colour;
  ctx.textAlign = align;
  ctx.fillText(text, x, y);
}

// Text cut with "…" to fit `width`.
function _cardFit(ctx, text, width, size, weight = 400) {
  ctx.font = weight + ' ' + size + 'px ' + CARD_FONT;
  if (ctx.measureText(text).width <= width) return text;
  let cut = text;
  while (cut.length > 1 && ctx.measureText(cut + '…').width > width) cut = cut.slice(0, -1);
  return cut + '…';
}

function _cardQr(ctx, code, x, y) {
  const modules = buildCodeQrModules(code);
  const count = modules.length + 2 * CARD_QR_QUIET;
  const unit = Math.floor(CARD_QR_SIZE / count);
  const size = unit * count;
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(x, y, size, size);
  ctx.fillStyle = '#000000';
  modules.forEach((row, r) => row.forEach((dark, c) => {
    if (dark) ctx.fillRect(x + (c + CARD_QR_QUIET) * unit, y + (r + CARD_QR_QUIET) * unit, unit, unit);
  }));
  return size;
}

// The card's sections: [heading, [label, text] rows, 'result' when the rows are numbers].
function cardSections(content) {
  return [
    ['目标', [['对手', content.target]]],
    ['装备', content.slots.map((s) => [s.slot, [s.item + (s.tier ? ' ' + s.tier : ''), s.enchantment].join('  ·  ')])],
    ['戒指与精灵', [['戒指', content.ring], ['精灵', content.spirit]]],
    ['关注', [['数值', content.focus.caption + '  ' + content.focus.value]], 'result'],
    ['最强技能', content.skills.length ? content.skills.map((s, i) => ['第 ' + (i + 1) + ' 名', s.label + '  ' + s.value]) : [['', CARD_NOTHING]], 'result'],
  ];
}

// A section: its heading, then each row's label and text; returns where the next one starts.
function _cardSection(ctx, colours, y, heading, rows, tint) {
  _cardText(ctx, heading, CARD_PAD, y, 22, colours.gold, 700);
  let at = y + CARD_HEADING;
  for (const [label, text] of rows) {
    _cardText(ctx, label, CARD_PAD, at, 22, colours.muted);
    const shown = _cardFit(ctx, text, CARD_WIDTH - 2 * CARD_PAD - CARD_LABEL, 24, 500);
    _cardText(ctx, shown, CARD_PAD + CARD_LABEL, at, 24, tint === 'result' ? colours.green : colours.text, 500);
    at += CARD_LINE;
  }
  return at + CARD_SECTION_GAP;
}

// Draws `content` (buildCardContent) on a new canvas and returns it.
function drawBuildCard(content) {
  const colours = _cardColours();
  const canvas = document.createElement('canvas');
  const sections = cardSections(content);
  const rowCount = sections.reduce((sum, [, rows]) => sum + rows.length, 0);
  const height = CARD_TOP + sections.length * CARD_SECTION_ROOM + rowCount * CARD_LINE + CARD_QR_SIZE + CARD_PAD;
  canvas.width = CARD_WIDTH;
  canvas.height = height;
  const ctx = canvas.getContext('2d');
  ctx.textBaseline = 'alphabetic';
  ctx.fillStyle = colours.bg;
  ctx.fillRect(0, 0, CARD_WIDTH, height);
  ctx.fillStyle = colours.panel;
  ctx.fillRect(0, 0, CARD_WIDTH, 84);
  _cardText(ctx, '砾晶计算器 · 配置卡', CARD_PAD, 54, 32, colours.accent, 700);
  _cardText(ctx, 'v' + content.version, CARD_WIDTH - CARD_PAD, 54, 22, colours.muted, 400, 'right');
  let y = CARD_TOP;
  for (const [heading, rows, tint] of sections) y = _cardSection(ctx, colours, y, heading, rows, tint);
  const qrSize = _cardQr(ctx, content.code, CARD_PAD, y);
  const textX = CARD_PAD + qrSize + 24;
  _cardText(ctx, '配置码', textX, y + 28, 22, colours.gold, 700);
  const codeLines = content.code.match(new RegExp('.{1,' + CARD_CODE_LINE + '}', 'g')) || [];
  codeLines.forEach((line, i) => _cardText(ctx, line, textX, y + 64 + i * 28, 20, colours.text, 500));
  _cardText(ctx, '在计算器中粘贴或拖入此图即可读取', textX, y + qrSize - 8, 18, colours.muted);
  return canvas;
}
