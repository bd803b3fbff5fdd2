// 我的仓库 as a file: exported as its record indented by two spaces with "__meta" last, imported
// with the hardening of build files (size, JSON, every piece cleaned); an import adds its pieces to
// those kept, and a file that holds none changes nothing.

var INVENTORY_FILE_TYPE = 'inventory';
var INVENTORY_IMPORT_BAD = '导入失败：不是仓库文件或没有可用的装备';

function exportInventory() {
  const inventory = currentInventory();
  if (inventoryPieceCount(inventory) === 0) {
    showToast('仓库是空的，请先加入装备', 'info');
    return;
  }
  const date = exportDateText();
  writeExportFile(inventory, { version: EXPORT_VERSION, type: INVENTORY_FILE_TYPE, date }, EXPORT_FILE_PREFIX + '仓库_' + date + '.txt', '仓库已导出');
}

// The text of an imported file: → how many pieces were new, or null (with a notice) when it holds
// none the calculator knows.
function importInventoryText(text) {
  const parsed = parseStateJson(text);
  const found = cleanInventory(parsed);
  if (inventoryPieceCount(found) === 0) {
    showToast(INVENTORY_IMPORT_BAD, 'info');
    return null;
  }
  const before = inventoryPieceCount(currentInventory());
  setInventory(mergeInventory(cleanInventory(currentInventory()), found));
  const added = inventoryPieceCount(currentInventory()) - before;
  showToast('已导入仓库：新增 ' + added + ' 件', 'success');
  return added;
}

// Change handler of the panel's hidden file input; cleared at once so the same file can come again.
function handleInventoryImport(event) {
  const input = event && event.target;
  const file = input && input.files && input.files[0];
  if (!file) return;
  input.value = '';
  if (file.size > STATE_RECORD_MAX_BYTES) {
    showToast(INVENTORY_IMPORT_BAD, 'info');
    return;
  }
  const reader = new FileReader();
  reader.onload = () => importInventoryText(reader.result);
  reader.onerror = () => showToast('导入失败：无法读取文件', 'info');
  reader.readAsText(file);
}
