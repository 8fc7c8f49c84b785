// The quote book in the History tab: the search and its count, the list
// (only the rows in view are built), the choice of an entry, which is
// handed on, its delete with Undo, "Clear All" and the "Keep the last" limit.
import { session } from '../../session.js';
import { fieldText } from '../../core/measure/numbers.js';
import {
  clearAllQuestion,
  formatTimestamp,
  historyQuoteLine,
  historySummary,
} from '../../core/book/history-summary.js';
import { entryScale, entryShipment } from '../../core/book/history-entry.js';
import { bookFailureNotice, countLine, lowerLimitQuestion, openingLine } from '../../core/book/quote-book.js';
import { markedRanges, matchedField, queryMarks, readQuery } from '../../core/book/quote-search.js';
import {
  clearHistory,
  cutHistoryTo,
  deleteFromHistory,
  historyCount,
  historyLimit,
  historyRecords,
  historyState,
  restoreToHistory,
  searchHistory,
  searchKeyOf,
} from './history-store.js';
import { iconButton } from '../kit/icons.js';
import { showNotice } from '../kit/notice.js';
import { saveState } from '../saved/storage.js';
import { createWindowedList } from '../kit/windowed-list.js';

const ROW_HEIGHT = 64;
const UNDO_SHOWN_MS = 10000;

const byId = (id) => document.getElementById(id);

// The records the list shows (the search's matches, newest first) and the
// terms they were found with.
let shown = [];
let terms = [];
let list = null;
// Set while a chosen limit waits for the book and its question.
let limitChoicePending = false;

function block(className, text, tag = 'div') {
  const element = document.createElement(tag);
  element.className = className;
  element.textContent = text;
  return element;
}

// `text` into `element`, the parts at `ranges` in <mark>.
function appendMarked(element, text, ranges) {
  let at = 0;
  for (const [start, end] of ranges) {
    element.append(text.slice(at, start));
    const mark = document.createElement('mark');
    mark.textContent = text.slice(start, end);
    element.append(mark);
    at = end;
  }
  element.append(text.slice(at));
  return element;
}

function markedBlock(className, text, words, tag = 'div') {
  return appendMarked(block(className, '', tag), text, markedRanges(text, words));
}

// The name a deleted quote goes by: "Q-000123", else its date and time.
function quoteName(entry) {
  return entryShipment(entry).details.reference || `of ${formatTimestamp(entry.timestamp)}`;
}

// Why a quote was found when its title does not show it ("NMFC 88685",
// "Line 2: Bolts, steel"): first on the row's second line, ahead of what
// the row's end may cut.
function matchBlock(entry, title, words) {
  const match = matchedField(entry, title, words);
  if (!match) return null;
  const element = block('history-match', match.label, 'span');
  return appendMarked(element, match.text, markedRanges(match.text, words));
}

function historyRow(index) {
  const record = shown[index];
  const { entry } = record;
  const marks = terms.length > 0 ? queryMarks(searchKeyOf(record), terms) : { cls: false, date: false, words: [] };
  // What names a quote: its reference and consignee when it has them, with
  // its pieces under them beside the date; otherwise its pieces.
  const quoteLine = historyQuoteLine(entry);
  const summary = historySummary(entry);
  const title = quoteLine || summary;
  const item = block('history-item', '');
  item.tabIndex = 0;
  item.setAttribute('role', 'button');
  const details = document.createElement('div');
  details.className = 'history-details';
  const when = block('history-item-timestamp', '', quoteLine ? 'span' : 'div');
  const date = formatTimestamp(entry.timestamp);
  if (marks.date) appendMarked(when, date, [[0, date.length]]);
  else when.append(date);
  const match = matchBlock(entry, title, marks.words);
  if (quoteLine) {
    const under = block('history-meta', '');
    under.append(markedBlock('history-summary', summary, marks.words, 'span'), ' · ', when);
    if (match) under.prepend(match, ' · ');
    details.append(markedBlock('history-quote', quoteLine, marks.words), under);
  } else {
    if (match) when.prepend(match, ' · ');
    details.append(markedBlock('history-summary', summary, marks.words), when);
  }
  const classText = `Class ${fieldText(entry.Class)}`;
  const result = document.createElement('div');
  result.className = 'history-result';
  result.append(
    marks.cls ? markedBlock('history-class', classText, [classText.toLowerCase()]) : block('history-class', classText),
    block('history-scale', entryScale(entry).label),
  );
  item.append(details, result);

  const name = quoteName(entry);
  const row = document.createElement('div');
  row.className = 'history-row';
  row.append(
    item,
    iconButton('repeat-quote', 'copy-plus', `Repeat quote ${name} as a new shipment`, 'Repeat as new'),
    iconButton('history-delete', 'trash-2', `Delete quote ${name}`, 'Delete this quote'),
  );
  return row;
}

// What the list says when it shows no quote; it stands before the rows.
let emptyLine = null;

function emptyText() {
  return historyRecords().length === 0 ? 'No calculations yet' : 'No quote matches the search';
}

// Draws the list again from the book and the search; before the book has
// opened it says so, with the count once known (and is busy for assistive
// technology). A book that could not be opened takes no limit.
export function renderHistory() {
  const element = byId('history-list');
  const state = historyState();
  const limitSelect = byId('setting-history-limit');
  // A choice waiting for the book stays shown until it is answered.
  if (!limitChoicePending) limitSelect.value = String(historyLimit());
  limitSelect.disabled = state === 'failed';
  if (state !== 'open') {
    if (state === 'opening') element.setAttribute('aria-busy', 'true');
    else element.removeAttribute('aria-busy');
    const text = state === 'opening' ? openingLine(historyCount()) : 'The quote book could not be opened.';
    element.replaceChildren(block('history-empty', text));
    byId('history-count').textContent = '';
    return;
  }
  if (!list) {
    element.removeAttribute('aria-busy');
    list = createWindowedList({
      viewport: element,
      buildRow: historyRow,
      label: 'Saved quotes',
      estimatedRowHeight: ROW_HEIGHT,
    });
    emptyLine = block('history-empty', '');
    element.prepend(emptyLine);
  }
  const typed = byId('history-search').value;
  terms = readQuery(typed);
  shown = searchHistory(typed);
  emptyLine.textContent = shown.length === 0 ? emptyText() : '';
  emptyLine.hidden = shown.length > 0;
  list.setCount(shown.length);
  byId('history-count').textContent = countLine(shown.length, historyRecords().length, terms.length > 0);
}

// After a change of the list the focus goes to the delete button (or item)
// now at `index`, or the last one, or the search field.
function focusAt(index, className) {
  if (shown.length === 0) {
    byId('history-search').focus();
    return;
  }
  list.focusRow(Math.min(index, shown.length - 1), (row) => row.getElementsByClassName(className)[0]);
}

async function undoDelete(record) {
  try {
    await restoreToHistory(record);
  } catch (error) {
    showNotice(bookFailureNotice(error, `Quote ${quoteName(record.entry)} could not be restored`));
    return;
  }
  renderHistory();
  const index = shown.indexOf(record);
  if (index !== -1 && byId('history-list').isConnected) focusAt(index, 'history-item');
  showNotice(`Quote ${quoteName(record.entry)} restored.`);
}

async function deleteQuote(index) {
  const record = shown[index];
  if (!record) return;
  try {
    await deleteFromHistory(record);
  } catch (error) {
    showNotice(bookFailureNotice(error, `Quote ${quoteName(record.entry)} could not be deleted`));
    return;
  }
  renderHistory();
  focusAt(index, 'history-delete');
  showNotice(
    `Quote ${quoteName(record.entry)} deleted.`,
    { label: 'Undo', run: () => undoDelete(record) },
    UNDO_SHOWN_MS,
  );
}

// Asks first, naming how many quotes go: a slip of the pointer must not
// lose the book. The question is asked on the book as read, once open.
async function clearAllHistory() {
  let cleared;
  try {
    cleared = await clearHistory((count) => window.confirm(clearAllQuestion(count)));
  } catch (error) {
    showNotice(bookFailureNotice(error, 'The quote book could not be cleared', 'Nothing was deleted.'));
    return;
  }
  if (cleared) renderHistory();
}

// A lower limit asks before the oldest quotes go, counted on the book as
// read (a choice made while it opens waits for it); the setting is saved
// once they are gone, so the book never holds more than its setting. The
// state document keeps the limit too, for older versions of the program.
async function changeLimit(select) {
  const limit = Number(select.value);
  let changed;
  limitChoicePending = true;
  try {
    changed = await cutHistoryTo(limit, (excess) => window.confirm(lowerLimitQuestion(limit, excess)));
  } catch (error) {
    showNotice(bookFailureNotice(error, 'The oldest quotes could not be deleted', 'The limit stays as it was.'));
    changed = false;
  } finally {
    limitChoicePending = false;
  }
  if (!changed) {
    select.value = String(historyLimit());
    return;
  }
  session.appState.historyLimit = limit;
  saveState('The quote book limit');
  renderHistory();
}

// The index of the row an element stands in, as the windowed list gives it.
const itemIndex = (element) => Number(element.closest('[data-row-index]').dataset.rowIndex);

// A click on an item, or Enter or Space on it, calls `onRestore` with its
// record (to check it or print its papers again); its repeat button calls
// `onRepeat` with it (a new shipment from it); its delete button deletes it.
export function bindHistory({ onRestore, onRepeat }) {
  byId('clear-history-btn').addEventListener('click', clearAllHistory);
  byId('history-search').addEventListener('input', renderHistory);
  byId('setting-history-limit').addEventListener('change', (event) => changeLimit(event.target));
  const element = byId('history-list');
  element.addEventListener('click', (event) => {
    const remove = event.target.closest('.history-delete');
    if (remove) {
      deleteQuote(itemIndex(remove));
      return;
    }
    const repeat = event.target.closest('.repeat-quote');
    if (repeat) {
      onRepeat(shown[itemIndex(repeat)]);
      return;
    }
    const item = event.target.closest('.history-item');
    if (item) onRestore(shown[itemIndex(item)]);
  });
  element.addEventListener('keydown', (event) => {
    const item = event.target.closest('.history-item');
    if (!item || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    onRestore(shown[itemIndex(item)]);
  });
}
