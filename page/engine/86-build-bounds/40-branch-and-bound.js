// Branch and bound over a search space: parts decided one at a time, depth first, each node's
// children (one per option of the next part) tried best bound first, and a child dropped when its
// bound cannot reach the list of best builds (nor meet the limits). When the tree is exhausted the
// list holds the best builds of the whole space: proven. The walk keeps its own stack, so it runs
// in slices (a worker answers messages between them) and a paused search goes on where it was.

var BRANCH_ENUMERATE_LEAVES = 48; // subtrees of at most this many builds are evaluated build by build
var BRANCH_CLOCK_EVERY = 64; // nodes between two looks at the clock

// The changes of a choice: how many parts leave the build as it is.
function _changesOf(choice, depth) {
  let n = 0;
  for (let p = 0; p < depth; p++) if (choice[p] !== 0) n++;
  return n;
}

// A limit's range as the cells' sum (the card shows it times `scale`).
function _limitRange(limit) {
  const focus = focusDefinition(limit.key);
  const scale = focus.scale || 1;
  const min = typeof limit.min === 'number' && Number.isFinite(limit.min) ? limit.min / scale : -Infinity;
  const max = typeof limit.max === 'number' && Number.isFinite(limit.max) ? limit.max / scale : Infinity;
  return { cells: focus.cells.map((id) => [id, 1]), min, max };
}

// Limits as the search takes them: [{ key (a focus key of the result cards), min, max }], each in
// the card's own unit; a key no card has is refused.
function searchLimits(limits) {
  return (limits || []).map(_limitRange);
}

function limitsHold(evaluated, limits) {
  for (const limit of limits) {
    const value = goalValue(evaluated, limit);
    if (value < limit.min || value > limit.max) return false;
  }
  return true;
}

// The stepper of a search: `parts` (the space's parts in the order they are decided), from the
// evaluated build `base` (option 0 of every part), for `goal`, under `limits` (searchLimits),
// offering builds to `list` (makeBestList). `only`: the formulas to rerun; `bounds`: makeBuildBounds
// of the goal's and limits' cells, or null to judge every build.
// → { step(shouldStop, every) → true once exhausted, provenShare(), openBound(), state: { evaluated,
//     nodes, done } }
function makeBranchAndBound(base, parts, goal, limits, list, only, bounds) {
  const count = parts.length;
  const choice = new Array(count).fill(0);
  // Leaves below depth d: sizes[d] (sizes[count] = 1).
  const sizes = new Array(count + 1).fill(1);
  for (let d = count - 1; d >= 0; d--) sizes[d] = sizes[d + 1] * parts[d].options.length;
  const total = sizes[0];
  const openAfter = (depth) => {
    const open = [];
    for (let p = depth; p < count; p++) open.push(p);
    return open;
  };
  const optimistic = (bound) => (goal.lower ? bound.lo : bound.hi);
  const state = { evaluated: 0, nodes: 0, done: 0 }; // done: leaves proven (judged or dropped)
  // Whether a subtree whose bound is `bound` (and builds changing at least `changes` parts) may
  // still enter the list and meet the limits.
  const worthy = (get, changes) => {
    if (!get) return true;
    for (const limit of limits) {
      const r = boundWeightedCells(get, limit.cells);
      if (r.hi < limit.min || r.lo > limit.max) return false;
    }
    if (!list.full()) return true;
    const best = optimistic(boundWeightedCells(get, goal.cells));
    const last = list.last();
    if (goalPrefers(best, last.value, goal)) return true;
    return best === last.value && changes < last.rank;
  };
  const leaf = (evaluated, depth) => {
    state.done++;
    if (limits.length && !limitsHold(evaluated, limits)) return;
    list.offer(choice, goalValue(evaluated, goal), _changesOf(choice, depth));
  };
  // Every build below `depth`, one incremental evaluation each.
  const enumerate = (evaluated, depth) => {
    if (depth === count) {
      leaf(evaluated, depth);
      return;
    }
    const options = parts[depth].options;
    for (let i = 0; i < options.length; i++) {
      choice[depth] = i;
      let next = evaluated;
      if (i > 0) {
        next = evaluateBuildChange(evaluated, options[i].change, only);
        state.evaluated++;
      }
      enumerate(next, depth + 1);
    }
    choice[depth] = 0;
  };
  const bound = (evaluated, depth) => (bounds && depth < count ? abstractBuildCells(bounds, evaluated, openAfter(depth)) : null);
  // A frame: the node at `depth` (parts before it decided as `choice` holds them), its children
  // still to visit, best bound first.
  const expand = (evaluated, depth) => {
    const options = parts[depth].options;
    const children = [];
    for (let i = 0; i < options.length; i++) {
      const next = i === 0 ? evaluated : evaluateBuildChange(evaluated, options[i].change, only);
      if (i > 0) state.evaluated++;
      choice[depth] = i;
      const get = bound(next, depth + 1);
      children.push({ option: i, evaluated: next, get, best: get ? optimistic(boundWeightedCells(get, goal.cells)) : 0 });
    }
    if (bounds) children.sort((a, b) => (goalPrefers(a.best, b.best, goal) ? -1 : goalPrefers(b.best, a.best, goal) ? 1 : a.option - b.option));
    return { depth, children, next: 0 };
  };
  // The build as it is enters the list at once (when it keeps the limits), so the list holds a
  // build from the start and the first bounds already prune against it.
  if (!limits.length || limitsHold(base, limits)) list.offer(choice, goalValue(base, goal), 0);
  const stack = [];
  let started = false; // the root is expanded by the first step, so a search reports before it
  if (count === 0) state.done++;

  // Walks on until the tree is exhausted (true) or `shouldStop()`, asked every `every` nodes after
  // the first, says so (false; call again to go on).
  function step(shouldStop, every = BRANCH_CLOCK_EVERY) {
    let ticks = 0;
    if (!started && count > 0) stack.push(expand(base, 0));
    started = true;
    while (stack.length) {
      if (ticks > 0 && ticks % every === 0 && shouldStop()) return false;
      ticks++;
      const frame = stack[stack.length - 1];
      if (frame.next === frame.children.length) {
        stack.pop();
        continue;
      }
      const child = frame.children[frame.next++];
      const depth = frame.depth + 1;
      for (let d = 0; d < frame.depth; d++) choice[d] = stack[d].children[stack[d].next - 1].option;
      choice[frame.depth] = child.option;
      for (let d = depth; d < count; d++) choice[d] = 0;
      state.nodes++;
      if (!worthy(child.get, _changesOf(choice, depth))) {
        state.done += sizes[depth];
        continue;
      }
      if (sizes[depth] <= BRANCH_ENUMERATE_LEAVES) enumerate(child.evaluated, depth);
      else stack.push(expand(child.evaluated, depth));
    }
    return true;
  }

  return {
    step,
    state,
    total,
    provenShare: () => (total ? state.done / total : 1),
    // The best any build not yet judged may give (null when none is left).
    openBound() {
      let best = null;
      for (const frame of stack) {
        for (let i = frame.next; i < frame.children.length; i++) {
          const b = frame.children[i].get ? frame.children[i].best : null;
          if (b === null) return null;
          if (best === null || goalPrefers(b, best, goal)) best = b;
        }
      }
      return best;
    },
  };
}
