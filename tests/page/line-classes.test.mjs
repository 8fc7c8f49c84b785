import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lineClassText, lineRangeText } from '../../page/src/core/classes/line-classes.js';
import { CLASSIC_SCALE, NMFC_2025_SCALE } from '../../page/src/core/classes/density-scales.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const piece = (L, W, H, Weight, Qty) => ({ L, W, H, Weight, ...(Qty === undefined ? {} : { Qty }) });

test("each line's density and class, its quantity counted", () => {
  const cases = [
    ['a pallet', piece('48', '40', '48', '500'), IN_LBS, CLASSIC_SCALE, '9.38 lb/ft³ · class 100'],
    [
      '26 of them, same density',
      piece('48', '40', '48', '500', '26'),
      IN_LBS,
      CLASSIC_SCALE,
      '9.38 lb/ft³ · class 100',
    ],
    [
      'in centimetres and kilograms',
      piece('100', '100', '100', '100'),
      { dim: 'cm', wt: 'kg' },
      CLASSIC_SCALE,
      '6.24 lb/ft³ · class 150',
    ],
    ['on the 2025 scale', piece('48', '40', '48', '500'), IN_LBS, NMFC_2025_SCALE, '9.38 lb/ft³ · class 100'],
    ['a value missing', piece('48', '', '48', '500'), IN_LBS, CLASSIC_SCALE, ''],
    ['a quantity unreadable', piece('48', '40', '48', '500', '1.5'), IN_LBS, CLASSIC_SCALE, ''],
    ['values too large to give a density', piece('1e300', '1e300', '1e300', '1'), IN_LBS, CLASSIC_SCALE, ''],
  ];
  for (const [name, line, units, scale, text] of cases) assert.equal(lineClassText(line, units, scale), text, name);
});

test('the card names the range only when the lines rate apart', () => {
  const dense = piece('48', '40', '48', '1000'); // 18.75: class 70
  const light = piece('48', '40', '48', '400'); // 7.5: class 125
  const middle = piece('48', '40', '48', '500'); // 9.38: class 100
  const cases = [
    ['one line', [dense], null],
    ['lines of one class', [middle, { ...middle, Qty: '3' }], null],
    [
      'three classes',
      [middle, dense, light],
      'Lines rate from class 70 to 125: carriers may rate each line by its own class.',
    ],
    ['an unreadable line takes no part', [dense, piece('', '', '', '')], null],
  ];
  for (const [name, pieces, text] of cases) assert.equal(lineRangeText(pieces, IN_LBS, CLASSIC_SCALE), text, name);
});
