// Formula registry of the workbook: every derived cell of sheets 0, 1 and 3 registers here with F.
// Group files call F in workbook-group order; 99-registration-order.js sorts each list afterwards.
var FORMULAS = { sheet0: [], sheet1: [], sheet3: [] };

// Registers the formula of one workbook cell. A formula reads cells only as r.get('0_B69') and
// rangeSum('0_G51', '0_G64') with literal ids: the engine derives its read set from that text.
function F(sheet, cell, fn) {
  const list = FORMULAS['sheet' + sheet];
  if (!list) throw new Error('F: sheet ' + sheet + ' has no formulas (only 0, 1 and 3 do)');
  if (typeof fn !== 'function') throw new Error('F: formula of ' + sheet + '_' + cell + ' is not a function');
  const id = sheet + '_' + cell;
  if (list.some((f) => f.id === id)) throw new Error('F: formula ' + id + ' registered twice');
  list.push({ id: id, cell: cell, sheet: Number(sheet), eval: fn });
}
