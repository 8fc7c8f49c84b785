import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CLASSIC_SCALE, NMFC_2025_SCALE } from '../../page/src/core/density-scales.js';
import { resultNotes } from '../../page/src/core/result-notes.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const piece = (L, W, H, Weight, Qty) => (Qty === undefined ? { L, W, H, Weight } : { L, W, H, Weight, Qty });

test('the notes of a result follow its pieces, units and scale', async (t) => {
  const cases = [
    [
      'one pallet on the classic scale',
      [piece('48', '40', '48', '500')],
      IN_LBS,
      CLASSIC_SCALE,
      {
        totalsText: '1 piece · 500.0 lbs · 53.333 ft³',
        hint: 'Class 92.5 needs 10.50 lb/ft³: add 60 lbs, or cut 5.8 ft³.',
        warnings: [],
        lines: null,
      },
    ],
    [
      'the same pallet on the 2025 scale',
      [piece('48', '40', '48', '500')],
      IN_LBS,
      NMFC_2025_SCALE,
      {
        totalsText: '1 piece · 500.0 lbs · 53.333 ft³',
        hint: 'Class 92.5 needs 10.00 lb/ft³: add 34 lbs, or cut 3.4 ft³.',
        warnings: [],
        lines: null,
      },
    ],
    [
      'quantities count in the totals and on the floor',
      [piece('48', '40', '48', '500', '26')],
      IN_LBS,
      CLASSIC_SCALE,
      {
        totalsText: '26 pieces · 13000.0 lbs · 1386.667 ft³',
        hint: 'Class 92.5 needs 10.50 lb/ft³: add 1560 lbs, or cut 148.6 ft³.',
        warnings: ['About 52 linear feet of trailer: carriers may rate this by linear foot or cubic capacity.'],
        lines: null,
      },
    ],
    [
      'lines of different classes',
      [piece('48', '40', '48', '1000'), piece('48', '40', '48', '400')],
      IN_LBS,
      CLASSIC_SCALE,
      {
        totalsText: '2 pieces · 1400.0 lbs · 106.667 ft³',
        hint: 'Class 77.5 needs 13.50 lb/ft³: add 40 lbs, or cut 3.0 ft³.',
        warnings: [],
        lines: 'Lines rate from class 70 to 125: carriers may rate each line by its own class.',
      },
    ],
    [
      'a restored entry whose pieces give no density',
      [piece('48', '', '48', '500')],
      IN_LBS,
      CLASSIC_SCALE,
      { totalsText: null, hint: null, warnings: [], lines: null },
    ],
  ];
  for (const [name, pieces, units, scale, notes] of cases) {
    await t.test(name, () => assert.deepEqual(resultNotes(pieces, units, scale), notes));
  }
});
