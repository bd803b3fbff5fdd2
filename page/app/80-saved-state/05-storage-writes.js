// Writes to the web view's local storage that say why they failed, so the builds and slots can tell
// the player what really happened: storage full, or storage not available at all.

// The reason a storage operation threw, in the player's words.
function storageProblemText(error) {
  const quota = error && (error.name === 'QuotaExceededError' || error.code === 22 || error.code === 1014);
  return quota ? '本地存储空间已满' : '本地存储不可用';
}

// Runs one storage operation; null when it worked, else the reason it failed. The launcher's copy
// of the data hears of every one (launcher-copy.js).
function tryStorage(operation) {
  let problem = null;
  try {
    operation(localStorage);
  } catch (e) {
    problem = storageProblemText(e);
  }
  noteStorageWrite(problem);
  return problem;
}

// A stored text, or null when the key is absent or storage cannot be read.
function readStoredText(key) {
  try {
    const text = localStorage.getItem(key);
    return typeof text === 'string' ? text : launcherCopyText(key);
  } catch (e) {
    return launcherCopyText(key);
  }
}
