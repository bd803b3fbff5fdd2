// Build codes: the current build as one line of text to share, and a code applied as the live
// build. A code that cannot be read changes nothing and says why. Script hooks: buildCode(),
// applyBuildCode(text) → { ok, message }.

// What the player is told for each problem of a code text.
var BUILD_CODE_MESSAGES = {
  empty: '请先粘贴配置码',
  garbage: '配置码无效：这不是砾晶计算器的配置码',
  version: '配置码无效：无法识别此版本的配置码，请更新计算器',
  short: '配置码无效：配置码不完整，可能没有复制全',
  padded: '配置码无效：配置码末尾多出了内容',
  checksum: '配置码无效：校验不符，配置码可能被改动或抄错',
  long: '配置码无效：配置码过长，可能粘贴了别的内容',
  unknown: '配置码无效：含有本版本不认识的选项',
};
var BUILD_CODE_APPLIED = '已应用配置码';

// The code of a record, by the newest table.
function encodeBuildCode(record) {
  const table = newestBuildCodeTable();
  return packBuildCode(table.version, encodeBuildRecord(record, table));
}

// { ok: true, record, version } for a sound code, else { ok: false, problem, message }.
function decodeBuildCode(text) {
  try {
    const { version, payload } = unpackBuildCode(text, BUILD_CODE_TABLES.map((table) => table.version));
    return { ok: true, record: decodeBuildRecord(payload, buildCodeTableOf(version)), version };
  } catch (e) {
    if (!e || !e.buildCodeProblem) throw e;
    return { ok: false, problem: e.buildCodeProblem, message: BUILD_CODE_MESSAGES[e.buildCodeProblem] };
  }
}

// A code holds a whole build: every panel cell it lacks was empty when it was written, and is put
// back as a fresh start leaves it, so that the code gives the very build (and numbers) that its
// saved record gives at the next start. The target (attack level, boss, skill) stays the live one
// when the code names none.
function cellsOutsideCode(record) {
  const own = (cell) => Object.prototype.hasOwnProperty.call(record, cell);
  const holdsTarget = MONSTER_BINDINGS.some((row) => own(row.cell));
  return Object.keys(PANEL_BINDINGS)
    .filter((panel) => panel !== 'monster' || holdsTarget)
    .flatMap((panel) => PANEL_BINDINGS[panel])
    .filter((row) => row.cell && row.savedAt !== undefined && !own(row.cell))
    .map((row) => row.cell);
}

// True when the cleaned record still holds every key of the decoded one, and each list whole.
function keepsEveryEntry(decoded, cleaned) {
  if (!cleaned) return false;
  return Object.keys(decoded).every((key) => Object.prototype.hasOwnProperty.call(cleaned, key)
    && (!Array.isArray(decoded[key]) || (Array.isArray(cleaned[key]) && cleaned[key].length === decoded[key].length)));
}

function buildCode() {
  return encodeBuildCode(collectCurrentState());
}

// Applies a code as the live build (one undo step, one recalculation, saved), through the same
// cleaning and restore as a preset. A code that cannot be read leaves everything as it was.
function applyBuildCode(text) {
  const decoded = decodeBuildCode(text);
  if (!decoded.ok) {
    showToast(decoded.message, 'warning');
    return { ok: false, message: decoded.message };
  }
  // The code's build is cleaned like an imported record; a cell or list the cleaning would drop
  // holds something no control of this calculator can hold, so the code is refused whole.
  const record = sanitizeStateRecord(decoded.record);
  if (!keepsEveryEntry(decoded.record, record)) {
    const message = BUILD_CODE_MESSAGES.unknown;
    showToast(message, 'warning');
    return { ok: false, message };
  }
  applyStateRecord(record, 'code', { label: '应用配置码' }, cellsOutsideCode(record));
  showToast(BUILD_CODE_APPLIED, 'success');
  return { ok: true, message: BUILD_CODE_APPLIED };
}
