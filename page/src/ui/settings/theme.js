// Light and dark theme and the theme toggle.
import { session } from '../../session.js';
import { refreshIcons } from '../kit/icons.js';
import { saveState } from '../saved/storage.js';

const DARK_CLASS = 'dark-mode';

// The toggle shows the theme a click switches to.
function showThemeToggleIcon() {
  const icon = session.appState.theme === 'dark' ? 'sun' : 'moon';
  document.getElementById('theme-toggle').innerHTML = `<i data-lucide="${icon}"></i>`;
}

// Start-up (and a refused save): the saved theme on the body and the toggle.
export function applySavedTheme() {
  document.body.classList.toggle(DARK_CLASS, session.appState.theme === 'dark');
  showThemeToggleIcon();
}

function toggleTheme() {
  const dark = document.body.classList.toggle(DARK_CLASS);
  session.appState.theme = dark ? 'dark' : 'light';
  showThemeToggleIcon();
  refreshIcons();
  saveState('The theme');
}

export function bindThemeToggle() {
  document.getElementById('theme-toggle').addEventListener('click', toggleTheme);
}
