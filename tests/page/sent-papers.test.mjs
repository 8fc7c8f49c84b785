import { test } from 'node:test';
import assert from 'node:assert/strict';
import { entryAsSent, paperHome, paperNumbering, papersOf, withPaper } from '../../page/src/core/book/sent-papers.js';
import { nextFloor, withIssued } from '../../page/src/core/book/issued-numbers.js';
import { repeatedShipment } from '../../page/src/core/book/repeated-shipment.js';
import { palletEntry } from '../support/pallet-entry.mjs';

const AT = new Date('2026-12-14T15:00:00Z');
const LINE = { L: '48', W: '40', H: '48', Weight: '500', Qty: '2', Packages: '16', PackageType: 'carton' };
const DETAILS = {
  reference: 'Q-000001',
  consignee: 'Beta Supply',
  pickupDate: '2026-12-16',
  accessorials: ['appointment'],
  notes: 'Gate code 4411.',
  bill: { number: '04000000000000015', carrier: 'Old Dominion', pro: 'PRO-5521', trailer: 'TR-88', seal: 'S-1' },
};
const calculated = palletEntry();
const sent = (details = DETAILS) => entryAsSent(calculated, { pieces: [LINE], details });

test('the entry as it went out keeps the calculation and takes the lines and details of the paper', () => {
  const entry = sent();
  assert.equal(entry.Class, calculated.Class);
  assert.equal(entry.timestamp, calculated.timestamp);
  assert.deepEqual(entry.pieces, [LINE]);
  assert.equal(entry.details.consignee, 'Beta Supply');
  assert.equal(entry.details.bill.number, '04000000000000015');
  assert.equal(entry.L, '48', 'the first piece copied as every entry has it');
});

test('a paper is a reprint while it says the same, whatever its number or times; any change renumbers it', () => {
  const kept = withPaper(sent(), 'bill', '04000000000000015', AT);
  const [[, paper]] = papersOf(kept);
  const changed = (kind, details) => paperNumbering(kind, paper, sent(details)).how;
  assert.equal(paperNumbering('bill', undefined, sent()).how, 'new');
  assert.deepEqual(paperNumbering('bill', paper, { ...sent(), timestamp: 'later' }), { how: 'reprint', at: AT });
  const cases = [
    ['the consignee', { ...DETAILS, consignee: 'Gamma Ltd' }, 'renumber'],
    ['the PRO', { ...DETAILS, bill: { ...DETAILS.bill, pro: 'PRO-9' } }, 'renumber'],
    ['the quote number, which the bill prints', { ...DETAILS, reference: 'Q-000002' }, 'renumber'],
    ['the bill number itself', { ...DETAILS, bill: { ...DETAILS.bill, number: '04000000000000022' } }, 'reprint'],
  ];
  for (const [what, details, how] of cases) assert.equal(changed('bill', details), how, what);
  // The quote does not print the bill's fields: a new PRO is the same quote.
  const quote = withPaper(sent(), 'quote', 'Q-000001', AT);
  const [[, quotePaper]] = papersOf(quote);
  const pro = { ...DETAILS, bill: { ...DETAILS.bill, pro: 'PRO-9' } };
  assert.equal(paperNumbering('quote', quotePaper, sent(pro)).how, 'reprint');
  assert.equal(paperNumbering('quote', quotePaper, sent({ ...DETAILS, notes: 'x' })).how, 'renumber');
});

test('a paper goes in the place of its quote while the papers it sent still hold, else into a new quote', () => {
  const kept = withPaper(sent(), 'quote', 'Q-000001', AT);
  const later = new Date('2026-12-15T09:00:00Z');
  const same = paperHome(kept, entryAsSent(kept, { pieces: [LINE], details: DETAILS }), later);
  assert.equal(same.replaces, true);
  assert.deepEqual(Object.keys(same.entry.papers), ['quote']);

  const gamma = { ...DETAILS, consignee: 'Gamma Ltd' };
  const moved = paperHome(kept, entryAsSent(kept, { pieces: [LINE], details: gamma }), later);
  assert.equal(moved.replaces, false, 'the quote that went out to Beta Supply stays as it went');
  assert.equal(moved.entry.timestamp, later.toISOString());
  assert.equal(moved.entry.papers, undefined);
});

test('papers of an imported file that are no papers are passed over', () => {
  const cases = [
    ['none', undefined, []],
    ['not a record', 'bill', []],
    ['a number of the wrong kind', { bill: { number: 15, key: 'k', at: AT.toISOString() } }, []],
    ['an empty number', { bill: { number: '', key: 'k', at: AT.toISOString() } }, []],
    ['no date', { quote: { number: 'Q-1', key: 'k', at: 'soon' } }, []],
    ['one of two', { quote: { number: 'Q-1', key: 'k', at: AT.toISOString() }, bill: 3 }, ['quote']],
  ];
  for (const [what, papers, kinds] of cases) {
    assert.deepEqual(
      papersOf({ ...calculated, papers }).map(([kind]) => kind),
      kinds,
      what,
    );
  }
});

test('numbering starts again no lower than the book: its counted numbers, the quotes it holds and their papers', () => {
  const quote = { prefix: 'Q-', next: 1 };
  const bol = { prefix: '', station: '', next: 1 };
  const books = [
    ['an empty book', {}, [], 1, 1],
    [
      'numbers counted as papers went',
      withIssued(withIssued({}, 'quote', 'Q-000041', quote), 'bill', '04000000000000077', bol),
      [],
      42,
      8,
    ],
    ['a quote calculated with the offered number, its bill sent', {}, [sent()], 1, 2],
    [
      'a paper whose quote now says another number',
      {},
      [withPaper(sent({ reference: 'Q-000003' }), 'quote', 'Q-000009', AT)],
      10,
      1,
    ],
    [
      'numbers of another prefix or station',
      {},
      [sent({ reference: 'X-000050', bill: { number: '04100000000000012' } })],
      1,
      1,
    ],
  ];
  for (const [what, issued, entries, quoteNext, billNext] of books) {
    assert.equal(nextFloor('quote', quote, issued, entries), quoteNext, `${what}: quote`);
    assert.equal(nextFloor('bill', bol, issued, entries), billNext, `${what}: bill`);
  }
  const counted = withIssued({ quote: { 'Q-': 41 } }, 'quote', 'Q-000007', quote);
  assert.deepEqual(counted, { quote: { 'Q-': 41 } }, 'a lower number counts nothing');
});

test('a repeat keeps the parties, lines and services, with new numbers and no pickup of its own', () => {
  const entry = withPaper(sent(), 'bill', '04000000000000015', AT);
  const { pieces, details } = repeatedShipment(entry, 'Q-000002');
  assert.deepEqual(pieces, [LINE]);
  assert.equal(details.reference, 'Q-000002');
  assert.equal(details.consignee, 'Beta Supply');
  assert.deepEqual(details.accessorials, ['appointment']);
  assert.equal(details.pickupDate, '');
  for (const key of ['number', 'pro', 'trailer', 'seal']) assert.equal(details.bill[key], '', key);
  assert.equal(details.bill.carrier, 'Old Dominion');
});
