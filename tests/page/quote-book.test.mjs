import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  REPEAT_WINDOW_MS,
  bookLimitOf,
  bookFailureNotice,
  bookRefusal,
  countLine,
  historyLimitOf,
  importPlan,
  lowerLimitQuestion,
  isRepeatedCalculation,
  mayHaveCommitted,
  mergeWithin,
  openingLine,
  placeOf,
  recordsFor,
  withoutDuplicates,
} from '../../page/src/core/book/quote-book.js';
import { DISK_FULL_ERROR, lacksRoomFor } from '../../page/src/core/saved/disk-room.js';
import { filedPalletEntry } from '../support/pallet-entry.mjs';
import { historyToCsv } from '../../page/src/core/book/csv-writing.js';
import { readHistoryCsv } from '../../page/src/core/book/csv-reading.js';
import { importQuestion } from '../../page/src/core/book/csv-notices.js';

const at = (minute) => `2026-03-03T14:${String(minute).padStart(2, '0')}:00.000Z`;
const entry = (timestamp, extra = {}) => filedPalletEntry({ timestamp, ...extra });
const record = (id, minute) => ({ id, entry: entry(at(minute)) });
const ids = (records) => records.map((r) => r.id);

test('order: newest first by time; of the same time the later key; a time that is no date last', async (t) => {
  const book = [record(5, 30), record(3, 20), record(9, 10), { id: 8, entry: entry('yesterday') }];
  const cases = [
    ['newer than all', record(10, 40), 0],
    ['between two', record(11, 25), 1],
    ['same time as one, later key: before it', record(12, 20), 1],
    ['same time as one, earlier key: after it', record(2, 20), 2],
    ['older than every dated one', record(13, 0), 3],
    ['no date, later key: first of the undated', { id: 14, entry: entry('') }, 3],
    ['no date, earlier key: after the undated', { id: 1, entry: entry('soon') }, 4],
  ];
  for (const [name, added, place] of cases) {
    await t.test(name, () => assert.equal(placeOf(book, added), place));
  }
});

test('merging keeps the newest within the limit and names what falls out', async (t) => {
  const book = [record(1, 50), record(2, 30), record(3, 10)];
  const cases = [
    ['room for all', [record(4, 40), record(5, 20)], 5, [1, 4, 2, 5, 3], []],
    ['the oldest of the book falls out', [record(4, 40)], 3, [1, 4, 2], [3]],
    ['an added entry older than all falls out itself', [record(4, 5)], 3, [1, 2, 3], [4]],
    ['added in any order', [record(5, 20), record(4, 55)], 4, [4, 1, 2, 5], [3]],
  ];
  for (const [name, added, limit, kept, dropped] of cases) {
    await t.test(name, () => {
      const merged = mergeWithin(book, added, limit);
      assert.deepEqual([ids(merged.kept), ids(merged.dropped)], [kept, dropped]);
    });
  }
});

test('records of a file: the first line of the same time comes first', () => {
  const same = [entry(at(0), { Class: 50 }), entry(at(0), { Class: 55 }), entry(at(0), { Class: 60 })];
  const added = recordsFor(same, 7);
  assert.deepEqual(ids(added), [9, 8, 7]);
  const { kept } = mergeWithin([], added, 50);
  assert.deepEqual(
    kept.map((r) => r.entry.Class),
    [50, 55, 60],
  );
});

test('duplicate rule: a line is skipped when the book would write the very same line', async (t) => {
  const kept = [
    { id: 1, entry: entry(at(1)) },
    { id: 2, entry: entry(at(2), { units: { dim: 'cm', wt: 'kg' }, L: '121.92', Weight: '226.8' }) },
  ];
  kept[1].entry.pieces = [{ L: '121.92', W: '101.6', H: '121.92', Weight: '226.8' }];
  const cases = [
    ['the same entry', [entry(at(1))], 0, 1],
    ['its export read back (inches and pounds)', readHistoryCsv(historyToCsv(kept.map((r) => r.entry))).entries, 0, 2],
    ['another time', [entry(at(3))], 1, 0],
    ['another class', [entry(at(1), { Class: 85 })], 1, 0],
    ['another density text', [entry(at(1), { Density: '9.4' })], 1, 0],
    ['another scale', [entry(at(1), { scale: 'nmfc2025' })], 1, 0],
    ['another piece', [entry(at(1), { pieces: [{ L: '48', W: '40', H: '48', Weight: '501' }] })], 1, 0],
    ['the same line twice in one file', [entry(at(5)), entry(at(5))], 1, 1],
  ];
  for (const [name, entries, fresh, duplicates] of cases) {
    await t.test(name, () => {
      const result = withoutDuplicates(kept, entries);
      assert.deepEqual([result.fresh.length, result.duplicates], [fresh, duplicates]);
    });
  }
});

test('the limit setting and the count line', async (t) => {
  const limits = [
    [{ historyLimit: 500 }, 500],
    [{ historyLimit: 50000 }, 50000],
    [{ historyLimit: 100 }, 50],
    [{ historyLimit: '5000' }, 50],
    [{}, 50],
    [null, 50],
  ];
  for (const [state, limit] of limits) {
    await t.test(JSON.stringify(state), () => assert.equal(historyLimitOf(state), limit));
  }
  const lines = [
    [12, 4812, true, '12 of 4,812 quotes'],
    [0, 1, true, '0 of 1 quote'],
    [4812, 4812, false, '4,812 quotes'],
    [1, 1, false, '1 quote'],
  ];
  for (const [shown, total, searching, line] of lines) {
    await t.test(line, () => assert.equal(countLine(shown, total, searching), line));
  }
  const opening = [
    [null, 'Opening the quote book…'],
    [0, 'Opening the quote book (0 quotes)…'],
    [1, 'Opening the quote book (1 quote)…'],
    [50000, 'Opening the quote book (50,000 quotes)…'],
  ];
  for (const [count, line] of opening) {
    await t.test(line, () => assert.equal(openingLine(count), line));
  }
});

test("the book's limit: its own, else one the settings were read with, else one that drops nothing", async (t) => {
  const cases = [
    ['its own wins over the settings', 50000, 50, 60, 50000],
    ['its own, even when lower than it holds', 50, 5000, 60, 50],
    ['none of its own: the settings', undefined, 500, 60, 500],
    ['none of its own: the settings, even lower than it holds', undefined, 50, 60, 50],
    ['settings unread: the smallest that keeps 60', undefined, null, 60, 500],
    ['settings unread: the smallest that keeps 50', undefined, null, 50, 50],
    ['settings unread: the smallest that keeps 5,001', undefined, null, 5001, 50000],
    ['settings unread: more than any limit', undefined, null, 60000, 50000],
    ['a stored value that is no limit is not one', 77, null, 600, 5000],
  ];
  for (const [name, stored, settings, count, limit] of cases) {
    await t.test(name, () => assert.equal(bookLimitOf(stored, settings, count), limit));
  }
});

test('the same calculation made again within minutes of a quote is that quote', async (t) => {
  const kept = entry('2026-03-03T14:00:00.000Z');
  const later = (ms, extra) => entry(new Date(Date.parse(kept.timestamp) + ms).toISOString(), extra);
  const cases = [
    ['a second later', later(1000), true],
    ['at the end of the window', later(REPEAT_WINDOW_MS), true],
    ['just past the window', later(REPEAT_WINDOW_MS + 1), false],
    ['earlier than the quote', later(-1000), false],
    ['another weight', later(1000, { Weight: '501' }), false],
    ['other details', later(1000, { details: { reference: 'Q-000002' } }), false],
    ['a time that is no date', entry('soon'), false],
  ];
  for (const [name, made, repeated] of cases) {
    await t.test(name, () => assert.equal(isRepeatedCalculation(kept, made), repeated));
  }
});

test('a lower limit asks first, naming how many of the oldest quotes go', async (t) => {
  const cases = [
    [500, 4520, 'Keep only the last 500 quotes? This deletes the 4,520 oldest quotes; it cannot be undone.'],
    [50, 1, 'Keep only the last 50 quotes? This deletes the oldest quote; it cannot be undone.'],
    [5000, 45000, 'Keep only the last 5,000 quotes? This deletes the 45,000 oldest quotes; it cannot be undone.'],
  ];
  for (const [limit, dropped, question] of cases) {
    await t.test(question, () => assert.equal(lowerLimitQuestion(limit, dropped), question));
  }
});

test('an import that would remove quotes of your own asks first, saying how many', async (t) => {
  const minutes = (n) => new Date(Date.UTC(2026, 2, 3, 12) + n * 60000).toISOString();
  // The book's quotes one a minute back from noon, newest first.
  const book = (n) => Array.from({ length: n }, (_, i) => ({ id: n - i, entry: entry(minutes(-i)) }));
  // A file's entries one a minute on from `from` minutes after noon.
  const file = (n, from) => Array.from({ length: n }, (_, i) => entry(minutes(from + i)));
  const newer = (n) => file(n, 1);
  const older = (n) => file(n, -100_000);
  // [name, quotes in the book, the file, limit, removed, question]
  const cases = [
    ['an empty book', 0, newer(60), 50, 0, null],
    ['room for the file', 47, newer(3), 50, 0, null],
    [
      'a file over the limit, newer than the book',
      12,
      newer(60),
      50,
      12,
      'The history keeps 50 entries: importing 60 entries removes all 12 of your saved calculations. ' +
        'Export the history first to keep a copy. Import the file?',
    ],
    [
      'a full book',
      50,
      newer(3),
      50,
      3,
      'The history keeps 50 entries: importing 3 entries removes your 3 oldest saved calculations. Export the ' +
        'history first to keep a copy. Import the file?',
    ],
    [
      'one over',
      48,
      newer(3),
      50,
      1,
      /^The history keeps 50 entries: importing 3 entries removes your oldest saved calculation\./,
    ],
    ['the only quote', 1, newer(50), 50, 1, /importing 50 entries removes your one saved calculation\./],
    ['a file older than the full book: its own lines fall out', 50, older(3), 50, 0, null],
    ['a full book under a higher limit', 50, newer(3), 500, 0, null],
    [
      'lines the book holds already',
      50,
      book(50)
        .slice(0, 3)
        .map((r) => r.entry),
      50,
      0,
      null,
    ],
    [
      'thousands, grouped',
      5000,
      newer(1),
      5000,
      1,
      /^The history keeps 5,000 entries: importing 1 entry removes your oldest saved calculation\./,
    ],
  ];
  for (const [name, existing, entries, limit, removed, question] of cases) {
    await t.test(name, () => {
      const records = book(existing);
      const plan = importPlan(records, entries, existing + 1, limit);
      assert.equal(plan.removed, removed);
      const asked = importQuestion({ existing, added: plan.added.length, removed: plan.removed, limit });
      if (question instanceof RegExp) assert.match(asked, question);
      else assert.equal(asked, question);
      // What the import then keeps agrees with what was asked.
      assert.equal(plan.kept.filter((kept) => kept.id <= existing).length, existing - removed);
      assert.equal(plan.kept.length, Math.min(limit, existing + plan.added.length));
    });
  }
});

test('a refused change names why; a lost storage asks for a new start', () => {
  const cases = [
    [
      new DOMException('lost', 'UnknownError'),
      "the quote book's storage stopped; restart Tarnwick to save to it again",
    ],
    [new DOMException('full', 'QuotaExceededError'), 'the quote book refused it (QuotaExceededError)'],
    [null, 'the quote book refused it (not open)'],
  ];
  for (const [error, reason] of cases) assert.equal(bookRefusal(error), reason, String(error?.name));
});

test('a write may be on disk when its storage stopped while it was under way, and only then', async (t) => {
  const failure = (name, underWay) => Object.assign(new DOMException('x', name), underWay ? { underWay } : {});
  const cases = [
    ['lost while under way', failure('UnknownError', true), true],
    ['connection gone while under way', failure('InvalidStateError', true), true],
    ['connection gone before it started', failure('InvalidStateError', false), false],
    ['refused while under way', failure('QuotaExceededError', true), false],
    ['aborted while under way', failure('AbortError', true), false],
    ['nothing known', null, false],
  ];
  for (const [name, error, maybe] of cases) {
    await t.test(name, () => assert.equal(mayHaveCommitted(error), maybe));
  }
});

test('a change the book did not take for lack of room names the full disk first', () => {
  const diskFull = Object.assign(new Error('The disk is full'), { name: DISK_FULL_ERROR });
  const cases = [
    [
      diskFull,
      'This calculation could not be saved',
      'Nothing was changed.',
      'The disk is full: this calculation could not be saved. Nothing was changed.',
    ],
    [diskFull, 'Quote Q-000007 could not be deleted', '', 'The disk is full: quote Q-000007 could not be deleted.'],
    [
      new DOMException('aborted', 'AbortError'),
      'This calculation could not be saved',
      'Nothing was changed.',
      'This calculation could not be saved: the quote book refused it (AbortError). Nothing was changed.',
    ],
  ];
  for (const [error, failed, after, notice] of cases) assert.equal(bookFailureNotice(error, failed, after), notice);
});

test('the disk is full when it has less room than a write and its database pages', () => {
  const MB = 1024 * 1024;
  const cases = [
    [0, 0, true],
    [MB - 1, 0, true],
    [MB, 0, false],
    [MB + 999, 1000, true],
    [50 * MB, 1000, false],
    [undefined, 1000, false],
    ['0', 1000, false],
  ];
  for (const [available, bytes, full] of cases) assert.equal(lacksRoomFor(available, bytes), full, `${available}`);
});
