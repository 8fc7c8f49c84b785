import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildSummary } from '../../page/src/core/quote/summary.js';
import { emptyDetails } from '../../page/src/core/shipment/quote-details.js';
import { readBill } from '../../page/src/core/shipment/bill-fields.js';
import { NMFC_2025_SCALE } from '../../page/src/core/classes/density-scales.js';
import { PAINT_LINE } from '../support/bill-lines.mjs';

const piece = (L, W, H, Weight) => ({ L, W, H, Weight });
const IN_LBS = { dim: 'in', wt: 'lbs' };

test('the clipboard summary', async (t) => {
  const cases = [
    [
      'one piece in inches and pounds',
      ['100', '9.38', [piece('48', '40', '48', '500')], { dim: 'in', wt: 'lbs' }],
      'Freight Class: 100\nDensity: 9.38 lb/ft³\n  Line 1: 48×40×48 in, 500 lbs',
    ],
    [
      'converted numbers, an added empty piece, a value that is no number',
      ['77.5', '13.75', [piece(121.92, 101.6, '12.50', NaN), piece('', '', '', '')], { dim: 'cm', wt: 'kg' }],
      'Freight Class: 77.5\nDensity: 13.75 lb/ft³\n  Line 1: 121.92×101.6×12.50 cm,  kg\n  Line 2: ×× cm,  kg',
    ],
    [
      'quantities: several units say the weight is each and how many, one unit or none says nothing',
      [
        '100',
        '9.38',
        [
          { ...piece('48', '40', '48', '500'), Qty: '26' },
          { ...piece('1', '2', '3', '4'), Qty: '1' },
          { ...piece('5', '6', '7', '8'), Qty: '' },
        ],
        { dim: 'in', wt: 'lbs' },
      ],
      'Freight Class: 100\nDensity: 9.38 lb/ft³\n  Line 1: 48×40×48 in, 500 lbs each, Qty 26\n  Line 2: 1×2×3 in, 4 lbs\n  Line 3: 5×6×7 in, 8 lbs',
    ],
    [
      "the scale that gave the class, then the lines, then the notes but the shipper's way to a cheaper class",
      [
        '60',
        '30.20',
        [piece('12', '12', '12', '30.2')],
        { dim: 'in', wt: 'lbs' },
        {
          scale: NMFC_2025_SCALE,
          notes: [
            { kind: 'hint', text: 'Class 55 needs 35.00 lb/ft³: add 5 lbs, or cut 0.2 ft³.' },
            { kind: 'totals', text: '1 piece · 30.2 lbs · 1.000 ft³' },
            { kind: 'warning', text: 'Unusual density: check the units.' },
          ],
        },
      ],
      'Freight Class: 60\nDensity: 30.20 lb/ft³\nDensity scale: NMFC 2025 (13 steps)\n' +
        '  Line 1: 12×12×12 in, 30.2 lbs, 30.20 lb/ft³ · class 60\n' +
        'Total: 1 piece · 30.2 lbs · 1.000 ft³\n' +
        'Unusual density: check the units.',
    ],
    [
      "the carrier's view last, under its heading",
      [
        '100',
        '9.38',
        [{ ...piece('48', '40', '48', '500'), Qty: '6' }],
        { dim: 'in', wt: 'lbs' },
        {
          notes: [{ kind: 'hint', text: 'Class 92.5 needs 10.50 lb/ft³: add 360 lbs, or cut 34.3 ft³.' }],
          carrier: ['Large for LTL (6 pallets, 12 linear feet): ask carriers for a volume quote.'],
        },
      ],
      'Freight Class: 100\nDensity: 9.38 lb/ft³\n  Line 1: 48×40×48 in, 500 lbs each, Qty 6\n' +
        "Carrier's view:\n  Large for LTL (6 pallets, 12 linear feet): ask carriers for a volume quote.",
    ],
    [
      'no heading without carrier lines',
      ['50', '60.00', [piece('12', '12', '12', '60')], { dim: 'in', wt: 'lbs' }, { carrier: [] }],
      'Freight Class: 50\nDensity: 60.00 lb/ft³\n  Line 1: 12×12×12 in, 60 lbs',
    ],
  ];
  for (const [name, args, text] of cases) {
    await t.test(name, () => assert.equal(buildSummary(...args), text));
  }
});

test("a carrier reads in the copy what the quote says: its dates, each line's density and class, the totals", async (t) => {
  const lines = [
    { ...piece('48', '40', '48', '500'), Qty: '2', Type: 'Crate', Stack: false },
    { ...piece('48', '40', '30', '1000'), Desc: 'Steel brackets' },
  ];
  const dates = { issued: '2026-12-13', validUntil: '2027-01-12' };
  const notes = [{ kind: 'totals', text: '3 pieces · 2000.0 lbs · 140.000 ft³' }];
  const cases = [
    [
      'a quote with details',
      { scale: NMFC_2025_SCALE, notes, dates, details: { ...emptyDetails(), reference: 'Q-000007' } },
      'Freight Class: 100\nDensity: 14.29 lb/ft³\nDensity scale: NMFC 2025 (13 steps)\n' +
        'Quote: Q-000007\nDate: 2026-12-13\nValid until: 2027-01-12\n' +
        '  Line 1: 48×40×48 in, 500 lbs each, Qty 2, 9.38 lb/ft³ · class 100, Crate, not stackable\n' +
        '  Line 2: 48×40×30 in, 1000 lbs, 30.00 lb/ft³ · class 65, Pallet, Steel brackets\n' +
        'Total: 3 pieces · 2000.0 lbs · 140.000 ft³',
    ],
    [
      'without details the quote prints no dates, and neither does the copy',
      { scale: NMFC_2025_SCALE, notes, dates },
      'Freight Class: 100\nDensity: 14.29 lb/ft³\nDensity scale: NMFC 2025 (13 steps)\n' +
        '  Line 1: 48×40×48 in, 500 lbs each, Qty 2, 9.38 lb/ft³ · class 100, Crate, not stackable\n' +
        '  Line 2: 48×40×30 in, 1000 lbs, 30.00 lb/ft³ · class 65, Pallet, Steel brackets\n' +
        'Total: 3 pieces · 2000.0 lbs · 140.000 ft³',
    ],
  ];
  for (const [name, options, text] of cases) {
    await t.test(name, () => assert.equal(buildSummary('100', '14.29', lines, IN_LBS, options), text));
  }
});

test("the copy names the bill's fields that are set in the bill's words, the orders one a line, and a hazardous line's basic description", () => {
  const details = {
    ...emptyDetails(),
    bill: readBill({
      number: '04000000000000015',
      scac: 'ODFL',
      terms: 'third-party',
      billTo: 'Pay Co\nBox 1',
      codAmount: '$250',
      orders: 'PO 4471; 2; 500; Y; dock 4, rear\nPO 4472; 1; 150; N',
    }),
  };
  const pieces = [PAINT_LINE];
  const text = buildSummary('250', '3.38', pieces, { dim: 'in', wt: 'lbs' }, { details });
  for (const line of [
    'BOL: 04000000000000015',
    'SCAC: ODFL',
    'Freight charges: Third party',
    'Bill to: Pay Co, Box 1',
    'COD: $250, fee collect',
    '  Line 1: 40×48×40 in, 150 lbs, 4 pail, hazmat UN1263, Paint, 3, PG II',
  ])
    assert.ok(text.split('\n').includes(line), `${line} in\n${text}`);
  assert.ok(text.includes('\nCustomer orders:\n  PO 4471; 2; 500; Y; dock 4, rear\n  PO 4472; 1; 150; N\n'), text);
  assert.ok(!buildSummary('250', '3.38', pieces, { dim: 'in', wt: 'lbs' }, {}).includes('BOL'), 'no bill, no lines');
});
