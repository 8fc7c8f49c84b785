import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  DETAIL_TEXT_FIELDS,
  detailTextFault,
  detailsBeyond,
  emptyDetails,
  readDetails,
  readPickupDate,
  setDetails,
} from '../../page/src/core/shipment/quote-details.js';

test('each text field takes text up to its limit and refuses one character more', () => {
  const limits = Object.fromEntries(DETAIL_TEXT_FIELDS.map(({ key, limit }) => [key, limit]));
  assert.deepEqual(limits, {
    reference: 40,
    shipper: 300,
    consignee: 300,
    origin: 40,
    destination: 40,
    pickupDate: 10,
    notes: 1000,
  });
  for (const { key, limit } of DETAIL_TEXT_FIELDS) {
    assert.equal(detailTextFault(key, 'x'.repeat(limit)), null, key);
    assert.match(detailTextFault(key, 'x'.repeat(limit + 1)), new RegExp(`at most ${limit} characters; ${limit + 1}`));
  }
  assert.equal(
    detailTextFault('shipper', 'é'.repeat(301)),
    'Shipper can hold at most 300 characters; 301 were given. Shorten it.',
  );
});

test('stored details read back whole; what is of the wrong kind reads as not set', () => {
  const cases = [
    ['nothing stored', undefined, emptyDetails()],
    ['no record', 'Acme', emptyDetails()],
    [
      'all set',
      {
        reference: 'Q-000124',
        shipper: 'Acme\nDock 4',
        consignee: 'Beta',
        origin: '60601',
        destination: 'Denver',
        pickupDate: '2026-12-14',
        accessorials: ['appointment', 'liftgate-pickup'],
        notes: 'Call first',
      },
      {
        reference: 'Q-000124',
        shipper: 'Acme\nDock 4',
        consignee: 'Beta',
        origin: '60601',
        destination: 'Denver',
        pickupDate: '2026-12-14',
        // the page's order
        accessorials: ['liftgate-pickup', 'appointment'],
        notes: 'Call first',
      },
    ],
    [
      'wrong kinds',
      { reference: 124, pickupDate: '14/12/2026', accessorials: ['teleport', 'residential', 'residential'] },
      { ...emptyDetails(), accessorials: ['residential'] },
    ],
  ];
  for (const [name, stored, read] of cases) assert.deepEqual(readDetails(stored), read, name);
});

test('an entry keeps only the details that are set', () => {
  assert.deepEqual(setDetails(emptyDetails()), {});
  assert.deepEqual(setDetails({ ...emptyDetails(), consignee: 'Beta', accessorials: ['residential'] }), {
    consignee: 'Beta',
    accessorials: ['residential'],
  });
});

test('a new shipment offered a quote number has nothing beyond it', () => {
  const cases = [
    ['nothing', emptyDetails(), false],
    ['the offered number', { ...emptyDetails(), reference: 'Q-000001' }, false],
    ['another number', { ...emptyDetails(), reference: 'Q-7' }, true],
    ['a service', { ...emptyDetails(), reference: 'Q-000001', accessorials: ['residential'] }, true],
    ['a note', { ...emptyDetails(), notes: ' ' }, true],
  ];
  for (const [name, details, beyond] of cases) assert.equal(detailsBeyond(details, 'Q-000001'), beyond, name);
});

test('a typed pickup date: ISO, month/day/year or its eight digits, a real day from 2000 to 2099', async (t) => {
  const cases = [
    ['', ''],
    ['  ', ''],
    ['2026-12-16', '2026-12-16'],
    ['2026-1-5', '2026-01-05'],
    ['12/16/2026', '2026-12-16'],
    ['1/5/2026', '2026-01-05'],
    ['12-16-2026', '2026-12-16'],
    ['12.16.2026', '2026-12-16'],
    ['12162026', '2026-12-16'],
    [' 12/16/2026 ', '2026-12-16'],
    ['2000-01-01', '2000-01-01'],
    ['12/31/2099', '2099-12-31'],
    ['02/29/2028', '2028-02-29'],
    // The year the calendar pop-up made of typed digits, and its neighbours.
    ['12/31/0031', null],
    ['0031-12-31', null],
    ['12/31/1999', null],
    ['01/01/2100', null],
    ['02/29/2027', null],
    ['2026-02-30', null],
    ['13/01/2026', null],
    ['00/10/2026', null],
    ['16/12/2026', null],
    ['1216202', null],
    ['tomorrow', null],
  ];
  for (const [typed, stored] of cases)
    await t.test(JSON.stringify(typed), () => assert.equal(readPickupDate(typed), stored));
});
