// Keyboard shortcuts of the page. Each one stands for a button and does
// exactly what a click on it does; the button's tooltip names the keys.
const SHORTCUTS = [
  { buttonId: 'calculate-btn', keys: 'Ctrl+Enter', matches: (event) => event.ctrlKey && event.key === 'Enter' },
  { buttonId: 'pdf-btn', keys: 'Ctrl+S', matches: (event) => event.ctrlKey && event.key.toLowerCase() === 's' },
  { buttonId: 'print-btn', keys: 'Ctrl+P', matches: (event) => event.ctrlKey && event.key.toLowerCase() === 'p' },
  { buttonId: 'bol-btn', keys: 'Ctrl+B', matches: (event) => event.ctrlKey && event.key.toLowerCase() === 'b' },
];

// Tooltips of controls whose keys are handled where the control lives.
const OTHER_TOOLTIPS = [['modal-close-btn', 'Close (Esc)']];

const dialogOpen = () => document.getElementById('settings-modal').classList.contains('open');

function tooltip(button, keys) {
  const name = button.getAttribute('aria-label') || button.textContent.trim();
  return `${name} (${keys})`;
}

export function bindShortcuts() {
  for (const { buttonId, keys } of SHORTCUTS) {
    const button = document.getElementById(buttonId);
    button.title = tooltip(button, keys);
  }
  for (const [id, text] of OTHER_TOOLTIPS) document.getElementById(id).title = text;
  document.addEventListener('keydown', (event) => {
    const shortcut = SHORTCUTS.find(({ matches }) => !event.altKey && !event.metaKey && matches(event));
    if (!shortcut) return;
    // Ctrl+P prints the quote, never the page; Ctrl+S saves the quote, never the page (nor does Ctrl+B).
    event.preventDefault();
    // The page behind the open dialog is out of reach, its shortcuts too.
    if (dialogOpen() || event.repeat) return;
    document.getElementById(shortcut.buttonId).click();
  });
}
