import { test } from 'node:test';
import assert from 'node:assert/strict';
import { orderLines, ordersWeightNote } from '../../page/src/core/bol/order-lines.js';
import { BOLTS_LINE, PAINT_LINE } from '../support/bill-lines.mjs';

test("the customer orders are printed as they are counted, the total of every order's packages and weight", () => {
  const cases = [
    [
      'grouped, plain and with the unit',
      'PO-1; 1,200; 1,250 lbs; Y; top load\nPO-2; 4; 800\nPO-3; 1000; 22500; N',
      [
        ['PO-1', '1,200', '1,250 lbs', 'Y', 'top load'],
        ['PO-2', '4', '800 lbs', '', ''],
        ['PO-3', '1,000', '22,500 lbs', 'N', ''],
      ],
      ['Grand total', '2,204', '24,550 lbs', '', ''],
    ],
    [
      'parts left out',
      'PO-1\nPO-2;;12.25',
      [
        ['PO-1', '', '', '', ''],
        ['PO-2', '', '12.3 lbs', '', ''],
      ],
      ['Grand total', '0', '12.3 lbs', '', ''],
    ],
    ['no orders', '\n', [], ['Grand total', '', '', '', '']],
  ];
  for (const [name, orders, rows, total] of cases) assert.deepEqual(orderLines(orders), { rows, total }, name);
});

test("the orders' weight is set beside the freight lines' only when the two part", () => {
  const LBS = { dim: 'in', wt: 'lbs' };
  const lines = [BOLTS_LINE, PAINT_LINE]; // 2 × 500 + 150 lbs
  const kilograms = [{ L: '120', W: '100', H: '100', Weight: '100' }]; // 220.5 lbs
  const cases = [
    [
      'heavier orders',
      'PO-7; 1,200; 1,250 lbs\nPO-8; 4; 800',
      lines,
      LBS,
      'The orders weigh 2,050 lbs and the freight lines 1,150 lbs: 900 lbs apart.',
    ],
    [
      'lighter orders',
      'PO-7;;1000',
      lines,
      LBS,
      'The orders weigh 1,000 lbs and the freight lines 1,150 lbs: 150 lbs apart.',
    ],
    ['the same weight', 'PO-7; 8; 1,000\nPO-8; 4; 150 lbs', lines, LBS, null],
    ['lines weighed in kilograms', 'PO-7;;220.5', kilograms, { dim: 'cm', wt: 'kg' }, null],
    ['no weight given', 'PO-7; 8', lines, LBS, null],
    ['an order that is no number (refused apart)', 'PO-7;;1000\nPO-8;;800 kg', lines, LBS, null],
  ];
  for (const [name, orders, pieces, units, note] of cases)
    assert.equal(ordersWeightNote(orders, pieces, units), note, name);
});
