// The operations that reach across features: calculate, restore a history
// entry, clear, use the default piece and keep imported entries. Feature
// modules never import each other; they hand these requests up through the
// handlers given to their bind functions, and this module calls down.
import { session } from './session.js';
import { evaluateShipment } from './core/freight.js';
import { buildHistoryEntry, entryPieces, entryUnits, recordHistoryEntry } from './core/history-entry.js';
import { withImportedEntries } from './core/csv.js';
import { classAnnouncement } from './core/announcement.js';
import { fieldText } from './core/numbers.js';
import { hasDefaultPiece } from './core/units.js';
import { renderHistory } from './ui/history.js';
import { refreshIcons } from './ui/icons.js';
import { announce } from './ui/live-region.js';
import {
  applyUnitToggleUI,
  clearErrors,
  prefillDefaultPiece,
  renderPieces,
  resetPieces,
  showPieceErrors,
} from './ui/pieces.js';
import { clearResult, showResult } from './ui/results.js';
import { applyBrandingToPage, revertAndClose } from './ui/settings.js';
import { rememberResultBasis, showStaleLook } from './ui/stale-result.js';
import { saveState } from './ui/storage.js';
import { applySavedTheme } from './ui/theme.js';

// Checks the pieces; on success records the entry, saves, redraws the
// history and only then shows the result. A refused save ends it at the save.
export function calculate() {
  clearErrors();
  const { appState, pieces } = session;
  const outcome = evaluateShipment(pieces, appState.units);
  if (!outcome.ok) {
    showPieceErrors(outcome.marks, outcome.message);
    return;
  }
  const entry = buildHistoryEntry(pieces, outcome.density, outcome.cls, appState.units, new Date());
  recordHistoryEntry(appState.history, entry);
  if (!saveState()) return;
  renderHistory();
  showResult(entry.Density, outcome.cls, outcome.density);
  rememberResultBasis();
  announceResult();
  refreshIcons();
}

function announceResult() {
  const { classText, densityText } = session.result;
  announce(classAnnouncement(classText, densityText));
}

// Puts the entry's pieces (copies: editing them must not change the stored
// entry), units and result back as recorded: values are not converted and
// nothing is recalculated or recorded.
export function restoreEntry(entry) {
  Object.assign(session.appState.units, entryUnits(entry));
  if (!saveState()) return;
  session.pieces = entryPieces(entry);
  applyUnitToggleUI();
  renderPieces();
  showResult(fieldText(entry.Density), entry.Class);
  rememberResultBasis();
  clearErrors();
  revertAndClose();
  announceResult();
}

export function clearForm() {
  resetPieces();
  clearResult();
  showStaleLook();
  clearErrors();
}

// Places the saved default exactly as start-up does; values typed into the
// Defaults fields but not saved are not used.
export function useDefaultPiece() {
  if (!hasDefaultPiece(session.appState.defaults)) return;
  prefillDefaultPiece();
  revertAndClose();
}

// Imported entries go in front of the history; false when the save is refused.
export function importEntries(entries) {
  session.appState.history = withImportedEntries(session.appState.history, entries);
  if (!saveState('The imported file')) return false;
  renderHistory();
  return true;
}

// After a refused save the stored record is back in memory: everything the
// page shows from it is drawn again.
export function showSavedState() {
  applySavedTheme();
  applyBrandingToPage();
  renderHistory();
  applyUnitToggleUI();
}
