// The history list in the settings dialog: drawing it, restoring an entry
// into the page, and "Clear All".
import { session } from '../session.js';
import { fieldText } from '../core/numbers.js';
import { entryPieces, entryUnits } from '../core/history-entry.js';
import { formatTimestamp, historySummary } from '../core/history-summary.js';
import { applyUnitToggleUI, clearErrors, renderPieces } from './pieces.js';
import { showResult } from './results.js';
import { revertAndClose } from './settings.js';
import { saveState } from './storage.js';

function block(className, text) {
  const element = document.createElement('div');
  element.className = className;
  element.textContent = text;
  return element;
}

function historyItem(entry) {
  const item = block('history-item', '');
  const details = document.createElement('div');
  details.append(
    block('history-summary', historySummary(entry)),
    block('history-item-timestamp', formatTimestamp(entry.timestamp)),
  );
  item.append(details, block('history-class', `Class ${fieldText(entry.Class)}`));
  item.addEventListener('click', () => restoreHistoryEntry(entry));
  return item;
}

export function renderHistory() {
  const { history } = session.appState;
  const items =
    history.length === 0 ? [block('history-empty', 'No calculations yet')] : history.map(historyItem);
  document.getElementById('history-list').replaceChildren(...items);
}

// Puts the entry's pieces, units and result back as recorded: values are not
// converted and nothing is recalculated or recorded.
function restoreHistoryEntry(entry) {
  const { appState } = session;
  session.pieces = entryPieces(entry);
  const { dim, wt } = entryUnits(entry);
  appState.units.dim = dim;
  appState.units.wt = wt;
  if (!saveState()) return;
  applyUnitToggleUI();
  renderPieces();
  showResult(fieldText(entry.Density), entry.Class);
  clearErrors();
  revertAndClose();
}

function clearAllHistory() {
  session.appState.history = [];
  if (!saveState()) return;
  renderHistory();
}

export function bindHistory() {
  document.getElementById('clear-history-btn').addEventListener('click', clearAllHistory);
}
