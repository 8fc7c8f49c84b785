// The quote book: every kept calculation, in the database of
// quote-database.js, and in memory as records { id, entry }, newest first
// (core/quote-book.js gives the order and the limit). Every change is
// written first and reaches memory only once its transaction has
// completed: what the page shows of the book is on disk, and a write that
// fails leaves memory as stored. Changes run one after another.
import { session } from '../session.js';
import {
  historyLimitOf,
  importPlan,
  mergeWithin,
  newestFirst,
  placeOf,
  recordsFor,
  withoutDuplicates,
} from '../core/quote-book.js';
import { matchesQuery, readQuery, searchKey } from '../core/quote-search.js';
import { openQuoteDatabase } from './quote-database.js';

let database = null;
let openFailed = false;
let records = [];
let nextId = 1;
let queue = Promise.resolve();
// Search keys are worked out when an entry is first searched, then kept.
const searchKeys = new WeakMap();

// Runs `change` after every change before it has ended, failed or not.
function inTurn(change) {
  const run = queue.then(change);
  queue = run.catch(() => {});
  return run;
}

const limit = () => historyLimitOf(session.appState);
const ids = (list) => list.map((record) => record.id);

// Opens the database and reads every kept quote, then moves in the history
// of a state document of before the book (`documentHistory`, with the
// document's `text`; see moveDocumentHistory). The book counts as opening
// until both are done, and the changes asked for meanwhile wait for it.
export function openHistoryStore(documentHistory = [], text = null) {
  return inTurn(async () => {
    openFailed = true;
    const opened = await openQuoteDatabase();
    records = (await opened.readQuotes()).sort(newestFirst);
    nextId = records.reduce((highest, record) => Math.max(highest, record.id), 0) + 1;
    if (documentHistory.length > 0) await moveDocumentHistory(opened, documentHistory, text);
    openFailed = false;
    database = opened;
  });
}

// 'opening', 'open' or 'failed'.
export const historyState = () => (database ? 'open' : openFailed ? 'failed' : 'opening');

// The kept records, newest first. The list is replaced, never changed, by
// every change: a reader may hold on to it.
export const historyRecords = () => records;

// The records whose entry matches the typed text, newest first.
export function searchHistory(typed) {
  const terms = readQuery(typed);
  if (terms.length === 0) return records;
  return records.filter((record) => matchesQuery(searchKeyOf(record), terms));
}

export function searchKeyOf(record) {
  let key = searchKeys.get(record);
  if (!key) {
    key = searchKey(record.entry);
    searchKeys.set(record, key);
  }
  return key;
}

// Records `entry` as a new quote; the oldest beyond the limit go in the same
// transaction. Resolves with its record.
export function addToHistory(entry) {
  return inTurn(async () => {
    const record = { id: nextId, entry };
    const next = [...records];
    next.splice(placeOf(next, record), 0, record);
    const dropped = next.splice(limit());
    await database.write({ put: dropped.includes(record) ? [] : [record], remove: ids(dropped) });
    records = next;
    nextId += 1;
    return record;
  });
}

// Deletes one record; resolves with the index it had.
export function deleteFromHistory(record) {
  return inTurn(async () => {
    const index = records.indexOf(record);
    if (index === -1) return -1;
    await database.write({ remove: [record.id] });
    records = records.filter((kept) => kept !== record);
    return index;
  });
}

// Puts a deleted record back as it was: same key, same entry, so the same
// place (unless the limit has since been reached by newer quotes).
export function restoreToHistory(record) {
  return inTurn(async () => {
    const { kept, dropped } = mergeWithin(records, [record], limit());
    await database.write({
      put: kept.includes(record) ? [record] : [],
      remove: ids(dropped.filter((r) => r !== record)),
    });
    records = kept;
    return kept.includes(record);
  });
}

export function clearHistory() {
  return inTurn(async () => {
    await database.write({ clear: true });
    records = [];
  });
}

// Adds the entries of an import that the book does not hold yet, once
// `accept` agrees: it hears { existing, added, removed, limit } (how many
// quotes the book holds, how many of the file's it would add, how many of
// its own would go) inside the change, so nothing comes between the
// question and the import. Resolves with { duplicates, dropped } (dropped:
// the oldest of the book or of the file beyond the limit), or with
// { declined: true }.
export function importToHistory(entries, accept = () => true) {
  return inTurn(async () => {
    const { added, kept, dropped, duplicates, removed } = importPlan(records, entries, nextId, limit());
    if (!accept({ existing: records.length, added: added.length, removed, limit: limit() })) return { declined: true };
    const keptIds = new Set(ids(kept));
    await database.write({
      put: added.filter((record) => keptIds.has(record.id)),
      remove: ids(dropped.filter((record) => record.id < nextId)),
    });
    records = kept;
    nextId += added.length;
    return { duplicates, dropped: dropped.length };
  });
}

// How many of the oldest a lower `newLimit` would drop.
export const excessOver = (newLimit) => Math.max(0, records.length - newLimit);

// Deletes the oldest beyond `newLimit`.
export function cutHistoryTo(newLimit) {
  return inTurn(async () => {
    const dropped = records.slice(newLimit);
    if (dropped.length === 0) return;
    await database.write({ remove: ids(dropped) });
    records = records.slice(0, newLimit);
  });
}

// Moves the history of a state document of before the book (`entries`,
// newest first) into the book of `db`, with the document's text (`text`)
// kept in the same transaction. A text already moved is not moved again (a
// start that ended before the document was rewritten); another one (written
// by an older program since) adds only what the book does not hold yet.
async function moveDocumentHistory(db, entries, text) {
  const moved = await db.readMeta();
  if (moved.some((kept) => kept.text === text)) return;
  const { fresh } = moved.length === 0 ? { fresh: entries } : withoutDuplicates(records, entries);
  const added = recordsFor(fresh, nextId);
  const movedAt = new Date().toISOString();
  await db.write({ put: added, meta: { key: `state document moved ${movedAt}`, value: { text, movedAt } } });
  // Nothing is dropped here: the limit applies from the next change on.
  records = mergeWithin(records, added, Infinity).kept;
  nextId += added.length;
}
