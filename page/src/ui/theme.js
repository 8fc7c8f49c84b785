// Light and dark theme, the theme toggle, and the brand colour on the page.
import { session } from '../session.js';
import { refreshIcons } from './icons.js';
import { saveState } from './storage.js';

const DARK_CLASS = 'dark-mode';

// The toggle shows the theme a click switches to.
function showThemeToggleIcon() {
  const icon = session.appState.theme === 'dark' ? 'sun' : 'moon';
  document.getElementById('theme-toggle').innerHTML = `<i data-lucide="${icon}"></i>`;
}

// The brand colour as the page's accent; the dark palette overrides it
// inside the body, so it shows only in the light theme.
export function setPrimaryColor(color) {
  document.documentElement.style.setProperty('--primary', color);
}

// Start-up: saved theme on the body and the toggle, brand colour on the root.
export function applySavedTheme() {
  const { appState } = session;
  if (appState.theme === 'dark') document.body.className = DARK_CLASS;
  showThemeToggleIcon();
  setPrimaryColor(appState.branding.color);
}

function toggleTheme() {
  const dark = document.body.classList.toggle(DARK_CLASS);
  session.appState.theme = dark ? 'dark' : 'light';
  showThemeToggleIcon();
  refreshIcons();
  saveState();
}

export function bindThemeToggle() {
  document.getElementById('theme-toggle').addEventListener('click', toggleTheme);
}
