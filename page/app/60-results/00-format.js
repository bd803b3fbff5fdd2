// Display format of result values: "-" for no value, numbers rounded half up with digit grouping
// (the Chinese locale groups by three with commas), texts as they are.

// A Chinese-locale number format made on its first use: making one loads the locale's data, which
// costs more than the whole first redraw, so start-up (whose numbers are whole) never makes one.
function lazyNumberFormat(options) {
  let format = null;
  return {
    format(n) {
      if (!format) format = new Intl.NumberFormat('zh-CN', options);
      return format.format(n);
    },
  };
}

var _GROUPED_INTEGER = lazyNumberFormat({ maximumFractionDigits: 0 });

function roundHalfUp(v) {
  return Math.round(v) + 0; // + 0 turns -0 into 0
}

// Whole numbers up to 2^53 are grouped here, as the locale groups them (threes, with commas);
// anything else (fractions, -0, infinities, larger numbers) goes to the locale format.
function formatGroupedInteger(n) {
  if (!Number.isSafeInteger(n) || Object.is(n, -0)) return _GROUPED_INTEGER.format(n);
  const digits = String(n < 0 ? -n : n);
  let grouped = digits.slice(0, digits.length % 3 || 3);
  for (let i = grouped.length; i < digits.length; i += 3) grouped += ',' + digits.slice(i, i + 3);
  return n < 0 ? '-' + grouped : grouped;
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
