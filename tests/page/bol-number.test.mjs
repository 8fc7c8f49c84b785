import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  bolNumberFault,
  gs1CheckDigit,
  isStandardBolNumber,
  maxSerial,
  nextAfterBill,
  offeredBolNumber,
  readBolSettings,
} from '../../page/src/core/bol/bol-number.js';

test('the GS1 check digit of known numbers', () => {
  const cases = [
    ['GTIN-13 4006381333931', '400638133393', 1],
    ['UPC-A 036000291452', '03600029145', 2],
    ['SSCC 106141411234567897', '10614141123456789', 7],
    ['a sum ending in 0 gives 0', '0000000000000000', 0],
  ];
  for (const [name, digits, check] of cases) assert.equal(gs1CheckDigit(digits), check, name);
});

test('a new shipment is offered the company prefix or "04", the serial to 16 digits, and the check digit', () => {
  const cases = [
    ['with a 7-digit prefix', { prefix: '0614141', next: 1 }, '06141410000000012'],
    ['with a 10-digit prefix', { prefix: '1234567890', next: 42 }, '12345678900000425'],
    ['without a prefix', { prefix: '', next: 1 }, '04000000000000015'],
    ['without a prefix, a longer serial', { prefix: '', next: 1234 }, '04000000000012346'],
    ['station 3 leads the serial', { prefix: '0614141', station: '3', next: 1 }, '06141413000000013'],
    ['station 12 without a prefix', { prefix: '', station: '12', next: 7 }, '04120000000000070'],
  ];
  for (const [name, settings, number] of cases) {
    assert.equal(offeredBolNumber(settings), number, name);
    assert.ok(isStandardBolNumber(number), name);
  }
});

test('a typed 17-digit number with a wrong check digit is refused naming the right one; others are kept', () => {
  assert.equal(bolNumberFault('04000000000000019'), 'BOL number: the check digit of 0400000000000001 is 5, not 9.');
  assert.equal(bolNumberFault('06141410000000013'), 'BOL number: the check digit of 0614141000000001 is 2, not 3.');
  for (const kept of ['04000000000000015', '', 'ODFL-778812', '1234567', '040000000000000150'])
    assert.equal(bolNumberFault(kept), null, kept);
  assert.equal(isStandardBolNumber('ODFL-778812'), false);
});

test('the serial moves on after a bill with a number of these settings at or past it', () => {
  const settings = { prefix: '', next: 5 };
  const cases = [
    ['the offered number', offeredBolNumber(settings), 6],
    ['a number typed ahead', offeredBolNumber({ prefix: '', next: 90 }), 91],
    ['an earlier number', offeredBolNumber({ prefix: '', next: 2 }), 5],
    ["another prefix's number", offeredBolNumber({ prefix: '0614141', next: 9 }), 5],
    ["a carrier's own number", 'ODFL-778812', 5],
  ];
  for (const [name, number, next] of cases) assert.equal(nextAfterBill(settings, number), next, name);
});

test('stations never share a number, and the last serial uses the range up rather than repeating it', () => {
  const desks = ['1', '2'].map((station) => ({ prefix: '0614141999', station, next: 1 }));
  assert.notEqual(offeredBolNumber(desks[0]), offeredBolNumber(desks[1]));
  assert.equal(nextAfterBill(desks[0], offeredBolNumber(desks[1])), 1, "another station's number moves nothing");

  const cases = [
    ['a 10-digit prefix', { prefix: '0614141999', station: '', next: 999999 }],
    ['a 10-digit prefix and a station', { prefix: '0614141999', station: '7', next: 99999 }],
    ['no prefix', { prefix: '', station: '', next: 99999999999999 }],
  ];
  for (const [name, last] of cases) {
    assert.equal(maxSerial(last), last.next, name);
    const next = nextAfterBill(last, offeredBolNumber(last));
    assert.equal(next, last.next + 1, name);
    assert.equal(offeredBolNumber({ ...last, next }), '', `${name}: none offered`);
    assert.deepEqual(readBolSettings({ ...last, next }), { ...last, next }, `${name}: kept as used up`);
  }
});

test('stored settings: a wrong prefix or serial reads as the default', () => {
  const cases = [
    [undefined, { prefix: '', station: '', next: 1 }],
    [
      { prefix: '0614141', next: 7 },
      { prefix: '0614141', station: '', next: 7 },
    ],
    [
      { prefix: '123456', station: '4', next: 7 },
      { prefix: '', station: '4', next: 7 },
    ],
    [
      { prefix: '1234567890', next: 1000001 },
      { prefix: '1234567890', station: '', next: 1 },
    ],
    [
      { prefix: '0614141', station: '123', next: 5 },
      { prefix: '0614141', station: '', next: 5 },
    ],
    [
      { prefix: 'ABCDEFG', next: 1.5 },
      { prefix: '', station: '', next: 1 },
    ],
  ];
  for (const [stored, settings] of cases) assert.deepEqual(readBolSettings(stored), settings, JSON.stringify(stored));
});
