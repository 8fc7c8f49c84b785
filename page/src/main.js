// Entry module: script start (tables, load, working variables, bindings),
// the operations the markup calls as globals, and start-up on the load event.
import { session } from './session.js';
import { exportPDF } from './ui/pdf-export.js';
import { nmfcSearch, nmfcSelect } from './ui/nmfc.js';
import { emptyPiece } from './core/units.js';
import { copyResult } from './ui/copy.js';
import { refreshIcons } from './ui/icons.js';
import {
  addPiece,
  applyUnitToggleUI,
  clearForm,
  prefillDefaultPiece,
  renderPieces,
  setDimUnit,
  setWtUnit,
} from './ui/pieces.js';
import { buildReferenceRows, calculateFreightClass } from './ui/results.js';
import { loadState } from './ui/storage.js';
import { applySavedTheme, bindThemeToggle } from './ui/theme.js';
import { applyBrandingToPage, bindSettings, switchTab } from './ui/settings.js';
import { bindHistory, renderHistory } from './ui/history.js';
import { bindCsvExchange } from './ui/csv-exchange.js';
import { bindHostNotices } from './ui/notice.js';

// --- script start: load, working variables, bindings by identifier -------
loadState();
session.pieces = [emptyPiece()];
bindThemeToggle();
bindSettings();
bindHistory();
bindCsvExchange();
bindHostNotices();

// --- globals called from the markup -----------------------------------------
Object.assign(window, {
  calculateFreightClass,
  addPiece,
  setDimUnit,
  setWtUnit,
  clearForm,
  copyResult,
  exportPDF,
  nmfcSearch,
  nmfcSelect,
  switchTab,
});

// --- start-up ---------------------------------------------------------------
window.addEventListener('load', () => {
  applySavedTheme(); // 1-3 theme class, theme icon, --primary
  applyBrandingToPage(); // 4
  renderHistory(); // 5
  renderPieces(); // 6
  applyUnitToggleUI(); // 7
  prefillDefaultPiece(); // 8
  buildReferenceRows(); // 9
  refreshIcons(); // 10
});
