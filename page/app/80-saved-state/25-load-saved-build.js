// The build saved under STORAGE_KEY, read back at start. A stored text that is no build (cut short,
// not JSON, the wrong shape, over the size limit) is kept under a backup key of its own before any
// save may overwrite it, the page starts from the default build, and the player is told.

// Backups are numbered from 1; an earlier backup is never overwritten.
var STATE_BACKUP_PREFIX = STORAGE_KEY + '_unreadable_';

var _unreadableStateToKeep = null; // an unreadable stored text not yet kept under a backup key

// Keeps `text` under the first free backup key (a key already holding the same text will do);
// null when it is kept, else why it could not be.
function keepUnreadableState(text) {
  let problem = null;
  for (let n = 1; problem === null; n++) {
    const key = STATE_BACKUP_PREFIX + n;
    let kept = null;
    problem = tryStorage((storage) => {
      kept = storage.getItem(key);
      if (kept === null) storage.setItem(key, text);
    });
    if (problem === null && (kept === null || kept === text)) return null;
  }
  return problem;
}

// Before a save overwrites STORAGE_KEY: keeps the unreadable text found there at start, if it
// is not kept yet. null when nothing stands in the way of the save, else why.
function keepUnreadableStateBeforeSaving() {
  if (_unreadableStateToKeep === null) return null;
  const problem = keepUnreadableState(_unreadableStateToKeep);
  if (problem === null) _unreadableStateToKeep = null;
  return problem;
}

// Restores the build saved under STORAGE_KEY; false when there is none or it is unreadable.
function loadCalcState() {
  const text = readStoredText(STORAGE_KEY);
  if (text === null || text === '') return false;
  const record = parseStateRecord(text);
  if (record) {
    restoreState(record);
    return true;
  }
  _unreadableStateToKeep = text;
  const problem = keepUnreadableStateBeforeSaving();
  showToast(problem === null ? '已保存的配置无法读取，已改用默认配置（原内容已另存备份）'
    : '已保存的配置无法读取，已改用默认配置（原内容暂未能备份：' + problem + '）', 'warning');
  return false;
}
