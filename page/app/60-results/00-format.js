// Display format of result values: "-" for no value, numbers rounded half up with digit grouping
// (the Chinese locale groups by three with commas), texts as they are.

var _GROUPED_INTEGER = new Intl.NumberFormat('zh-CN', { maximumFractionDigits: 0 });

function roundHalfUp(v) {
  return Math.round(v) + 0; // + 0 turns -0 into 0
}

function formatGroupedInteger(n) {
  return _GROUPED_INTEGER.format(n);
}

function formatDisplayValue(v) {
  if (v === undefined || v === null) return '-';
  if (typeof v === 'number') return Number.isNaN(v) ? '-' : formatGroupedInteger(roundHalfUp(v));
  return String(v);
}

function fmt(cellId) {
  return formatDisplayValue(reg.get(cellId));
}

var _HTML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

// Text from data or the registry placed into markup built as one string.
function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => _HTML_ESCAPES[c]);
}
