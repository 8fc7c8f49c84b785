import { test } from 'node:test';
import assert from 'node:assert/strict';
import { expandQuantities, readQuantity, storedQuantity, unitCount } from '../../page/src/core/measure/quantity.js';
import { shipmentTotals, totalsLine } from '../../page/src/core/classes/shipment-totals.js';
import {
  evaluateShipment,
  INVALID_PIECES_MESSAGE,
  INVALID_QUANTITY_MESSAGE,
} from '../../page/src/core/classes/freight.js';
import { buildHistoryEntry, entryPieces } from '../../page/src/core/book/history-entry.js';
import { historySummary, totalWeightText } from '../../page/src/core/book/history-summary.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const piece = (L, W, H, Weight, Qty) => (Qty === undefined ? { L, W, H, Weight } : { L, W, H, Weight, Qty });
const pallet = (Qty) => piece('48', '40', '48', '500', Qty);

test('reading a quantity: nothing entered is one, else a whole number 1–999', () => {
  const cases = [
    [undefined, 1],
    [null, 1],
    ['', 1],
    ['1', 1],
    [' 7', 7],
    ['26', 26],
    [26, 26],
    ['999', 999],
    ['1e2', 100],
    ['1000', null],
    ['0', null],
    ['-3', null],
    ['2.5', null],
    ['abc', null],
    [NaN, null],
  ];
  for (const [value, expected] of cases) assert.equal(readQuantity(value), expected, String(value));
});

test('a stored piece without a readable quantity counts as one unit', () => {
  const cases = [
    [piece('1', '1', '1', '1'), 1],
    [pallet('26'), 26],
    [pallet(3), 3],
    [pallet('0'), 1],
    [pallet('x'), 1],
  ];
  for (const [stored, expected] of cases) assert.equal(storedQuantity(stored), expected, JSON.stringify(stored));
  assert.equal(unitCount([pallet('26'), piece('1', '1', '1', '1'), pallet('0')]), 28);
});

test('a row of Qty 26 gives the very totals and class of 26 typed rows', () => {
  // 48 × 40 × 48 in at 500 lbs: added 26 times the volume is 1386.6666666666665
  // and the density 9.375000000000002; multiplied by 26 they would differ.
  const one = evaluateShipment([pallet('26')], IN_LBS);
  const typed = evaluateShipment(
    Array.from({ length: 26 }, () => pallet()),
    IN_LBS,
  );
  assert.equal(one.ok, true);
  assert.deepEqual(one, typed);
  assert.equal(one.density, 9.375000000000002);
  assert.deepEqual(one.totals, { pieceCount: 26, weight: 13000, pounds: 13000, cubicFeet: 1386.6666666666665 });
});

test('totals count every unit', async (t) => {
  const cases = [
    ['one piece', [pallet()], IN_LBS, { pieceCount: 1, weight: 500, pounds: 500, cubicFeet: 53.333333333333336 }],
    [
      'a row of six and a row of one',
      [pallet('6'), piece('12', '12', '12', '20')],
      IN_LBS,
      { pieceCount: 7, weight: 3020, pounds: 3020, cubicFeet: 321 },
    ],
    [
      'kilograms: weight as typed, pounds converted',
      [piece('100', '100', '100', '10', '2')],
      CM_KG,
      { pieceCount: 2, weight: 20, pounds: 44.0924, cubicFeet: 70.6293334429772 },
    ],
  ];
  for (const [name, pieces, units, totals] of cases) {
    await t.test(name, () => {
      assert.deepEqual(shipmentTotals(pieces, units), totals);
      const outcome = evaluateShipment(pieces, units);
      assert.deepEqual(outcome.totals, totals);
      assert.equal(outcome.density, totals.pounds / totals.cubicFeet);
    });
  }
});

test("the totals line of the results card: amounts grouped, the volume in the dimension unit's system", () => {
  const cases = [
    [{ pieceCount: 1, weight: 500, cubicFeet: 53.333333333333336 }, IN_LBS, '1 piece · 500.0 lbs · 53.333 ft³'],
    [
      { pieceCount: 26, weight: 13000, cubicFeet: 1386.6666666666665 },
      IN_LBS,
      '26 pieces · 13,000.0 lbs · 1,386.667 ft³',
    ],
    [{ pieceCount: 1200, weight: 4810.5, cubicFeet: 2796.5 }, IN_LBS, '1,200 pieces · 4,810.5 lbs · 2,796.500 ft³'],
    [{ pieceCount: 2, weight: 20.25, cubicFeet: 70.62933246058368 }, CM_KG, '2 pieces · 20.3 kg · 2.000 m³'],
    [{ pieceCount: 4, weight: 580, cubicFeet: 79.199 }, CM_KG, '4 pieces · 580.0 kg · 2.243 m³'],
    // Centimetres with pounds: the volume follows the dimensions.
    [
      { pieceCount: 1, weight: 1250, cubicFeet: 35.31466672148859 },
      { dim: 'cm', wt: 'lbs' },
      '1 piece · 1,250.0 lbs · 1.000 m³',
    ],
  ];
  for (const [totals, units, line] of cases) assert.equal(totalsLine(totals, units), line);
});

test('a quantity that is no whole number from 1 to 999 is marked', async (t) => {
  const cases = [
    ['zero', [pallet('0')], INVALID_QUANTITY_MESSAGE, [{ index: 0, fields: ['Qty'] }]],
    [
      'a fraction beside a good row',
      [pallet('2'), pallet('2.5')],
      INVALID_QUANTITY_MESSAGE,
      [{ index: 1, fields: ['Qty'] }],
    ],
    ['over 999', [pallet('1000')], INVALID_QUANTITY_MESSAGE, [{ index: 0, fields: ['Qty'] }]],
    [
      'with a missing weight too',
      [piece('48', '40', '48', '', '-1'), pallet('abc')],
      INVALID_PIECES_MESSAGE,
      [
        { index: 0, fields: ['Weight', 'Qty'] },
        { index: 1, fields: ['Qty'] },
      ],
    ],
  ];
  for (const [name, pieces, message, marks] of cases) {
    await t.test(name, () => assert.deepEqual(evaluateShipment(pieces, IN_LBS), { ok: false, message, marks }));
  }
  assert.equal(evaluateShipment([pallet('')], IN_LBS).ok, true); // an emptied Qty counts as one
});

test('history: entries keep quantities, summaries count them', () => {
  const now = new Date(Date.UTC(2026, 0, 2));
  const entry = buildHistoryEntry({ pieces: [pallet('26'), piece('1', '1', '1', '1')] }, 9.375, 100, IN_LBS, now);
  assert.deepEqual(entry.pieces, [pallet('26'), piece('1', '1', '1', '1')]);
  assert.equal(entry.Qty, undefined); // the first-piece copy is the four fields
  assert.deepEqual(entryPieces(entry), [pallet('26'), piece('1', '1', '1', '1')]);
  const cases = [
    [{ pieces: [pallet('26')], units: IN_LBS }, '26 pieces · 13000.0 lbs total'],
    [{ pieces: [pallet('1')], units: IN_LBS }, '48"×40"×48" · 500 lbs'],
    [{ pieces: [pallet('0')], units: IN_LBS }, '48"×40"×48" · 500 lbs'],
    [{ pieces: [pallet('2'), piece('1', '1', '1', '0.25')], units: IN_LBS }, '3 pieces · 1000.3 lbs total'],
  ];
  for (const [stored, summary] of cases) assert.equal(historySummary(stored), summary);
  assert.equal(totalWeightText([pallet('3'), piece('1', '1', '1', '')]), '1500.0');
});

test('expanding quantities for a reader that knows none', () => {
  const cases = [
    [
      [pallet('3'), piece('1', '2', '3', '4')],
      [pallet(), pallet(), pallet(), piece('1', '2', '3', '4')],
    ],
    [[pallet('1')], [pallet()]],
    [[pallet('0')], [pallet()]],
    [[], []],
  ];
  for (const [pieces, expanded] of cases) assert.deepEqual(expandQuantities(pieces), expanded);
  const [first, second] = expandQuantities([pallet('2')]);
  assert.notEqual(first, second); // copies, not one record twice
});
