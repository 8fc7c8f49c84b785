// The history list in the settings dialog: drawing it, "Clear All", and the
// choice of an entry, which is handed on.
import { session } from '../session.js';
import { fieldText } from '../core/numbers.js';
import { formatTimestamp, historySummary } from '../core/history-summary.js';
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

function historyItem(entry) {
  const item = block('history-item', '');
  const details = document.createElement('div');
  details.append(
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

function clearAllHistory() {
  session.appState.history = [];
  if (!saveState()) return;
  renderHistory();
}

// A click on an item calls `onRestore` with its entry.
export function bindHistory({ onRestore }) {
  document.getElementById('clear-history-btn').addEventListener('click', clearAllHistory);
  document.getElementById('history-list').addEventListener('click', (event) => {
    const item = event.target.closest('.history-item');
    if (item) onRestore(entryOfItem.get(item));
  });
}
