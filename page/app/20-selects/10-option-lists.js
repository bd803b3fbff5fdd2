// Option lists of workbook-driven selects: fixed lists, workbook columns and lookup-table row keys.
// Lists are built off the document and inserted in one step per select.

var PLACEHOLDER_TEXT = '请选择';
var COLUMN_OPTION_SHOWN_MAX = 25; // longer column texts are shown cut, with "..."
var TABLE_OPTION_MAX = 50; // row key texts of this length or more are not offered

function populateStaticOptions(selectId, texts) {
  const select = getEl(selectId);
  if (!select) return;
  const options = [{ value: '', text: PLACEHOLDER_TEXT }];
  for (const t of texts) options.push({ value: t, text: t });
  replaceSelectOptions(select, optionItemPairs(options));
}

// Column options: the cells of one column in index order, header cells, zeros, duplicates and
// over-long notes left out. A row range applies only to sheet 3 columns.
function columnOptionItems(prefix, firstRow, lastRow, maxLength) {
  const options = [{ value: '', text: PLACEHOLDER_TEXT }];
  const list = initialValuesColumn(prefix);
  if (!list) return options;
  const taken = new Set();
  for (const entry of list) {
    if (firstRow !== null) {
      const row = Number(entry.key.slice(prefix.length));
      if (row < firstRow || row > lastRow) continue;
    }
    const text = entry.val;
    if (text === '' || taken.has(text) || text === '0' || text.startsWith('#') || text.includes('请选择')) continue;
    if (text.length >= maxLength) continue;
    taken.add(text);
    const shown = text.length > COLUMN_OPTION_SHOWN_MAX ? text.slice(0, COLUMN_OPTION_SHOWN_MAX) + '...' : text;
    options.push({ value: text, text: shown });
  }
  return options;
}

// Options of a sheet-3 column between two rows, and of a whole sheet-2 column.
function rangeOptionItems(firstRow, lastRow, col) {
  return columnOptionItems('3_' + col, firstRow, lastRow, 40);
}

function sheetOptionItems(col) {
  return columnOptionItems('2_' + col, null, null, 30);
}

function _populateFromItems(selectId, options) {
  const select = getEl(selectId);
  replaceSelectOptions(select, optionItemPairs(options));
}

function populateFromRange(selectId, firstRow, lastRow, col) {
  _populateFromItems(selectId, rangeOptionItems(firstRow, lastRow, col));
}

function populateFromSheet(selectId, col) {
  _populateFromItems(selectId, sheetOptionItems(col));
}

// Row key texts of a table in ascending row order, trimmed ('' for a row without cells; the cell
// the lookups take as the row's key); nothing for a missing table. While LOOKUP_TABLES is still the
// stored data's own (not built yet, so unchanged) the lookups' index answers, else the table itself.
function tableRowKeyTexts(tableKey) {
  let keys;
  if (typeof storedLookupTablesPending === 'function' && storedLookupTablesPending()) {
    keys = indexedRowKeys(tableKey) || [];
  } else {
    const table = typeof LOOKUP_TABLES !== 'undefined' && LOOKUP_TABLES ? LOOKUP_TABLES[tableKey] : null;
    keys = table && table.rows ? rowKeysOfTable(table.rows) : [];
  }
  return keys.map((key) => (key === null ? '' : key.trim()));
}

// Row key texts of several tables in order, each text once (at its first place).
function tableOptionTexts(tableKeys, skipTexts) {
  const texts = [''];
  const taken = new Set();
  for (const key of tableKeys) {
    for (const text of tableRowKeyTexts(key)) {
      if (text === '' || taken.has(text) || skipTexts.includes(text) || text.length >= TABLE_OPTION_MAX) continue;
      taken.add(text);
      texts.push(text);
    }
  }
  return texts;
}
