// Shapley values of a game over n parts: what each part adds to v(all) − v(none), averaged over
// every order in which the parts could be switched, so no order is favoured and the shares add up
// to the whole. The game is walked, never rebuilt: `flip(i, on)` switches part i and answers the
// value of the parts now switched on, one small step from the set before.
//
// Up to ATTRIBUTION_EXACT_LIMIT parts every subset is visited once (2^n flips, in Gray-code order
// so each differs from the last by one part) and the values are exact. Beyond it the orders are
// sampled: each sampled order is walked forward (switching parts on) and back (switching them off
// in the same order, which is the reversed order's walk), about ATTRIBUTION_SAMPLE_FLIPS flips in
// all. Every walked order's shares add up to the whole exactly, so the estimates do too; each
// carries an error bound of three standard errors of its mean over the sampled pairs of orders.
// Orders are drawn from a fixed seed, so the same two builds always give the same answer.

var ATTRIBUTION_EXACT_LIMIT = 12; // 2^12 = 4,096 incremental evaluations
var ATTRIBUTION_SAMPLE_FLIPS = 8192;
var ATTRIBUTION_SAMPLE_SEED = 0x5eed;
var ATTRIBUTION_ERROR_SIGMAS = 3;

// Sum without losing the small terms beside the large ones (Neumaier).
function _preciseSum(terms) {
  let sum = 0;
  let lost = 0;
  for (const term of terms) {
    const next = sum + term;
    lost += Math.abs(sum) >= Math.abs(term) ? sum - next + term : term - next + sum;
    sum = next;
  }
  return sum + lost;
}

function _bitCount(mask) {
  let count = 0;
  for (let m = mask; m !== 0; m &= m - 1) count++;
  return count;
}

// weights[s] = s! (n − s − 1)! / n!: the share of orders in which a part comes right after s others.
function _shapleyWeights(n) {
  const weights = new Float64Array(n);
  weights[0] = 1 / n;
  for (let s = 1; s < n; s++) weights[s] = (weights[s - 1] * s) / (n - s);
  return weights;
}

// v of every subset, the subset's bits as its index.
function _everySubsetValue(n, empty, flip) {
  const values = new Float64Array(1 << n);
  values[0] = empty;
  let previous = 0;
  for (let k = 1; k < 1 << n; k++) {
    const gray = k ^ (k >> 1);
    const part = 31 - Math.clz32(gray ^ previous);
    values[gray] = flip(part, (gray >> part) & 1);
    previous = gray;
  }
  return values;
}

// The pairwise interaction of i and j: what the two do together beyond what each does alone,
// averaged over the subsets of the others as the Shapley interaction index weighs them.
function _pairInteractions(n, values) {
  const pairs = [];
  if (n < 2) return pairs;
  const weights = _shapleyWeights(n - 1); // |S|! (n − |S| − 2)! / (n − 1)!
  for (let i = 0; i < n; i++) {
    for (let j = i + 1; j < n; j++) {
      const terms = [];
      const both = (1 << i) | (1 << j);
      for (let s = 0; s < values.length; s++) {
        if (s & both) continue;
        const delta = values[s | both] - values[s | (1 << i)] - values[s | (1 << j)] + values[s];
        if (delta !== 0) terms.push(weights[_bitCount(s)] * delta);
      }
      const share = _preciseSum(terms);
      if (share !== 0) pairs.push({ parts: [i, j], share });
    }
  }
  return pairs;
}

// Exact Shapley values: { values: [per part], empty, full, alone: [v({i}) − v(∅)], pairs, flips }.
function exactShapley(n, empty, flip) {
  const values = _everySubsetValue(n, empty, flip);
  const weights = _shapleyWeights(n);
  const shares = [];
  for (let i = 0; i < n; i++) {
    const terms = [];
    for (let s = 0; s < values.length; s++) {
      if (s & (1 << i)) continue;
      const delta = values[s | (1 << i)] - values[s];
      if (delta !== 0) terms.push(weights[_bitCount(s)] * delta);
    }
    shares.push(_preciseSum(terms));
  }
  return {
    values: shares,
    empty,
    full: values[values.length - 1],
    alone: shares.map((_, i) => values[1 << i] - empty),
    pairs: _pairInteractions(n, values),
    flips: values.length - 1,
    exact: true,
  };
}

// A small fixed-seed generator (mulberry32): the sampled orders repeat from run to run.
function _seededUnit(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function _shuffledOrder(n, unit) {
  const order = Array.from({ length: n }, (_, i) => i);
  for (let i = n - 1; i > 0; i--) {
    const j = Math.floor(unit() * (i + 1));
    [order[i], order[j]] = [order[j], order[i]];
  }
  return order;
}

// Sampled Shapley values over pairs of reversed orders: { values, errors (bound per part), empty,
// full, orders, flips, exact: false }. `alone` is filled by the caller's own flips when wanted.
function sampledShapley(n, empty, flip, budget = ATTRIBUTION_SAMPLE_FLIPS) {
  const pairCount = Math.max(2, Math.floor(budget / (2 * n)));
  const unit = _seededUnit(ATTRIBUTION_SAMPLE_SEED);
  const sums = new Float64Array(n);
  const squares = new Float64Array(n);
  const forward = new Float64Array(n);
  let full = empty;
  for (let p = 0; p < pairCount; p++) {
    const order = _shuffledOrder(n, unit);
    let value = empty;
    for (const part of order) {
      const next = flip(part, 1);
      forward[part] = next - value;
      value = next;
    }
    full = value;
    // Switching off in the same order walks the reversed order backwards: each step is the
    // part's share in the reversed order.
    for (const part of order) {
      const next = flip(part, 0);
      const pairMean = (forward[part] + (value - next)) / 2;
      sums[part] += pairMean;
      squares[part] += pairMean * pairMean;
      value = next;
    }
  }
  const values = Array.from(sums, (sum) => sum / pairCount);
  const errors = values.map((mean, i) => {
    const variance = Math.max(0, (squares[i] / pairCount - mean * mean) * (pairCount / (pairCount - 1)));
    return ATTRIBUTION_ERROR_SIGMAS * Math.sqrt(variance / pairCount);
  });
  return { values, errors, empty, full, alone: null, pairs: null, orders: 2 * pairCount, flips: 2 * n * pairCount, exact: false };
}
