// The "我的仓库" window: the owned pieces per slot and the owned ring, spirit and gem values, each
// with a remove button; a row to add a piece (slot, item, enchantment); filling from the current
// build and the presets, export, import and clearing. Opened from the optimiser's form, over it.

let _invOpener = null; // the button the window was opened from, for the focus to go back to

function _invButton(text, className, onClick, label) {
  const button = makeElement('button', className, text);
  button.type = 'button';
  if (label) button.setAttribute('aria-label', label);
  button.addEventListener('click', onClick);
  return button;
}

function _invPanel() {
  let panel = getEl('inventory-panel');
  if (panel) return panel;
  const made = optimiserWindow('inventory-panel', 'inventory-title', '我的仓库', closeInventory);
  panel = made.panel;
  const body = made.body;
  body.appendChild(makeElement('p', 'inv-note', '只记在这台电脑上，与配装分开保存。勾选最优配装的「只用我的仓库里的」时，搜索只换成这里的装备和选项。'));
  const actions = makeElement('div', 'inv-actions');
  actions.appendChild(_invButton('加入当前配装和预设', 'inv-fill', () => {
    const added = fillInventoryFromBuilds();
    showToast(added > 0 ? '已加入 ' + added + ' 件' : '当前配装和预设的装备都已在仓库里', 'info');
  }));
  actions.appendChild(_invButton('📤 导出', 'inv-export', exportInventory, '导出仓库为文件'));
  const file = makeElement('input');
  file.type = 'file';
  file.id = 'inventory-import-file';
  file.accept = '.txt,.json';
  file.hidden = true;
  file.addEventListener('change', handleInventoryImport);
  actions.appendChild(file);
  actions.appendChild(_invButton('📥 导入', 'inv-import', () => file.click(), '从文件导入仓库'));
  actions.appendChild(_invButton('清空', 'inv-clear', () => {
    if (inventoryPieceCount(currentInventory()) > 0 && window.confirm('清空仓库里的全部装备？')) setInventory(emptyInventory());
  }));
  body.appendChild(actions);
  body.appendChild(_invAddRow());
  const list = makeElement('div', 'inv-list');
  list.id = 'inventory-list';
  body.appendChild(list);
  document.body.appendChild(panel);
  return panel;
}

// Slot, item (typed with the slot's items as suggestions) and enchantment, then "加入".
function _invAddRow() {
  const row = makeElement('div', 'inv-add');
  const slot = makeElement('select');
  slot.id = 'inv-add-slot';
  slot.setAttribute('aria-label', '部位');
  for (const s of EQUIP_SLOTS) slot.appendChild(new Option(s.slot, s.slot));
  const item = makeElement('input');
  item.id = 'inv-add-item';
  item.placeholder = '装备名';
  item.setAttribute('aria-label', '装备名');
  item.setAttribute('list', 'inv-item-names');
  const names = makeElement('datalist');
  names.id = 'inv-item-names';
  const enchant = makeElement('select');
  enchant.id = 'inv-add-enchant';
  enchant.setAttribute('aria-label', '附魔');
  const slotOf = () => EQUIP_SLOTS.find((s) => s.slot === slot.value);
  const fillNames = () => {
    names.textContent = '';
    for (const name of slotItemNames(slot.value)) names.appendChild(new Option(name));
  };
  const fillEnchantments = () => {
    enchant.textContent = '';
    enchant.appendChild(new Option('无附魔', ''));
    const piece = inventoryPiece(slotOf(), item.value.trim(), '');
    if (piece) for (const shown of _pieceEnchantments(slotOf(), piece.item)) if (shown) enchant.appendChild(new Option(shown, shown));
  };
  slot.addEventListener('change', () => {
    fillNames();
    fillEnchantments();
  });
  item.addEventListener('input', fillEnchantments);
  const add = () => {
    const piece = inventoryPiece(slotOf(), item.value.trim(), enchant.value);
    if (!piece) {
      showToast(slot.value + '没有名为「' + item.value.trim() + '」的装备', 'warning');
      return;
    }
    const next = cleanInventory(currentInventory());
    mergeInventory(next, { slots: { [slot.value]: [piece] } });
    setInventory(next);
    item.value = '';
    fillEnchantments();
  };
  item.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    add();
  });
  fillNames();
  fillEnchantments();
  row.append(slot, item, names, enchant, _invButton('加入', 'inv-add-btn', add));
  return row;
}

function _invPieceText(piece) {
  return [piece.item, piece.tier.toUpperCase(), piece.enchant || '无附魔'].join(' · ');
}

// One titled list with a remove button per entry.
function _invSection(title, entries, textOf, remove) {
  const section = makeElement('div', 'inv-section');
  section.appendChild(makeElement('h3', '', title + '（' + entries.length + '）'));
  const list = makeElement('ul', 'inv-pieces');
  entries.forEach((entry, i) => {
    const li = makeElement('li', 'inv-piece');
    li.appendChild(makeElement('span', '', textOf(entry)));
    li.appendChild(_invButton('×', 'opt-remove', () => remove(i), '从仓库移除 ' + textOf(entry)));
    list.appendChild(li);
  });
  section.appendChild(list);
  return section;
}

// Draws the kept pieces; the focus stays in the window when its button went with a redraw.
function drawInventory() {
  const box = getEl('inventory-list');
  if (!box) return;
  const hadFocus = box.contains(document.activeElement);
  const inventory = currentInventory();
  box.textContent = '';
  const without = (pick) => (i) => {
    const next = cleanInventory(inventory);
    pick(next).splice(i, 1);
    setInventory(next);
  };
  for (const slot of EQUIP_SLOTS) {
    box.appendChild(_invSection(slot.slot, inventory.slots[slot.slot], _invPieceText, without((inv) => inv.slots[slot.slot])));
  }
  for (const group of OPTIMISER_GROUPS.filter((g) => INVENTORY_GROUPS.includes(g.key))) {
    const textOf = (entry) => bindingOfControl(entry.control).caption + '：' + entry.value;
    box.appendChild(_invSection(group.caption, inventory[group.key], textOf, without((inv) => inv[group.key])));
  }
  if (hadFocus) getEl('inventory-title').focus({ preventScroll: true });
}

function isInventoryOpen() {
  const panel = getEl('inventory-panel');
  return Boolean(panel) && !panel.hidden;
}

function openInventory(opener) {
  _invOpener = opener || null;
  const panel = _invPanel();
  drawInventory();
  panel.hidden = false;
  getEl('inventory-title').focus({ preventScroll: true });
}

function closeInventory() {
  const panel = getEl('inventory-panel');
  if (!panel || panel.hidden) return;
  panel.hidden = true;
  const opener = _invOpener;
  _invOpener = null;
  if (opener && opener.isConnected && opener.offsetParent !== null) opener.focus({ preventScroll: true });
}

inventoryListeners.push(drawInventory);
