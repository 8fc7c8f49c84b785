// The operations that reach across features: open the quote book, calculate,
// restore a history entry, clear, use the default piece, keep imported
// entries, follow a change of the density scale and put a commodity on a
// piece. They take and give the working shipment ({ pieces, details }) whole. Feature
// modules never import each other; they hand these requests up through the
// handlers given to their bind functions, and this module calls down.
import { session } from './session.js';
import { keepParties } from './kept-actions.js';
import { evaluateShipment } from './core/classes/freight.js';
import { buildHistoryEntry, entryScale, entryShipment, entryUnits } from './core/book/history-entry.js';
import { keptPieces } from './core/book/sent-papers.js';
import { nextFloor } from './core/book/issued-numbers.js';
import { repeatedShipment } from './core/book/repeated-shipment.js';
import { STATE_KEY } from './core/settings/state-document.js';
import { bookFailureNotice, mayHaveCommitted, settingsMissingNotice } from './core/book/quote-book.js';
import { formatTimestamp } from './core/book/history-summary.js';
import { classAnnouncement } from './core/classes/announcement.js';
import { fieldText } from './core/measure/numbers.js';
import { resultNotes } from './core/carrier/result-notes.js';
import { carrierSettings } from './core/carrier/carrier-practice.js';
import { hasDefaultPiece } from './core/measure/units.js';
import { restoredScaleNotice } from './core/classes/density-scales.js';
import { newShipment } from './core/shipment/shipment.js';
import { withCommodity } from './core/shipment/nmfc.js';
import { quoteReference } from './core/shipment/quote-number.js';
import { offeredBolNumber } from './core/bol/bol-number.js';
import { chosenScale, showChosenScale } from './ui/settings/density-scale.js';
import { renderHistory } from './ui/book/history.js';
import {
  addToHistory,
  historyCount,
  historyLimit,
  historyRecords,
  importToHistory,
  issuedNumbers,
  openHistoryStore,
} from './ui/book/history-store.js';
import { showNotice } from './ui/kit/notice.js';
import { refreshIcons } from './ui/kit/icons.js';
import { announce } from './ui/kit/live-region.js';
import { nameUseButtons } from './ui/shipment/nmfc.js';
import { prefillDefaultPiece } from './ui/pieces/pieces.js';
import { clearErrors, renderPieces, showLineClasses, showPieceErrors } from './ui/pieces/piece-rows.js';
import { editorRecord, recordPiecesChange } from './ui/pieces/editor-record.js';
import { undoPiecesChange } from './ui/pieces/piece-undo.js';
import { applyUnitToggleUI } from './ui/pieces/unit-switch.js';
import { showDetails } from './ui/shipment/quote-details.js';
import { showBill } from './ui/bol/bill-section.js';
import { showCarrierSettings } from './ui/settings/carrier-settings.js';
import { clearResultNotes, showResultNotes } from './ui/result/result-notes.js';
import { clearResult, markResultPending, showResult, showScale } from './ui/result/results.js';
import { applyBrandingToPage, revertAndClose } from './ui/settings/settings.js';
import { rememberResultBasis, resultIsStale, showStaleLook } from './ui/result/stale-result.js';
import { saveState } from './ui/saved/storage.js';
import { applySavedTheme } from './ui/settings/theme.js';

// Opens the quote book; a state document of before the book has its
// history moved into it (its text kept beside), and is then written
// without it. Until the book is open the list says so (with the count once
// known); a calculation or change made meanwhile waits for it.
// `settingsLimit`: the limit the state document was read with, or null;
// `found`: whether there was a state document. A book with quotes and no
// document beside it means the settings went (removed, or their folder
// lost): the user hears so, and the book keeps its own limit.
export async function openQuoteBook({ settingsLimit, found }) {
  const documentHistory = session.appState.history;
  try {
    await openHistoryStore({
      documentHistory,
      text: localStorage.getItem(STATE_KEY),
      settingsLimit,
      onCounted: renderHistory,
    });
  } catch (error) {
    showNotice(
      `The quote book could not be opened (${error?.name ?? 'no database'}): calculations are not recorded in this run.`,
    );
    renderHistory();
    return;
  }
  session.appState.historyLimit = historyLimit();
  const lifted = liftNumbering();
  const missing = !found && historyCount() > 0 ? settingsMissingNotice(historyCount(), historyLimit()) : '';
  if (missing || lifted) showNotice([missing, lifted].filter(Boolean).join(' '));
  if (documentHistory.length > 0) {
    session.appState.history = [];
    saveState();
  }
  renderHistory();
}

// Numbering never starts again below what the book holds: settings lost or
// left behind (a write the end of the program cut short) go on after the
// highest number handed out. Returns what a notice says of it, or ''.
function liftNumbering() {
  const { quote, bol } = session.appState;
  const entries = historyRecords().map((record) => record.entry);
  const previousOffer = offeredReference();
  const quoteFloor = nextFloor('quote', quote, issuedNumbers(), entries);
  const billFloor = nextFloor('bill', bol, issuedNumbers(), entries);
  if (quote.next >= quoteFloor && bol.next >= billFloor) return '';
  quote.next = Math.max(quote.next, quoteFloor);
  bol.next = Math.max(bol.next, billFloor);
  saveState();
  followQuoteNumbering(previousOffer);
  showBill();
  const offers = [
    offeredReference() && `the next quote is ${offeredReference()}`,
    offeredBolNumber(bol) && `the next bill ${offeredBolNumber(bol)}`,
  ].filter(Boolean);
  const said = offers.length > 0 ? `: ${offers.join(' and ')}` : '';
  return `Numbering goes on after the last numbers the quote book holds${said}.`;
}

// Checks the pieces; on success records the entry in the quote book, redraws
// the history and only then (the entry on disk) shows the result. An entry
// the book cannot write ends it there, with a notice; when the book could
// not be opened the result shows with a notice that it was not recorded.
// Copy, PDF and Print pressed meanwhile wait for it (`session.calculation`).
export function calculate() {
  const calculation = recordAndShow();
  const settled = calculation
    .catch(() => {})
    .finally(() => {
      if (session.calculation === settled) session.calculation = null;
    });
  session.calculation = settled;
  return calculation;
}

async function recordAndShow() {
  clearErrors();
  const { appState, shipment } = session;
  const { pieces } = shipment;
  const scale = chosenScale();
  const outcome = evaluateShipment(pieces, appState.units, scale);
  if (!outcome.ok) {
    showPieceErrors(outcome.marks, outcome.message);
    return;
  }
  const recorded = { ...shipment, pieces: keptPieces(pieces) };
  const entry = buildHistoryEntry(recorded, outcome.density, outcome.cls, appState.units, new Date(), scale);
  markResultPending(true);
  let added;
  try {
    added = await addToHistory(entry);
  } catch (error) {
    showNotice(
      mayHaveCommitted(error)
        ? "This calculation may have been saved: the quote book's storage stopped before it confirmed; after a restart, look for the quote before calculating again."
        : bookFailureNotice(error, 'This calculation could not be saved', 'Nothing was changed.'),
    );
    return;
  } finally {
    markResultPending(false);
  }
  if (added) keepParties(shipment.details);
  session.record = added ? added.record : null;
  renderHistory();
  showResult(entry.Density, outcome.cls, scale, outcome.density);
  showLineClasses();
  showResultNotes(resultNotes(pieces, appState.units, scale, carrierSettings(appState)));
  rememberResultBasis();
  announceResult();
  refreshIcons();
  if (!added) showNotice('This calculation was not recorded: the quote book could not be opened.');
  else if (added.repeated) {
    showNotice(
      `This calculation is already in the quote book, made at ${formatTimestamp(added.record.entry.timestamp)}: it was not recorded again.`,
    );
  }
}

function announceResult() {
  const { classText, densityText } = session.result;
  announce(classAnnouncement(classText, densityText));
}

// Puts the quote's shipment (a copy: editing it must not change the stored
// entry), units and result back as recorded, on the scale that gave its
// class: values are not converted and the class is not recalculated or
// recorded; the lines under it are taken from the restored pieces. A quote
// whose papers went out comes back as they went, so they print again the
// same. When that scale is not the chosen one, a notice says which one
// Calculate will use.
export function restoreQuote(record) {
  const { entry } = record;
  if (!putBack(entry, entryShipment(entry))) return;
  session.record = record;
  const scale = entryScale(entry);
  showResult(fieldText(entry.Density), entry.Class, scale);
  showLineClasses();
  showResultNotes(
    resultNotes(session.shipment.pieces, session.appState.units, scale, carrierSettings(session.appState)),
  );
  rememberResultBasis();
  announceResult();
  const notice = restoredScaleNotice(scale, chosenScale());
  if (notice) showNotice(notice);
}

// A new shipment from a kept quote: its parties, lines and services, with
// the numbers it is offered and none of what named the old one's pickup
// (PRO, trailer, seal, date). It is calculated anew to be quoted.
export function repeatQuote(record) {
  const shipment = repeatedShipment(record.entry, offeredReference());
  if (!putBack(record.entry, shipment)) return;
  clearResult(chosenScale());
  showLineClasses();
  clearResultNotes();
  showStaleLook();
  const from = entryShipment(record.entry).details.reference;
  showNotice(`A new shipment from ${from ? `quote ${from}` : 'a kept quote'}: calculate it to quote it.`);
}

// The shipment and the units of `entry` in the editor, the settings
// dialog closed; false when the units could not be saved.
function putBack(entry, shipment) {
  const before = editorRecord();
  Object.assign(session.appState.units, entryUnits(entry));
  if (!saveState()) return false;
  recordPiecesChange(before);
  session.shipment = shipment;
  applyUnitToggleUI();
  renderPieces();
  showDetails();
  showBill();
  clearErrors();
  revertAndClose();
  return true;
}

// The quote number a new shipment is offered.
const offeredReference = () => quoteReference(session.appState.quote);

// A new shipment: one empty piece and no details but the offered number.
export function startNewShipment() {
  session.shipment = newShipment(offeredReference());
  renderPieces();
  showDetails();
  showBill();
}

// The shipment can be had back with Undo (the result cannot: Calculate again).
export function clearForm() {
  recordPiecesChange();
  startNewShipment();
  clearResult(chosenScale());
  showLineClasses();
  clearResultNotes();
  showStaleLook();
  clearErrors();
  showNotice('Cleared the pieces.', { label: 'Undo', run: undoPiecesChange });
}

// After a change of the shipment made other than by typing or a click (a
// paste, an undo): its details and whether the result still matches it.
export function followShipmentChange() {
  showDetails();
  showBill();
  showStaleLook();
}

// A shown result keeps the scale that gave its class, with its table and the
// lines' own classes, until the next calculation; without one the table and
// the lines show the chosen scale at once.
export function followScale(scale) {
  if (!session.result) showScale(scale);
  showLineClasses();
}

// The piece whose fields last had the focus is the one a commodity's "Use"
// fills; the buttons say which.
export function followPieceFocus(index) {
  session.focusedPiece = index;
  nameUseButtons(index);
}

// A new quote numbering: a shipment still holding the number it was offered
// is offered the new one.
export function followQuoteNumbering(previousOffer) {
  const { details } = session.shipment;
  if (details.reference !== previousOffer) return;
  details.reference = offeredReference();
  showDetails();
}

// A new bill numbering: a bill without a number of its own shows the new offer.
export function followBolNumbering() {
  showBill();
}

// A commodity's code, and its description unless one was typed, on the
// piece that last had the focus.
export function useCommodity(commodity) {
  const index = Math.min(session.focusedPiece, session.shipment.pieces.length - 1);
  // A changed copy in the piece's place: undo steps share pieces.
  const { piece, kept } = withCommodity(session.shipment.pieces[index], commodity);
  session.shipment.pieces[index] = piece;
  renderPieces();
  const described = kept ? 'its own description kept' : commodity.desc;
  announce(`Piece ${index + 1}: NMFC ${commodity.code}, ${described}`);
}

// A shown result's lines follow a change of the carrier settings, taken from
// the pieces it was calculated from; a stale result waits for the next
// calculation.
export function followCarrierSettings() {
  const { result, shipment, appState } = session;
  if (!result || resultIsStale()) return;
  showResultNotes(resultNotes(shipment.pieces, appState.units, result.scale, carrierSettings(appState)));
}

// Places the saved default exactly as start-up does; values typed into the
// Defaults fields but not saved are not used.
export function useDefaultPiece() {
  if (!hasDefaultPiece(session.appState.defaults)) return;
  recordPiecesChange();
  prefillDefaultPiece();
  revertAndClose();
}

// Every kept quote's entry, newest first: what an export writes.
export const bookEntries = () => historyRecords().map((record) => record.entry);

// Imported entries join the quote book, newest first by time, once `accept`
// agrees (see importToHistory), and numbering goes on after theirs; resolves with { duplicates, dropped, limit }
// or { declined: true }, or null when the book could not write them (a
// notice says so).
export async function importEntries(entries, accept) {
  try {
    const kept = await importToHistory(entries, accept);
    if (kept.declined) return kept;
    // The import's own notice follows; the offered numbers show the lift.
    liftNumbering();
    renderHistory();
    return { ...kept, limit: historyLimit() };
  } catch (error) {
    showNotice(bookFailureNotice(error, 'The imported file could not be saved', 'Nothing was added.'));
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
  showCarrierSettings();
  followScale(chosenScale());
  followCarrierSettings();
}
