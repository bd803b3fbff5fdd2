// The three tab panels: switching replays the slide-in and puts the results sidebar in or out of view.

var TAB_ORDER = ['basic', 'damage', 'compare'];

function switchTab(tab) {
  currentTab = tab;
  const buttons = document.querySelectorAll('.tab-btn');
  buttons.forEach((b) => b.classList.remove('active'));
  // Hidden panels leave the flow so the visible one starts at the top of the tab area.
  document.querySelectorAll('.tab-content').forEach((p) => {
    p.classList.remove('active');
    p.style.animation = 'none';
    p.style.position = 'absolute';
    p.style.visibility = 'hidden';
    p.style.pointerEvents = 'none';
  });
  const panel = getEl('tab-' + tab);
  if (panel) {
    panel.style.position = 'relative';
    panel.style.visibility = 'visible';
    panel.style.pointerEvents = 'auto';
    void panel.offsetWidth; // a layout here lets the slide-in start again, also on the same tab
    panel.style.animation = '';
    panel.classList.add('active');
  }
  const button = buttons[TAB_ORDER.indexOf(tab)];
  if (button) button.classList.add('active');

  if (tab === 'compare') {
    document.body.classList.add('no-sidebar');
    initCmpDungeonSelectors();
    updatePresetCompareDropdowns();
    runCompare();
  } else {
    document.body.classList.remove('no-sidebar');
    if (tab === 'damage') updateDamageTable();
  }
}
