// The settings dialog: opening and closing, the tabs, the live branding edits
// that only "Save Changes" commits, and the Defaults tab; and the branding as
// the page shows it.
import { session } from '../session.js';
import { defaultBranding } from '../core/state-document.js';
import { isDataImageUrl } from '../core/logo.js';
import { emptyPiece } from '../core/piece.js';
import { refreshIcons } from './icons.js';
import { saveState } from './storage.js';

const SAVED_CAPTION_MS = 1800;
const DEFAULT_FIELDS = [
  ['def-l', 'L'],
  ['def-w', 'W'],
  ['def-h', 'H'],
  ['def-wt', 'Weight'],
];

const byId = (id) => document.getElementById(id);

function setShown(element, shown) {
  element.style.display = shown ? '' : 'none';
}

function showImage(image, logo) {
  const source = isDataImageUrl(logo) ? logo : '';
  if (source) image.src = source;
  else image.removeAttribute('src');
  setShown(image, Boolean(source));
}

// The brand colour as the page's accent; the dark palette overrides it
// inside the body, so it shows only in the light theme.
function setPrimaryColor(color) {
  document.documentElement.style.setProperty('--primary', color);
}

// Logo, business name and accent colour from the branding in memory.
export function applyBrandingToPage() {
  const { name, logo, color } = session.appState.branding;
  setPrimaryColor(color);
  showImage(byId('business-logo'), logo);
  const nameLine = byId('business-name-display');
  nameLine.textContent = name;
  setShown(nameLine, Boolean(name));
  setShown(document.querySelector('.branding-header'), Boolean(isDataImageUrl(logo) || name));
}

function populateSettingsForm() {
  const { name, color, logo } = session.appState.branding;
  byId('setting-name').value = name;
  byId('setting-color').value = color;
  byId('color-hex-label').textContent = color;
  showImage(byId('logo-preview'), logo);
}

function populateDefaultsForm() {
  const { defaults } = session.appState;
  for (const [id, field] of DEFAULT_FIELDS) byId(id).value = defaults[field] ?? '';
}

function switchTab(tab) {
  const modal = byId('settings-modal');
  for (const element of modal.querySelectorAll('.tab-content, .tab-btn')) element.classList.remove('active');
  byId(`tab-${tab}`).classList.add('active');
  modal.querySelector(`.tab-btn[data-tab="${tab}"]`).classList.add('active');
  setShown(byId('modal-footer'), tab === 'branding');
}

function openSettings() {
  session.pendingBranding = structuredClone(session.appState.branding);
  populateSettingsForm();
  populateDefaultsForm();
  switchTab('branding');
  byId('settings-modal').classList.add('open');
  refreshIcons();
}

// A logo read still under way belongs to the edit session that started it:
// closing the dialog or resetting the branding makes it stale.
function dropPendingLogoReads() {
  session.logoReadToken += 1;
}

function closeDialog() {
  dropPendingLogoReads();
  byId('settings-modal').classList.remove('open');
}

export function revertAndClose() {
  const opening = session.pendingBranding;
  if (opening) {
    session.appState.branding = opening;
    applyBrandingToPage();
    session.pendingBranding = null;
  }
  closeDialog();
}

// While the dialog is open the state document is written with the branding as
// it was at opening (see saveState); only this save writes the live one.
// A refused save puts the stored branding back; the dialog stays open and
// shows it.
function saveChanges() {
  const opening = session.pendingBranding;
  session.pendingBranding = null;
  const what = session.appState.branding.logo !== opening.logo ? 'The logo' : 'The branding';
  if (!saveState(what)) {
    session.pendingBranding = structuredClone(session.appState.branding);
    populateSettingsForm();
    return;
  }
  closeDialog();
}

function onNameInput(event) {
  session.appState.branding.name = event.target.value;
  applyBrandingToPage();
}

function onColorInput(event) {
  const color = event.target.value;
  session.appState.branding.color = color;
  byId('color-hex-label').textContent = color;
  setPrimaryColor(color);
}

function onLogoChosen(event) {
  const chooser = event.target;
  const file = chooser.files[0];
  if (!file) return;
  const token = ++session.logoReadToken;
  // Without this, choosing the same file again raises no change event.
  chooser.value = '';
  const reader = new FileReader();
  reader.addEventListener('load', () => {
    if (token !== session.logoReadToken) return;
    session.appState.branding.logo = reader.result;
    showImage(byId('logo-preview'), reader.result);
    applyBrandingToPage();
  });
  reader.readAsDataURL(file);
}

function resetBranding() {
  dropPendingLogoReads();
  session.appState.branding = defaultBranding();
  applyBrandingToPage();
  populateSettingsForm();
}

function setCaption(button, icon, text) {
  const placeholder = document.createElement('i');
  placeholder.dataset.lucide = icon;
  button.replaceChildren(placeholder, ` ${text}`);
  refreshIcons();
}

function showSavedCaption() {
  const button = byId('save-defaults-btn');
  clearTimeout(session.saveDefaultsRevertTimer);
  setCaption(button, 'check', 'Saved!');
  session.saveDefaultsRevertTimer = setTimeout(() => {
    setCaption(button, 'save', 'Save Default');
    session.saveDefaultsRevertTimer = null;
  }, SAVED_CAPTION_MS);
}

function saveDefault() {
  // A number field reports its number as typed, or '' when it holds none.
  const typed = DEFAULT_FIELDS.map(([id, field]) => [field, byId(id).value]);
  session.appState.defaults = Object.fromEntries(typed);
  if (!saveState()) return;
  showSavedCaption();
}

function clearDefault() {
  session.appState.defaults = emptyPiece();
  if (!saveState()) return;
  populateDefaultsForm();
}

// The dialog closes only through its own buttons: no Escape, no backdrop.
// "Use Default Now" calls `onUseDefault`.
export function bindSettings({ onUseDefault }) {
  const on = (id, type, handler) => byId(id).addEventListener(type, handler);
  on('settings-btn', 'click', openSettings);
  for (const button of document.querySelectorAll('#settings-modal .tab-btn')) {
    button.addEventListener('click', () => switchTab(button.dataset.tab));
  }
  on('setting-name', 'input', onNameInput);
  on('setting-color', 'input', onColorInput);
  on('setting-logo', 'change', onLogoChosen);
  on('reset-branding-btn', 'click', resetBranding);
  on('save-defaults-btn', 'click', saveDefault);
  on('apply-defaults-btn', 'click', () => onUseDefault());
  on('clear-defaults-btn', 'click', clearDefault);
  on('modal-save-btn', 'click', saveChanges);
  on('modal-close-btn', 'click', revertAndClose);
  on('modal-cancel-btn', 'click', revertAndClose);
}
