// The data sheet's cells outside every table range. The workbook stores 5,130 cells on its data
// sheet, 316 of them fractions; besides the cells its tables copy it keeps captions, notes and
// working columns whose contents this copy of the workbook does not have. Placeholder cells stand
// in for them, so the sheet keeps the workbook's size and its count of fractions: first fractions,
// then texts, filled column by column from BF (right of every table) over rows 1 to 500, skipping
// any cell a source already gives. Real cells entered in data-sheet/*.tsv shrink the fill.
'use strict';
const { colLetterToNum, numToColLetter, workbookValue } = require('./cells');
const { SHEET_COUNTS } = require('./inventory');

const DATA_SHEET_CELLS = SHEET_COUNTS[3].cells;
const DATA_SHEET_FRACTIONS = SHEET_COUNTS[3].fractions;
const FIRST_COLUMN = 'BF';
const ROWS_PER_COLUMN = 500;
const PLACEHOLDER_TEXT = '未收录';
const PLACEHOLDER_FRACTION = '0.5';

const isFraction = (text) => {
  const value = workbookValue(text);
  return typeof value === 'number' && !Number.isInteger(value);
};

// Adds the placeholders to `cells` (ref → { text, provisional }) and returns how many it added.
function fillUnknownDataCells(cells) {
  const fractions = [...cells.values()].filter((c) => isFraction(c.text)).length;
  const room = Math.max(0, DATA_SHEET_CELLS - cells.size);
  const wantFractions = Math.min(room, Math.max(0, DATA_SHEET_FRACTIONS - fractions));
  const wantTexts = room - wantFractions;
  let added = 0;
  let col = colLetterToNum(FIRST_COLUMN);
  let row = 1;
  while (added < wantFractions + wantTexts) {
    const ref = numToColLetter(col) + row;
    if (!cells.has(ref)) {
      const text = added < wantFractions ? PLACEHOLDER_FRACTION : PLACEHOLDER_TEXT;
      cells.set(ref, { text, provisional: true, origin: 'placeholder' });
      added++;
    }
    if (++row > ROWS_PER_COLUMN) {
      row = 1;
      col++;
    }
  }
  return added;
}

module.exports = { fillUnknownDataCells, DATA_SHEET_CELLS, DATA_SHEET_FRACTIONS, PLACEHOLDER_TEXT, PLACEHOLDER_FRACTION };
