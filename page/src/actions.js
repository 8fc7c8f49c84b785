// The operations that reach across features: open the quote book, calculate,
// restore a history entry, clear, use the default piece, keep imported
// entries and follow a change of the density scale. Feature
// modules never import each other; they hand these requests up through the
// handlers given to their bind functions, and this module calls down.
import { session } from './session.js';
import { evaluateShipment } from './core/freight.js';
import { buildHistoryEntry, entryPieces, entryScale, entryUnits } from './core/history-entry.js';
import { STATE_KEY } from './core/state-document.js';
import { historyLimitOf } from './core/quote-book.js';
import { classAnnouncement } from './core/announcement.js';
import { fieldText } from './core/numbers.js';
import { resultNotes } from './core/result-notes.js';
import { hasDefaultPiece } from './core/units.js';
import { restoredScaleNotice } from './core/density-scales.js';
import { chosenScale, showChosenScale } from './ui/density-scale.js';
import { renderHistory } from './ui/history.js';
import { addToHistory, importToHistory, moveDocumentHistory, openHistoryStore } from './ui/history-store.js';
import { showNotice } from './ui/notice.js';
import { refreshIcons } from './ui/icons.js';
import { announce } from './ui/live-region.js';
import {
  applyUnitToggleUI,
  clearErrors,
  prefillDefaultPiece,
  recordPiecesChange,
  renderPieces,
  resetPieces,
  showPieceErrors,
  undoPiecesChange,
} from './ui/pieces.js';
import { clearResultNotes, showResultNotes } from './ui/result-notes.js';
import { clearResult, markResultPending, showResult, showScale } from './ui/results.js';
import { applyBrandingToPage, revertAndClose } from './ui/settings.js';
import { rememberResultBasis, showStaleLook } from './ui/stale-result.js';
import { saveState } from './ui/storage.js';
import { applySavedTheme } from './ui/theme.js';

// Opens the quote book; a state document of before the book has its
// history moved into it (its text kept beside), and is then written
// without it. Until the book is open the list says so; a calculation made
// meanwhile waits for it.
export async function openQuoteBook() {
  const documentHistory = session.appState.history;
  try {
    await openHistoryStore();
    if (documentHistory.length > 0) await moveDocumentHistory(documentHistory, localStorage.getItem(STATE_KEY));
  } catch (error) {
    showNotice(
      `The quote book could not be opened (${error?.name ?? 'no database'}): calculations are not recorded in this run.`,
    );
    renderHistory();
    return;
  }
  if (documentHistory.length > 0) {
    session.appState.history = [];
    saveState();
  }
  renderHistory();
}

// Checks the pieces; on success records the entry in the quote book, redraws
// the history and only then (the entry on disk) shows the result. An entry
// the book cannot write ends it there, with a notice.
export async function calculate() {
  clearErrors();
  const { appState, pieces } = session;
  const scale = chosenScale();
  const outcome = evaluateShipment(pieces, appState.units, scale);
  if (!outcome.ok) {
    showPieceErrors(outcome.marks, outcome.message);
    return;
  }
  const entry = buildHistoryEntry(pieces, outcome.density, outcome.cls, appState.units, new Date(), scale);
  markResultPending(true);
  try {
    await addToHistory(entry);
  } catch (error) {
    showNotice(
      `This calculation could not be saved: the quote book refused it (${error?.name ?? 'not open'}). ` +
        'Nothing was changed; calculate again to retry.',
    );
    return;
  } finally {
    markResultPending(false);
  }
  renderHistory();
  showResult(entry.Density, outcome.cls, scale, outcome.density);
  showResultNotes(resultNotes(pieces, appState.units, scale));
  rememberResultBasis();
  announceResult();
  refreshIcons();
}

function announceResult() {
  const { classText, densityText } = session.result;
  announce(classAnnouncement(classText, densityText));
}

// Puts the entry's pieces (copies: editing them must not change the stored
// entry), units and result back as recorded, on the scale that gave its
// class: values are not converted and the class is not recalculated or
// recorded; the lines under it are taken from the restored pieces. When that
// scale is not the chosen one, a notice says which one Calculate will use.
export function restoreEntry(entry) {
  const before = { pieces: session.pieces.slice(), units: { ...session.appState.units } };
  Object.assign(session.appState.units, entryUnits(entry));
  if (!saveState()) return;
  recordPiecesChange(before);
  session.pieces = entryPieces(entry);
  applyUnitToggleUI();
  renderPieces();
  const scale = entryScale(entry);
  showResult(fieldText(entry.Density), entry.Class, scale);
  showResultNotes(resultNotes(session.pieces, session.appState.units, scale));
  rememberResultBasis();
  clearErrors();
  revertAndClose();
  announceResult();
  const notice = restoredScaleNotice(scale, chosenScale());
  if (notice) showNotice(notice);
}

// The pieces can be had back with Undo (the result cannot: Calculate again).
export function clearForm() {
  recordPiecesChange();
  resetPieces();
  clearResult(chosenScale());
  clearResultNotes();
  showStaleLook();
  clearErrors();
  showNotice('Cleared the pieces.', { label: 'Undo', run: undoPiecesChange });
}

// A shown result keeps the scale that gave its class, with its table; without
// one the table shows the chosen scale at once.
export function followScale(scale) {
  if (!session.result) showScale(scale);
}

// Places the saved default exactly as start-up does; values typed into the
// Defaults fields but not saved are not used.
export function useDefaultPiece() {
  if (!hasDefaultPiece(session.appState.defaults)) return;
  recordPiecesChange();
  prefillDefaultPiece();
  revertAndClose();
}

// Imported entries join the quote book, newest first by time; resolves with
// { duplicates, dropped, limit }, or null when the book could not write
// them (a notice says so).
export async function importEntries(entries) {
  try {
    const kept = await importToHistory(entries);
    renderHistory();
    return { ...kept, limit: historyLimitOf(session.appState) };
  } catch (error) {
    showNotice(`The imported file could not be saved: the quote book refused it (${error?.name}). Nothing was added.`);
    return null;
  }
}

// After a refused save the stored record is back in memory: everything the
// page shows from it is drawn again.
export function showSavedState() {
  applySavedTheme();
  applyBrandingToPage();
  renderHistory();
  applyUnitToggleUI();
  showChosenScale();
  followScale(chosenScale());
}
