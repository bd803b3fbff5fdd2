// Small figures shared by the benchmarks.
'use strict';

// The middle value (the mean of the two middle ones for an even count).
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// Milliseconds one call of `body` takes.
function timed(body) {
  const t0 = performance.now();
  body();
  return performance.now() - t0;
}

module.exports = { median, timed };
