import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  billBeyond,
  billTextFault,
  orderAmounts,
  orderRows,
  ordersFault,
  readBill,
  setBill,
} from '../../page/src/core/shipment/bill-fields.js';
import { buildHistoryEntry, entryShipment } from '../../page/src/core/book/history-entry.js';
import { newShipment } from '../../page/src/core/shipment/shipment.js';
import { detailsBeyond } from '../../page/src/core/shipment/quote-details.js';

const PIECE = { L: '48', W: '40', H: '48', Weight: '500' };
const LBS = { dim: 'in', wt: 'lbs' };
const BILL = {
  number: '04000000000000015',
  carrier: 'Old Dominion',
  scac: 'ODFL',
  terms: 'collect',
  codCustomerCheck: true,
};

test('a stored bill keeps only what is set; anything of the wrong kind reads as not set', () => {
  const cases = [
    ['nothing', undefined, {}],
    ['set fields', BILL, BILL],
    ['defaults held explicitly', { terms: 'prepaid', codFeeTerms: 'collect', codCustomerCheck: false }, {}],
    ['wrong kinds', { number: 17, terms: 'cash', codCustomerCheck: 'yes' }, {}],
  ];
  for (const [name, stored, set] of cases) {
    assert.deepEqual(setBill(stored), set, name);
    assert.deepEqual(setBill(readBill(stored)), set, name);
  }
});

test('the bill goes into the quote book with its quote, comes back on restore, and a new shipment has none', () => {
  const shipment = {
    pieces: [{ ...PIECE, Packages: '4', PackageType: 'pail' }],
    details: { reference: 'Q-000001', bill: readBill(BILL) },
  };
  const entry = buildHistoryEntry(shipment, 9.375, 100, LBS, new Date('2026-12-16T10:00:00Z'));
  assert.deepEqual(entry.details, { reference: 'Q-000001', bill: BILL });
  const restored = entryShipment(JSON.parse(JSON.stringify(entry)));
  assert.deepEqual(restored.details.bill, readBill(BILL));
  assert.deepEqual(restored.pieces[0], { ...PIECE, Packages: '4', PackageType: 'pail' });
  assert.equal('bill' in newShipment('Q-000002').details, false, 'Clear starts without a bill');
  assert.equal('bill' in entryShipment({ ...entry, details: { reference: 'Q-1' } }).details, false);
});

test('the bill has its own section: it does not unfold the details; its offered number alone does not unfold it', () => {
  assert.equal(detailsBeyond({ reference: 'Q-000001', bill: readBill(BILL) }, 'Q-000001'), false);
  assert.equal(billBeyond(readBill({ number: BILL.number }), BILL.number), false);
  assert.equal(billBeyond(readBill({ number: BILL.number, scac: 'ODFL' }), BILL.number), true);
});

test('a SCAC is 2 to 4 capital letters; a long text is refused', () => {
  const cases = [
    ['scac', 'ODFL', null],
    ['scac', 'UP', null],
    ['scac', '', null],
    ['scac', 'odfl', /SCAC/],
    ['scac', 'O', /SCAC/],
    ['scac', 'OD1', /SCAC/],
    ['carrier', 'x'.repeat(61), /Carrier name can hold at most 60 characters; 61 were given/],
    ['emergencyPhone', '800-424-9300 (CHEMTREC, CCN 778899)'.padEnd(60, ' '), null],
    ['emergencyPhone', '8'.repeat(61), /Emergency response telephone number can hold at most 60 characters; 61 were/],
  ];
  for (const [key, value, fault] of cases) {
    if (fault === null) assert.equal(billTextFault(key, value), null, value);
    else assert.match(billTextFault(key, value), fault, value);
  }
});

test('customer orders are read one a line, parts by semicolons', () => {
  assert.deepEqual(orderRows('PO-1; 4; 800; Y; fragile; top load\n\nPO-2;2'), [
    { number: 'PO-1', packages: '4', weight: '800', palletSlip: 'Y', info: 'fragile; top load' },
    { number: 'PO-2', packages: '2', weight: '', palletSlip: '', info: '' },
  ]);
});

test("an order's packages and weight are read as every count and weight; the weight in pounds", () => {
  const packagesFault = (line, text) =>
    `Customer orders, line ${line}: type the packages as a whole number (12 or 1,250), not "${text}".`;
  const weightFault = (line, text) =>
    `Customer orders, line ${line}: type the weight in pounds (800, 1,250 or 1,250 lbs), not "${text}".`;
  // [packages, weight, amounts read, the fault of the order as line 1]
  const cases = [
    ['1,200', '1,250 lbs', { packages: 1200, weight: 1250 }, null],
    ['4', '800', { packages: 4, weight: 800 }, null],
    ['4', '1,250lbs', { packages: 4, weight: 1250 }, null],
    ['4', '22,500.5 LB', { packages: 4, weight: 22500.5 }, null],
    ['', '', { packages: 0, weight: 0 }, null],
    ['12 ctn', '800', { packages: NaN, weight: 800 }, packagesFault(1, '12 ctn')],
    ['2.5', '800', { packages: NaN, weight: 800 }, packagesFault(1, '2.5')],
    ['4', '500 kg', { packages: 4, weight: NaN }, weightFault(1, '500 kg')],
    ['4', 'lbs', { packages: 4, weight: NaN }, weightFault(1, 'lbs')],
    ['4', '1,25 lbs', { packages: 4, weight: NaN }, weightFault(1, '1,25 lbs')],
    ['4', '0', { packages: 4, weight: NaN }, weightFault(1, '0')],
  ];
  for (const [packages, weight, amounts, fault] of cases) {
    const line = `PO-1; ${packages}; ${weight}; Y`;
    assert.deepEqual(orderAmounts(orderRows(line)[0]), amounts, line);
    assert.equal(ordersFault(line), fault, line);
  }
  assert.equal(ordersFault('PO-1; 4; 800\n\nPO-3; 2 pallets'), packagesFault(3, '2 pallets'), 'lines of the field');
});
