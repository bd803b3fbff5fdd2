// The help overlay: shown and hidden by one class; its content is static markup.

function toggleHelp() {
  const overlay = getEl('help-overlay');
  if (!overlay) return;
  overlay.classList.toggle('show');
}
