// The settings dialog: opening and closing, the tabs, the live branding edits
// that only "Save Changes" commits, and the Defaults tab; and the branding as
// the page shows it.
import { session } from '../../session.js';
import { textColorOn } from '../../core/quote/contrast.js';
import { usableLogo } from '../../core/quote/logo.js';
import { hexToRgb } from '../../core/quote/layout/palette.js';
import { defaultBranding } from '../../core/settings/state-document.js';
import { emptyPiece } from '../../core/measure/piece.js';
import { TEXT_LIMITS } from '../../core/text/text-limits.js';
import { firstTabbable, trapFocus } from '../kit/focus-trap.js';
import { refreshIcons } from '../kit/icons.js';
import { readLogo } from './logo-image.js';
import { showNotice } from '../kit/notice.js';
import { showQuoteSettings } from './quote-settings.js';
import { showBolSettings } from './bol-settings.js';
import { saveState } from '../saved/storage.js';
import { byId } from '../kit/dom.js';

const SAVED_CAPTION_MS = 1800;
const DEFAULT_FIELDS = [
  ['def-l', 'L'],
  ['def-w', 'W'],
  ['def-h', 'H'],
  ['def-wt', 'Weight'],
];

const TAB_ORDER = ['branding', 'defaults', 'history', 'addresses', 'products'];

// Stops keeping the focus in the open dialog; null while it is closed.
let releaseFocus = null;

function setShown(element, shown) {
  element.style.display = shown ? '' : 'none';
}

function showImage(image, logo) {
  const source = usableLogo(logo);
  if (source) image.src = source;
  else image.removeAttribute('src');
  setShown(image, Boolean(source));
}

// The brand colour as the page's accent, with the text colour that reads on
// it; the dark palette overrides both inside the body, so they show only in
// the light theme.
function setPrimaryColor(color) {
  const { r, g, b } = textColorOn(hexToRgb(color));
  document.documentElement.style.setProperty('--primary', color);
  document.documentElement.style.setProperty('--on-primary', `rgb(${r}, ${g}, ${b})`);
}

// Logo, business name and accent colour from the branding in memory.
export function applyBrandingToPage() {
  const { name, color } = session.appState.branding;
  const logo = usableLogo(session.appState.branding.logo);
  setPrimaryColor(color);
  showImage(byId('business-logo'), logo);
  const nameLine = byId('business-name-display');
  nameLine.textContent = name;
  setShown(nameLine, Boolean(name));
  setShown(document.querySelector('.branding-header'), Boolean(logo || name));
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

const tabButton = (tab) => byId(`tab-btn-${tab}`);

// Only the current tab is in the Tab order; the arrow keys move between tabs.
function switchTab(tab) {
  const modal = byId('settings-modal');
  for (const element of modal.querySelectorAll('.tab-content, .tab-btn')) element.classList.remove('active');
  byId(`tab-${tab}`).classList.add('active');
  for (const name of TAB_ORDER) {
    const current = name === tab;
    tabButton(name).classList.toggle('active', current);
    tabButton(name).setAttribute('aria-selected', String(current));
    tabButton(name).tabIndex = current ? 0 : -1;
  }
  setShown(byId('modal-footer'), tab === 'branding');
}

const TAB_KEYS = {
  ArrowRight: (i) => (i + 1) % TAB_ORDER.length,
  ArrowLeft: (i) => (i + TAB_ORDER.length - 1) % TAB_ORDER.length,
  Home: () => 0,
  End: () => TAB_ORDER.length - 1,
};

function onTabKey(event) {
  const step = TAB_KEYS[event.key];
  const button = event.target.closest('.tab-btn');
  if (!step || !button) return;
  event.preventDefault();
  const tab = TAB_ORDER[step(TAB_ORDER.indexOf(button.dataset.tab))];
  switchTab(tab);
  tabButton(tab).focus();
}

function openSettings() {
  session.brandingAtOpen = structuredClone(session.appState.branding);
  populateSettingsForm();
  populateDefaultsForm();
  showQuoteSettings();
  showBolSettings();
  switchTab('branding');
  const modal = byId('settings-modal');
  modal.classList.add('open');
  refreshIcons();
  releaseFocus?.();
  releaseFocus = trapFocus(modal);
  firstTabbable(modal.querySelector('.modal-body'))?.focus();
}

// A logo read still under way belongs to the edit session that started it:
// closing the dialog or resetting the branding makes it stale.
function dropPendingLogoReads() {
  session.logoReadToken += 1;
}

// Focus goes back to the button that opened the dialog.
function closeDialog() {
  dropPendingLogoReads();
  const modal = byId('settings-modal');
  if (!modal.classList.contains('open')) return;
  modal.classList.remove('open');
  releaseFocus?.();
  releaseFocus = null;
  byId('settings-btn').focus();
}

export function revertAndClose() {
  const opening = session.brandingAtOpen;
  if (opening) {
    session.appState.branding = opening;
    applyBrandingToPage();
    session.brandingAtOpen = null;
  }
  closeDialog();
}

// While the dialog is open the state document is written with the branding as
// it was at opening (see saveState); only this save writes the live one.
// A refused save puts the stored record back; the dialog stays open with the
// edits in it, still pending, so the user can change them (a smaller logo)
// and save again, or cancel.
function saveChanges() {
  const opening = session.brandingAtOpen;
  const edited = session.appState.branding;
  session.brandingAtOpen = null;
  const what = edited.logo !== opening.logo ? 'The logo' : 'The branding';
  if (!saveState(what)) {
    session.brandingAtOpen = opening;
    session.appState.branding = edited;
    applyBrandingToPage();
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

// The picture is read scaled down to the logo size (see readLogo); a file
// that is too large or no picture is refused with a notice and changes nothing.
function onLogoChosen(event) {
  const chooser = event.target;
  const file = chooser.files[0];
  if (!file) return;
  const token = ++session.logoReadToken;
  // Without this, choosing the same file again raises no change event.
  chooser.value = '';
  readLogo(file).then(({ logo, refusal }) => {
    if (token !== session.logoReadToken) return;
    if (refusal) {
      showNotice(refusal);
      return;
    }
    session.appState.branding.logo = logo;
    showImage(byId('logo-preview'), logo);
    applyBrandingToPage();
  });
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

// The dialog closes through its own buttons and Escape, which acts as the
// close button; a click on the backdrop does nothing. "Use Default Now" calls
// `onUseDefault`.
export function bindSettings({ onUseDefault }) {
  const on = (id, type, handler) => byId(id).addEventListener(type, handler);
  on('settings-btn', 'click', openSettings);
  for (const button of document.querySelectorAll('#settings-modal .tab-btn')) {
    button.addEventListener('click', () => switchTab(button.dataset.tab));
  }
  document.querySelector('#settings-modal .modal-tabs').addEventListener('keydown', onTabKey);
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !byId('settings-modal').classList.contains('open')) return;
    event.preventDefault();
    revertAndClose();
  });
  byId('setting-name').maxLength = TEXT_LIMITS.name;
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
