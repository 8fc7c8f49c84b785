// The quote book's rules, apart from where it is kept: how many quotes it
// keeps, their order (newest first by timestamp), where one goes, and which
// imported entries it already holds. A kept quote is a record
// { id, entry }: `id` is its key in the store, given in the order quotes
// reach the book, so that of two quotes of the same time the later one
// comes first.
import { entryCsvFields } from './csv-writing.js';
import { DISK_FULL_ERROR, diskFullNotice } from '../saved/disk-room.js';

export const HISTORY_LIMITS = [50, 500, 5000, 50000];
export const DEFAULT_HISTORY_LIMIT = HISTORY_LIMITS[0];

// The limit the saved settings choose; anything else is the default.
export const historyLimitOf = (state) =>
  HISTORY_LIMITS.includes(state?.historyLimit) ? state.historyLimit : DEFAULT_HISTORY_LIMIT;

// The book's limit: the one it keeps (`stored`), else, for a book of before
// it kept one, that of settings read from the state document
// (`settingsLimit`, null when they hold none), else the smallest that keeps
// all of its `count` quotes: a limit that only came from the defaults never
// drops a quote.
export function bookLimitOf(stored, settingsLimit, count) {
  if (HISTORY_LIMITS.includes(stored)) return stored;
  if (HISTORY_LIMITS.includes(settingsLimit)) return settingsLimit;
  return HISTORY_LIMITS.find((limit) => limit >= count) ?? HISTORY_LIMITS.at(-1);
}

// How soon after a quote the same calculation counts as that quote again.
export const REPEAT_WINDOW_MS = 5 * 60 * 1000;

// Whether `entry` is the calculation of `kept` made again: everything but
// the time the same, and made within REPEAT_WINDOW_MS after it.
export function isRepeatedCalculation(kept, entry) {
  const after = entryTime(entry) - entryTime(kept);
  if (!(after >= 0 && after <= REPEAT_WINDOW_MS)) return false;
  const withoutTime = (e) => JSON.stringify({ ...e, timestamp: null });
  return withoutTime(kept) === withoutTime(entry);
}

// An entry whose time is no date (text of an imported file) is older than
// any dated one.
export function entryTime(entry) {
  const time = Date.parse(entry?.timestamp ?? '');
  return Number.isNaN(time) ? -Infinity : time;
}

export function newestFirst(a, b) {
  const ta = entryTime(a.entry);
  const tb = entryTime(b.entry);
  if (ta !== tb) return ta > tb ? -1 : 1;
  return b.id - a.id;
}

// Where `record` goes in `records` (newest first): the index of the first
// record it comes before.
export function placeOf(records, record) {
  let low = 0;
  let high = records.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (newestFirst(records[middle], record) < 0) low = middle + 1;
    else high = middle;
  }
  return low;
}

// `added` put among `records` (both newest first, or `added` in any order),
// cut to `limit`: { kept, dropped } where `dropped` are the records of
// either list that fall beyond the limit.
export function mergeWithin(records, added, limit) {
  const incoming = [...added].sort(newestFirst);
  const merged = [];
  let i = 0;
  let k = 0;
  while (i < records.length || k < incoming.length) {
    const takeIncoming = i === records.length || (k < incoming.length && newestFirst(incoming[k], records[i]) < 0);
    merged.push(takeIncoming ? incoming[k++] : records[i++]);
  }
  return { kept: merged.slice(0, limit), dropped: merged.slice(limit) };
}

// The rule for an imported line: it is a duplicate when the book holds an
// entry that this program would write as the very same CSV line (so
// exporting the book and importing the file again adds nothing).
export const duplicateKey = (entry) => entryCsvFields(entry).join('\u0000');

// The entries of an import that the book does not hold yet, in file order,
// and how many were duplicates (of a kept entry, or of an earlier line).
export function withoutDuplicates(records, entries) {
  const seen = new Set(records.map((record) => duplicateKey(record.entry)));
  const fresh = [];
  for (const entry of entries) {
    const key = duplicateKey(entry);
    if (seen.has(key)) continue;
    seen.add(key);
    fresh.push(entry);
  }
  return { fresh, duplicates: entries.length - fresh.length };
}

// Records for new entries, keyed from `nextId` on. Of entries of the same
// time, the one first in `entries` comes first in the book (a file lists
// its newest first), so the first gets the highest key.
export const recordsFor = (entries, nextId) =>
  entries.map((entry, i) => ({ id: nextId + entries.length - 1 - i, entry }));

// What an import of `entries` does to `records` (the book, newest first)
// under `limit`, new keys given from `nextId` on: { added, kept, dropped,
// duplicates, removed }: the records of the entries the book does not hold
// yet, the book after the import, the records of either beyond the limit,
// how many entries were duplicates, and how many of the book's own quotes
// the import pushes out.
export function importPlan(records, entries, nextId, limit) {
  const { fresh, duplicates } = withoutDuplicates(records, entries);
  const added = recordsFor(fresh, nextId);
  const { kept, dropped } = mergeWithin(records, added, limit);
  const removed = dropped.filter((record) => record.id < nextId).length;
  return { added, kept, dropped, duplicates, removed };
}

const numberText = (n) => n.toLocaleString('en-US');

// "12 of 4,812 quotes", or "4,812 quotes" when nothing is searched for.
export function countLine(shown, total, searching) {
  const of = total === 1 ? '1 quote' : `${numberText(total)} quotes`;
  return searching ? `${numberText(shown)} of ${of}` : of;
}

// What the list says while the book opens: its count once known.
export const openingLine = (count) =>
  count === null ? 'Opening the quote book…' : `Opening the quote book (${countLine(count, count, false)})…`;

// The question before a lower limit drops the oldest quotes.
export function lowerLimitQuestion(limit, dropped) {
  const what = dropped === 1 ? 'the oldest quote' : `the ${numberText(dropped)} oldest quotes`;
  return `Keep only the last ${numberText(limit)} quotes? This deletes ${what}; it cannot be undone.`;
}

// What a start says when the book holds quotes and no saved settings are
// beside it: they were removed or lost, and the book keeps its own limit.
export const settingsMissingNotice = (count, limit) =>
  `No saved settings were found beside the quote book's ${countLine(count, count, false)}, ` +
  `so the page starts with the defaults. The book keeps its quotes and its limit of ${numberText(limit)}.`;

// Why the quote book did not take a change, for a notice. The engine ends a
// page's connection to its database when its storage process ends, and only
// a new start of the page connects again: a change then fails with
// InvalidStateError (the page never closes its connection itself) or
// UnknownError (as on a failing disk).
const LOST_CONNECTION = ['InvalidStateError', 'UnknownError'];

// Whether a change the book did not confirm may be on disk all the same: its
// storage stopped while the write was under way (`underWay`, set by the
// database), after it may have committed.
export const mayHaveCommitted = (error) => LOST_CONNECTION.includes(error?.name) && error.underWay === true;

export function bookRefusal(error) {
  if (LOST_CONNECTION.includes(error?.name))
    return "the quote book's storage stopped; restart Tarnwick to save to it again";
  return `the quote book refused it (${error?.name ?? 'not open'})`;
}

// The notice after a change the book did not take: `failed` says what
// ("This calculation could not be saved"), `after` what that means for the
// book. A full disk is named first.
export function bookFailureNotice(error, failed, after = '') {
  if (error?.name === DISK_FULL_ERROR) return diskFullNotice(failed, after);
  const said = `${failed}: ${bookRefusal(error)}.`;
  return after ? `${said} ${after}` : said;
}
