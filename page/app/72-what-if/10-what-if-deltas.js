// What-if: for every option of a control, the focus number the build would have after choosing
// it. Each option's change is the one the control's handler applies (describeChoice on the live
// build's view), evaluated as a change of the live build's evaluation, so a tile says exactly what
// the choice will do. Worked in slices between which the page runs; results are kept per build
// and dropped on every build change the update cycle reports.

var WHAT_IF_SLICE_MS = 6; // work per slice; a slice that evaluates the whole build ends after it

let _whatIfBase = null; // { signature, evaluated } of the live build
let _whatIfLastEvaluated = null; // the live build last evaluated, kept over build changes to start the next from
let _whatIfKept = new Map(); // control id → { signature, focus, rows } of the live build
let _whatIfRunning = new Map(); // control id + focus → the promise of a run under way

// A control whose choices change the build: a select, blessing switch or pet box of the input
// panels, but not the target (attack level, boss, boss skill), which a build is evaluated against.
function whatIfApplies(controlId) {
  const panel = panelOfControl(controlId);
  return panel !== null && panel !== 'monster';
}

// The values a control offers now: a select's option values, true and false for a switch.
function whatIfOptionValues(controlId) {
  if (controlId.startsWith(PET_CONTROL_PREFIX)) return [true, false];
  const el = getEl(controlId);
  if (!el) return [];
  if (el.tagName === 'SELECT') return Array.from(el.options, (option) => option.value);
  if (el.type === 'checkbox') return [true, false];
  return [];
}

// Everything a choice's outcome depends on: the build's input cells, lists and target, and what
// the panels remember beside it. Equal texts mean kept results still hold, even in the moment
// between a choice and the input flush that reports it.
function liveWhatIfSignature() {
  handOverBuildInputCells();
  const target = liveBuildTarget();
  return JSON.stringify([
    buildInputCells().map(([id]) => reg.get(id)),
    selectedNames(selectedPets),
    selectedNames(blessedSlots),
    target.cells, target.world, target.dungeon,
    panelMemory.previousItem, attrCellTierMap,
  ]);
}

function dropWhatIfResults() {
  _whatIfBase = null;
  _whatIfKept = new Map();
}

addUpdateListener((event) => {
  if (event.kind === UPDATE_BUILD) dropWhatIfResults();
});

// [name, on] edits that turn the list `was` into `now`.
function _selectionEdits(was, now) {
  const off = was.filter((name) => !now.includes(name)).map((name) => [name, false]);
  return off.concat(now.filter((name) => !was.includes(name)).map((name) => [name, true]));
}

// The live build evaluated as a change of `last` (only the formulas its changed cells, pets and
// blessings reach, which gives what a fresh evaluation gives), or afresh without one or when the
// dungeon the damage is counted in changed.
function _evaluateLiveFrom(last) {
  const target = liveBuildTarget();
  const was = last && last.build.target;
  if (!was || was.world !== target.world || was.dungeon !== target.dungeon || was.holdPenetration !== target.holdPenetration) {
    return evaluateLiveBuild(target);
  }
  const cells = [];
  for (const [id] of buildInputCells()) if (!Object.is(last.get(id), reg.get(id))) cells.push([id, reg.get(id)]);
  for (const id of BUILD_TARGET_CELLS) if (!Object.is(last.get(id), target.cells[id])) cells.push([id, target.cells[id]]);
  return evaluateBuildChange(last, {
    cells,
    pets: _selectionEdits(last.build.pets, selectedNames(selectedPets)),
    blessings: _selectionEdits(last.build.blessed, selectedNames(blessedSlots)),
  });
}

// The live build's evaluation for `signature`, kept while the build stays the same.
function _whatIfLiveBase(signature) {
  if (!_whatIfBase || _whatIfBase.signature !== signature) {
    _whatIfLastEvaluated = _evaluateLiveFrom(_whatIfLastEvaluated);
    _whatIfBase = { signature, evaluated: _whatIfLastEvaluated };
  }
  return _whatIfBase;
}

// Resolves in a task of its own, after whatever is waiting already (input, drawing): a message to
// the page itself, which no timer clamping delays.
let _whatIfSliceChannel = null;
const _whatIfSliceWaiters = [];

function whatIfNextSlice() {
  if (_whatIfSliceChannel === null) {
    _whatIfSliceChannel = new MessageChannel();
    _whatIfSliceChannel.port1.onmessage = () => _whatIfSliceWaiters.shift()();
  }
  return new Promise((resolve) => {
    _whatIfSliceWaiters.push(resolve);
    _whatIfSliceChannel.port2.postMessage(0);
  });
}

// The focus of the live build (its evaluation against the live target).
function liveFocusValue(focus) {
  return focusValue(_whatIfLiveBase(liveWhatIfSignature()).evaluated, focus || currentFocusKey());
}

// The kept what-if of a control for the live build and `focus`, or null.
function keptWhatIf(controlId, focus) {
  const kept = _whatIfKept.get(controlId);
  if (!kept || kept.focus !== focus || kept.signature !== liveWhatIfSignature()) return null;
  return kept.result;
}

// One run over a control's options, begun after the task that asked for it (a click, a redraw)
// has ended; starts again when the build changes between two slices.
async function _runWhatIf(controlId, focus) {
  for (;;) {
    await whatIfNextSlice();
    const signature = liveWhatIfSignature();
    const fresh = !_whatIfBase || _whatIfBase.signature !== signature;
    const base = _whatIfLiveBase(signature);
    if (fresh) {
      await whatIfNextSlice(); // the build was evaluated in this slice
      if (liveWhatIfSignature() !== signature) continue;
    }
    let sliceStart = performance.now();
    const view = liveBuildView();
    const before = focusValue(base.evaluated, focus);
    const rows = [];
    let changed = false;
    for (const value of whatIfOptionValues(controlId)) {
      if (performance.now() - sliceStart > WHAT_IF_SLICE_MS) {
        await whatIfNextSlice();
        if (liveWhatIfSignature() !== signature) {
          changed = true;
          break;
        }
        sliceStart = performance.now();
      }
      const after = focusValue(evaluateBuildChange(base.evaluated, describeChoice(controlId, value, view)), focus);
      rows.push({ value, focus: after, delta: after - before });
    }
    if (changed) continue;
    const result = { before, rows };
    _whatIfKept.set(controlId, { signature, focus, result });
    return result;
  }
}

// The what-if of a control: { before: the focus now, rows: [{ value, focus, delta }] }, the focus
// after each option and its change, in option order (a switch: true, then false). A control
// outside the build's choices has no rows.
function whatIfOf(controlId, focus) {
  const key = focus || currentFocusKey();
  if (!whatIfApplies(controlId)) return Promise.resolve({ before: null, rows: [] });
  const kept = keptWhatIf(controlId, key);
  if (kept) return Promise.resolve(kept);
  const runKey = controlId + '\n' + key;
  if (!_whatIfRunning.has(runKey)) {
    const run = _runWhatIf(controlId, key).finally(() => _whatIfRunning.delete(runKey));
    _whatIfRunning.set(runKey, run);
  }
  return _whatIfRunning.get(runKey);
}

// Script hook: the what-if of every option of a select (or a blessing switch, or a pet box
// 'pet:' + name) for the current focus, as copies the caller may keep.
function whatIfDeltas(selectId) {
  return whatIfOf(String(selectId)).then((result) => result.rows.map((row) => ({ ...row })));
}
