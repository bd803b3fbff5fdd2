// Captions of the workbook's cells for the breakdown of a number: the label the workbook stores
// beside a cell, else the caption the data gives (CELL_CAPTIONS), else the page's own words (a
// control's label, a shown row's label; added with addCellCaptionSource), else one derived from
// the cell's row. No DOM here: a worker holding the model gets the same workbook captions.

var SHEET_NAMES = { 0: '基础', 1: '伤害', 2: '精灵代码', 3: '数据代码' };

// The attribute matrix of the basic sheet: rows 51 to 65 (captions in column B), columns C to O
// (captions in row 50). Its cells are captioned "row · column" ("头 · 抗性").
const _MATRIX = { firstRow: 51, lastRow: 65, firstCol: 2, lastCol: 14, labelCol: 1, labelRow: 50 };
// From row 66 on the basic sheet's cells stand side by side with their captions above them.
const _CAPTIONS_ABOVE_FROM_ROW = 66;

const _CAPTION_CELL_PARTS = /^([0-3])_([A-Z]+)([0-9]+)$/;
const _captionSources = []; // functions id → caption text or null, in the order added
const _captionCache = new Map(); // id → { text, source }
let _captionVersion = 0; // counts the sources added: texts built from captions are valid per version

// Cells of the model: formula cells and cells some formula reads. A text stored in one of them is
// a value (the "无主要属性" defaults of the attribute lines), never a caption.
function _isModelCell(id) {
  return Object.prototype.hasOwnProperty.call(FORMULA_DEPS, id) || Object.prototype.hasOwnProperty.call(REVERSE_DEPS, id);
}

// The workbook label at a sheet position, or null: a stored text beside the model's cells. The
// id is computed from the position, since captions are found by where they stand.
function _labelAt(sheet, colNum, row) {
  if (colNum < 0 || row < 1 || typeof INITIAL_VALUES === 'undefined') return null;
  const id = sheet + '_' + numToColLetter(colNum) + row;
  if (!Object.prototype.hasOwnProperty.call(INITIAL_VALUES, id)) return null;
  const value = INITIAL_VALUES[id];
  return typeof value === 'string' && value.trim() !== '' && !_isModelCell(id) ? value : null;
}

// How far right of a label its row is searched for what stands next to it.
const _ROW_SEARCH_COLUMNS = 40;

// Whether the next thing right of a label is another label: then it captions no cell of its own
// (a control's cell, never stored, cannot be told from an empty one; a label before it can).
function _isHeadingLabel(sheet, colNum, row) {
  for (let c = colNum + 1; c <= colNum + _ROW_SEARCH_COLUMNS; c++) {
    if (_labelAt(sheet, c, row) !== null) return true;
    if (_isModelCell(sheet + '_' + numToColLetter(c) + row)) return false;
  }
  return false;
}

// On the basic sheet a caption standing left of its cell may belong to a heading above it: a label
// over a column of labels that captions no cell of its own ("魔灵" over "法强", "灵攻", "增伤").
function _headingAbove(sheet, colNum, row) {
  for (let r = row - 1; r >= 1; r--) {
    if (_labelAt(sheet, colNum, r) === null) return null;
    if (_isHeadingLabel(sheet, colNum, r)) return _labelAt(sheet, colNum, r);
  }
  return null;
}

// The workbook's own caption of a cell, or null: beside it to the left (rows 2 to 17, the
// damage sheet), above it (from row 66 of the basic sheet, or where the left cell is no label),
// "row · column" in the attribute matrix; "魔灵 · 法强" under the basic sheet's heading.
function workbookCaption(id) {
  const parts = _CAPTION_CELL_PARTS.exec(id);
  if (!parts) return null;
  const sheet = parts[1];
  const colNum = colLetterToNum(parts[2]);
  const row = Number(parts[3]);
  if (sheet === '0' && row >= _MATRIX.firstRow && row <= _MATRIX.lastRow && colNum >= _MATRIX.firstCol && colNum <= _MATRIX.lastCol) {
    const rowLabel = _labelAt(sheet, _MATRIX.labelCol, row);
    const colLabel = _labelAt(sheet, colNum, _MATRIX.labelRow);
    if (rowLabel !== null && colLabel !== null) return rowLabel + ' · ' + colLabel;
  }
  const left = _labelAt(sheet, colNum - 1, row);
  const above = _labelAt(sheet, colNum, row - 1);
  if (sheet === '0' && row >= _CAPTIONS_ABOVE_FROM_ROW) return above !== null ? above : left;
  if (left !== null) {
    const heading = sheet === '0' ? _headingAbove(sheet, colNum - 1, row) : null;
    return heading !== null ? heading + ' · ' + left : left;
  }
  return above;
}

// For a cell nobody captions: where it stands, by the sheet's name ("伤害表 E13"). The page gives
// every cell it shows or lets the player set a caption of its own, so only a model without the
// page (a worker) falls back to this.
function _derivedCaption(id) {
  const parts = _CAPTION_CELL_PARTS.exec(id);
  return parts ? SHEET_NAMES[parts[1]] + '表 ' + parts[2] + parts[3] : id;
}

// Adds a source of captions for cells the workbook and the data leave without one: a function
// from cell id to a caption text, or null when it has none.
function addCellCaptionSource(source) {
  if (typeof source !== 'function') return;
  _captionSources.push(source);
  _captionCache.clear();
  _captionVersion++;
}

// The workbook writes the same words in two ways ("特殊戒指(1)" beside "特殊戒指（2）", "boss" beside
// "BOSS"); a caption is shown the page's one way: full-width brackets, "BOSS".
function playerCaptionText(text) {
  return text.replace(/\(([^()]*)\)/g, '（$1）').replace(/boss/gi, 'BOSS');
}

// { text, source } of a cell, source one of "workbook", "data", "page", "derived".
function cellCaption(id) {
  const cached = _captionCache.get(id);
  if (cached) return cached;
  let caption = null;
  const fromWorkbook = workbookCaption(id);
  if (fromWorkbook !== null) caption = { text: playerCaptionText(fromWorkbook), source: 'workbook' };
  else if (typeof CELL_CAPTIONS !== 'undefined' && Object.prototype.hasOwnProperty.call(CELL_CAPTIONS, id)) {
    caption = { text: CELL_CAPTIONS[id], source: 'data' };
  } else {
    for (const source of _captionSources) {
      const text = source(id);
      if (typeof text === 'string' && text.trim() !== '') {
        caption = { text: text.trim(), source: 'page' };
        break;
      }
    }
  }
  // A place is not remembered: a page source may know the cell later (its control built).
  if (caption === null) return { text: _derivedCaption(id), source: 'derived' };
  _captionCache.set(id, caption);
  return caption;
}

// The caption of a lookup table's column: its text in the table's header row, the first row when
// every cell of it is a text that is not a number ("物理" over the physical multipliers of the boss
// skills, "近物攻NPA" in the spirit table); null when the table has no such row or cell.
function lookupColumnCaption(tableKey, column) {
  if (!_headerRows.has(tableKey)) _headerRows.set(tableKey, _headerRow(tableKey));
  const header = _headerRows.get(tableKey);
  return header !== null && typeof header[column] === 'string' ? header[column] : null;
}

const _headerRows = new Map(); // table key → its header row (column letters → text), or null

function _headerRow(tableKey) {
  const table = typeof LOOKUP_TABLES !== 'undefined' && Object.prototype.hasOwnProperty.call(LOOKUP_TABLES, tableKey)
    ? LOOKUP_TABLES[tableKey] : undefined;
  const rows = table && table.rows;
  if (!rows) return null;
  const numbers = Object.keys(rows).map(Number).filter(Number.isInteger);
  if (numbers.length === 0) return null;
  const header = rows[String(Math.min(...numbers))];
  const texts = Object.values(header);
  // toNum(t) === toNum(t): the text reads as a number (NaN never equals itself).
  return texts.some((t) => typeof t !== 'string' || t === '' || toNum(t) === toNum(t)) ? null : header;
}
