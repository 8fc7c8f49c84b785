// The quote book: every kept calculation, in the database of
// quote-database.js, and in memory as records { id, entry }, newest first
// (core/quote-book.js gives the order and the limit). Every change is
// written first and reaches memory only once its transaction has
// completed: what the page shows of the book is on disk, and a write that
// fails leaves memory as stored. Changes run one after another.
import { session } from '../../session.js';
import {
  bookLimitOf,
  historyLimitOf,
  importPlan,
  isRepeatedCalculation,
  mergeWithin,
  newestFirst,
  recordsFor,
  withoutDuplicates,
} from '../../core/book/quote-book.js';
import { matchesQuery, readQuery, searchKey } from '../../core/book/quote-search.js';
import { paperIndexKey, papersOf } from '../../core/book/sent-papers.js';
import { ISSUED_KEY, openQuoteDatabase } from '../saved/quote-database.js';

let database = null;
let openFailed = false;
// How many quotes the book holds, known early in its opening; null before.
let countWhileOpening = null;
// The book's own limit, kept with it: settings that could not be read (and
// so hold the default) never cut the book.
let bookLimit = null;
// The newest quote when the book opened, until this run records one: a
// calculation repeated just after a restart may be the one whose answer the
// last run lost.
let newestAtOpen = null;
let records = [];
let nextId = 1;
let queue = Promise.resolve();
// Search keys are worked out when an entry is first searched, then kept.
const searchKeys = new WeakMap();
// Every paper a kept quote sent out, by kind and number (sent-papers.js);
// a deleted quote's papers stay: their numbers went out all the same.
const sentPapers = new Map();
// The highest numbers handed out (core/book/issued-numbers.js).
let issued = {};

function learnPapers(entry) {
  for (const [kind, paper] of papersOf(entry)) sentPapers.set(paperIndexKey(kind, paper.number), paper);
}

// Runs `change` after every change before it has ended, failed or not.
function inTurn(change) {
  const run = queue.then(change);
  queue = run.catch(() => {});
  return run;
}

// The limit of the book once open; before, the one of the settings.
export const historyLimit = () => bookLimit ?? historyLimitOf(session.appState);
const ids = (list) => list.map((record) => record.id);

// The limit the book keeps on disk; undefined for a book of before it kept
// one, which has it from its first change on: a write carries the limit
// whenever it differs from the one on disk.
let storedLimit;

async function write(change) {
  const limit = change.limit ?? bookLimit;
  await database.write({ ...change, limit: limit === storedLimit ? null : limit });
  storedLimit = limit;
}

// Opens the database and reads every kept quote, then moves in the history
// of a state document of before the book (`documentHistory`, with the
// document's `text`; see moveDocumentHistory). The book counts as opening
// until both are done, and the changes asked for meanwhile wait for it.
// `onCounted` hears once the number of kept quotes is known.
// `settingsLimit` is the limit the state document holds, or null when it
// holds none it could be read for: a book without a limit of its own takes
// it (see bookLimitOf).
export function openHistoryStore({ documentHistory = [], text = null, settingsLimit = null, onCounted = () => {} }) {
  return inTurn(async () => {
    try {
      const opened = await openQuoteDatabase();
      countWhileOpening = await opened.countQuotes();
      onCounted();
      records = (await opened.readQuotes()).sort(newestFirst);
      for (const record of records) learnPapers(record.entry);
      issued = (await opened.readIssued()) ?? {};
      nextId = records.reduce((highest, record) => Math.max(highest, record.id), 0) + 1;
      if (documentHistory.length > 0) await moveDocumentHistory(opened, documentHistory, text);
      storedLimit = await opened.readLimit();
      bookLimit = bookLimitOf(storedLimit, settingsLimit, records.length);
      newestAtOpen = records[0] ?? null;
      database = opened;
    } catch (error) {
      openFailed = true;
      records = [];
      throw error;
    }
  });
}

// 'opening', 'open' or 'failed'.
export const historyState = () => (database ? 'open' : openFailed ? 'failed' : 'opening');

// How many quotes the book holds; while it opens, null until counted.
export const historyCount = () => (database ? records.length : countWhileOpening);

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
// transaction. Resolves with { record, repeated }, or with null, recording
// nothing, when the book could not be opened. The first calculation of a run
// that repeats the newest quote within minutes is that quote (`repeated`):
// the answer of its write may have been lost with the last run.
export function addToHistory(entry) {
  return inTurn(async () => {
    if (!database) return null;
    const repeated = newestAtOpen && records[0] === newestAtOpen && isRepeatedCalculation(newestAtOpen.entry, entry);
    newestAtOpen = null;
    if (repeated) return { record: records[0], repeated: true };
    const record = { id: nextId, entry };
    const { kept, dropped } = mergeWithin(records, [record], bookLimit);
    await write({ put: dropped.includes(record) ? [] : [record], remove: ids(dropped) });
    records = kept;
    nextId += 1;
    return { record, repeated: false };
  });
}

// The paper of `kind` the book knows went out with `number`, or undefined.
export const sentPaper = (kind, number) => sentPapers.get(paperIndexKey(kind, number));

// The highest numbers handed out, as the book counts them.
export const issuedNumbers = () => issued;

// Keeps `entry`, a quote holding a paper that goes out, in the place of
// `record`, or as a new quote when `record` is null, with the numbers
// handed out as `issue(issued)` counts them, in one transaction. A quote
// deleted meanwhile is kept again: its paper went out. Resolves with the
// record kept, or null when the book could not be opened.
export function recordPaper(record, entry, issue) {
  return inTurn(async () => {
    if (!database) return null;
    const kept = { id: record ? record.id : nextId, entry };
    const others = records.filter((other) => other.id !== kept.id);
    const merged = mergeWithin(others, [kept], bookLimit);
    const counted = issue(issued);
    await write({
      put: merged.kept.includes(kept) ? [kept] : [],
      remove: ids(merged.dropped),
      meta: { key: ISSUED_KEY, value: counted },
    });
    records = merged.kept;
    if (!record) nextId += 1;
    issued = counted;
    learnPapers(entry);
    return kept;
  });
}

// Deletes one record; resolves with the index it had.
export function deleteFromHistory(record) {
  return inTurn(async () => {
    const index = records.indexOf(record);
    if (index === -1) return -1;
    await write({ remove: [record.id] });
    records = records.filter((kept) => kept !== record);
    return index;
  });
}

// Puts a deleted record back as it was: same key, same entry, so the same
// place (unless the limit has since been reached by newer quotes).
export function restoreToHistory(record) {
  return inTurn(async () => {
    const { kept, dropped } = mergeWithin(records, [record], bookLimit);
    await write({
      put: kept.includes(record) ? [record] : [],
      remove: ids(dropped.filter((r) => r !== record)),
    });
    records = kept;
    return kept.includes(record);
  });
}

// Deletes every quote once `accept` agrees: it hears how many the book
// holds, inside the change. Resolves with whether they went.
export function clearHistory(accept = () => true) {
  return inTurn(async () => {
    if (records.length > 0 && !accept(records.length)) return false;
    await write({ clear: true });
    records = [];
    return true;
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
    const { added, kept, dropped, duplicates, removed } = importPlan(records, entries, nextId, bookLimit);
    if (!accept({ existing: records.length, added: added.length, removed: removed.length, limit: bookLimit })) {
      return { declined: true };
    }
    const keptIds = new Set(ids(kept));
    await write({
      put: added.filter((record) => keptIds.has(record.id)),
      remove: ids(removed),
    });
    records = kept;
    nextId += added.length;
    for (const record of added) learnPapers(record.entry);
    return { duplicates, dropped: dropped.length };
  });
}

// Makes `newLimit` the book's limit; when it is lower than the book holds,
// once `accept` agrees (it hears how many of the oldest go, counted inside
// the change, so on the book as read) and with them deleted in the same
// transaction. Resolves with whether the limit changed.
export function cutHistoryTo(newLimit, accept = () => true) {
  return inTurn(async () => {
    const dropped = records.slice(newLimit);
    if (dropped.length > 0 && !accept(dropped.length)) return false;
    await write({ remove: ids(dropped), limit: newLimit });
    records = records.slice(0, newLimit);
    bookLimit = newLimit;
    return true;
  });
}

// Moves the history of a state document of before the book (`entries`,
// newest first) into the book of `db`, with the document's text (`text`)
// kept in the same transaction. A text already moved is not moved again (a
// start that ended before the document was rewritten); another one (written
// by an older program since) adds only what the book does not hold yet.
async function moveDocumentHistory(db, entries, text) {
  const moved = await db.readMovedDocuments();
  if (moved.some((kept) => kept.text === text)) return;
  const { fresh } = moved.length === 0 ? { fresh: entries } : withoutDuplicates(records, entries);
  const added = recordsFor(fresh, nextId);
  const movedAt = new Date().toISOString();
  await db.write({ put: added, meta: { key: `state document moved ${movedAt}`, value: { text, movedAt } } });
  // Nothing is dropped here: the limit applies from the next change on.
  records = mergeWithin(records, added, Infinity).kept;
  nextId += added.length;
}
