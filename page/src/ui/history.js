// The history list in the settings dialog: drawing it, "Clear All", and the
// choice of an entry, which is handed on.
import { session } from '../session.js';
import { fieldText } from '../core/numbers.js';
import { clearAllQuestion, formatTimestamp, historyQuoteLine, historySummary } from '../core/history-summary.js';
import { entryScale } from '../core/history-entry.js';
import { saveState } from './storage.js';

// The entry each drawn item stands for. Kept beside the items rather than
// looked up by position: a calculation whose save is refused puts its entry
// in front of the history without redrawing the list.
const entryOfItem = new WeakMap();

function block(className, text) {
  const element = document.createElement('div');
  element.className = className;
  element.textContent = text;
  return element;
}

// Each item is a button for assistive technology and the keyboard: Tab
// reaches it, Enter or Space restores it.
function historyItem(entry) {
  const item = block('history-item', '');
  item.tabIndex = 0;
  item.setAttribute('role', 'button');
  const details = document.createElement('div');
  const quoteLine = historyQuoteLine(entry);
  details.append(
    ...(quoteLine ? [block('history-quote', quoteLine)] : []),
    block('history-summary', historySummary(entry)),
    block('history-item-timestamp', formatTimestamp(entry.timestamp)),
  );
  const result = document.createElement('div');
  result.className = 'history-result';
  result.append(
    block('history-class', `Class ${fieldText(entry.Class)}`),
    block('history-scale', entryScale(entry).label),
  );
  item.append(details, result);
  entryOfItem.set(item, entry);
  return item;
}

export function renderHistory() {
  const { history } = session.appState;
  const items = history.length === 0 ? [block('history-empty', 'No calculations yet')] : history.map(historyItem);
  document.getElementById('history-list').replaceChildren(...items);
}

// Asks first: a slip of the pointer must not lose up to 50 calculations.
function clearAllHistory() {
  const { length } = session.appState.history;
  if (length > 0 && !window.confirm(clearAllQuestion(length))) return;
  session.appState.history = [];
  if (!saveState()) return;
  renderHistory();
}

// A click on an item, or Enter or Space on it, calls `onRestore` with its entry.
export function bindHistory({ onRestore }) {
  document.getElementById('clear-history-btn').addEventListener('click', clearAllHistory);
  const list = document.getElementById('history-list');
  list.addEventListener('click', (event) => {
    const item = event.target.closest('.history-item');
    if (item) onRestore(entryOfItem.get(item));
  });
  list.addEventListener('keydown', (event) => {
    const item = event.target.closest('.history-item');
    if (!item || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    onRestore(entryOfItem.get(item));
  });
}
