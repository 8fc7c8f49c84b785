import { test } from 'node:test';
import assert from 'node:assert/strict';
import { carrierSettings, dockRoundingMode } from '../../page/src/core/carrier/carrier-practice.js';
import { CLASSIC_SCALE, NMFC_2025_SCALE } from '../../page/src/core/classes/density-scales.js';
import { roundUp, roundedClassLine, roundingStep, unstackableLine } from '../../page/src/core/carrier/dock-measure.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const piece = (L, W, H, Weight, more = {}) => ({ L, W, H, Weight, ...more });
const INCH = dockRoundingMode('inch');
const HALF = dockRoundingMode('half-inch');
const OFF = dockRoundingMode('off');

test('a side is rounded up to the step, a side already on one stays', async (t) => {
  const cases = [
    ['whole inch, already whole', 48, 1, 48],
    ['whole inch, 0.01 over', 48.01, 1, 49],
    ['whole inch, a hair under', 47.99, 1, 48],
    ['half inch, already whole', 48, 0.5, 48],
    ['half inch, already a half', 47.5, 0.5, 47.5],
    ['half inch, 0.01 over a half', 47.51, 0.5, 48],
    ['half inch, 0.01 over a whole', 47.01, 0.5, 47.5],
    ['centimetres a unit switch left', 121.92, 1, 122],
    ['a piece under one step', 0.01, 1, 1],
  ];
  for (const [name, value, step, expected] of cases) {
    await t.test(name, () => assert.equal(roundUp(value, step), expected));
  }
});

test('the rounding step in the pieces unit: centimetres go to the whole centimetre in either inch mode', async (t) => {
  const cases = [
    ['whole inch', INCH, IN_LBS, { size: 1, words: 'the next inch' }],
    ['half inch', HALF, IN_LBS, { size: 0.5, words: 'the next half inch' }],
    ['whole inch, metric', INCH, CM_KG, { size: 1, words: 'the next centimetre' }],
    ['half inch, metric', HALF, CM_KG, { size: 1, words: 'the next centimetre' }],
    ['off', OFF, IN_LBS, null],
    ['off, metric', OFF, CM_KG, null],
  ];
  for (const [name, mode, units, expected] of cases) {
    await t.test(name, () => assert.deepEqual(roundingStep(mode, units), expected));
  }
});

const rounded = (cls, density) => (words) =>
  `Rounded up to ${words}, as a dock dimensioner records it: class ${cls} (${density} lb/ft³).`;

test('the rounded class line: only when rounding up changes the class', async (t) => {
  const cases = [
    // 47.2 in gives 9.06 lb/ft³, class 100; 48 in gives 8.91, class 110.
    [
      '0.8 in short of the inch',
      [piece('47.2', '40', '48', '475')],
      IN_LBS,
      INCH,
      rounded(110, '8.91')('the next inch'),
    ],
    // 47.5 in keeps 9.02 lb/ft³: the half inch is kinder than the inch.
    ['the half inch stays in class', [piece('47.2', '40', '48', '476')], IN_LBS, HALF, null],
    ['the inch does not', [piece('47.2', '40', '48', '476')], IN_LBS, INCH, rounded(110, '8.92')('the next inch')],
    [
      '0.4 in over the half inch',
      [piece('47.1', '40', '48', '472')],
      IN_LBS,
      HALF,
      rounded(110, '8.94')('the next half inch'),
    ],
    ['values already whole', [piece('48', '40', '48', '481')], IN_LBS, INCH, null],
    ['0.01 over the inch', [piece('48.01', '40', '48', '481')], IN_LBS, INCH, rounded(110, '8.83')('the next inch')],
    ['rounding off', [piece('48.01', '40', '48', '481')], IN_LBS, OFF, null],
    // 48 × 40 × 48 in as a unit switch leaves it goes to 122 × 102 × 122 cm,
    // then to inches: 480.6 lbs drops from 9.01 to 8.96 lb/ft³.
    [
      'centimetres: the next whole centimetre, then converted',
      [piece(121.92, 101.6, 121.92, '218')],
      CM_KG,
      INCH,
      rounded(110, '8.96')('the next centimetre'),
    ],
    [
      'centimetres in the half-inch mode',
      [piece(121.92, 101.6, 121.92, '218')],
      CM_KG,
      HALF,
      rounded(110, '8.96')('the next centimetre'),
    ],
    ['whole centimetres stay', [piece('122', '102', '122', '218')], CM_KG, INCH, null],
    [
      'quantities count',
      [piece('48', '40', '48', '481', { Qty: '3' }), piece('10.2', '10', '10', '1')],
      IN_LBS,
      INCH,
      null,
    ],
  ];
  for (const [name, pieces, units, mode, expected] of cases) {
    await t.test(name, () => assert.equal(roundedClassLine(pieces, units, CLASSIC_SCALE, mode), expected));
  }
  await t.test('the class is named on the scale of the result', () => {
    // 9.06 and 8.91 lb/ft³ are both class 100 on the 2025 scale.
    assert.equal(roundedClassLine([piece('47.2', '40', '48', '475')], IN_LBS, NMFC_2025_SCALE, INCH), null);
  });
});

const unstackable = { Stack: false };
const settings = (ratedInches, rounding = OFF) => ({ rounding, ratedInches });

test('unstackable pieces are rated at the set height, each unit of a line', async (t) => {
  const three = [piece('48', '40', '48', '500', { Qty: '3', ...unstackable })];
  const mixed = [piece('48', '40', '48', '800'), piece('48', '40', '40', '300', { Qty: '2', ...unstackable })];
  const bills = (pieces, height, cls, density) =>
    `${pieces} can't be stacked: rated at ${height} tall, the shipment bills class ${cls} (${density} lb/ft³).`;
  const cases = [
    // 3 × 66.667 ft³ for 1500 lbs.
    ['Qty 3 at 60 in', three, IN_LBS, settings(60), bills('Line 1', '60 in', 125, '7.50')],
    ['Qty 3 at 96 in', three, IN_LBS, settings(96), bills('Line 1', '96 in', 200, '4.69')],
    ['Qty 3 at 120 in', three, IN_LBS, settings(120), bills('Line 1', '120 in', 250, '3.75')],
    ['beside a stackable line, at 60 in', mixed, IN_LBS, settings(60), bills('Line 2', '60 in', 125, '7.50')],
    ['beside a stackable line, at 96 in', mixed, IN_LBS, settings(96), bills('Line 2', '96 in', 175, '5.25')],
    ['beside a stackable line, at 120 in', mixed, IN_LBS, settings(120), bills('Line 2', '120 in', 200, '4.38')],
    [
      'several lines named together',
      [
        piece('48', '40', '48', '500', unstackable),
        piece('48', '40', '48', '500'),
        piece('48', '40', '48', '500', unstackable),
      ],
      IN_LBS,
      settings(96),
      bills('Lines 1 and 3', '96 in', 175, '5.63'),
    ],
    ['a taller piece keeps its height', [piece('48', '40', '100', '500', unstackable)], IN_LBS, settings(96), null],
    [
      'only the pieces raised are named',
      [piece('48', '40', '100', '500', unstackable), piece('48', '40', '48', '500', unstackable)],
      IN_LBS,
      settings(96),
      bills('Line 2', '96 in', 200, '4.59'),
    ],
    [
      'stackable pieces are not rated',
      [piece('48', '40', '48', '500'), piece('48', '40', '48', '500', { Stack: true })],
      IN_LBS,
      settings(96),
      null,
    ],
    // Rounded up by the dock first: 95.5 in is measured as 96 and is not raised.
    [
      'measured as the dock measures',
      [piece('48', '40', '95.5', '500', unstackable)],
      IN_LBS,
      settings(96, INCH),
      null,
    ],
    [
      'unrounded, 95.5 in is raised',
      [piece('48', '40', '95.5', '500', unstackable)],
      IN_LBS,
      settings(96),
      bills('Line 1', '96 in', 200, '4.69'),
    ],
    // 48 × 40 in rounded to 122 × 102 cm under 243.84 cm.
    [
      'centimetres',
      [piece(121.92, 101.6, 121.92, '226.8', unstackable)],
      CM_KG,
      settings(96, INCH),
      bills('Line 1', '243.84 cm', 200, '4.67'),
    ],
  ];
  for (const [name, pieces, units, set, expected] of cases) {
    await t.test(name, () => assert.equal(unstackableLine(pieces, units, CLASSIC_SCALE, set), expected));
  }
});

test('the carrier settings of a saved record, unknown values as the defaults', async (t) => {
  const cases = [
    ['nothing saved', {}, 'inch', 96],
    ['half inch at 110 in', { dockRounding: 'half-inch', unstackableHeight: 110 }, 'half-inch', 110],
    ['off at the lowest height', { dockRounding: 'off', unstackableHeight: 60 }, 'off', 60],
    ['an unknown mode, a height out of range', { dockRounding: 'mm', unstackableHeight: 121 }, 'inch', 96],
    ['a height as text', { unstackableHeight: '100' }, 'inch', 96],
  ];
  for (const [name, state, mode, height] of cases) {
    await t.test(name, () => {
      const { rounding, ratedInches } = carrierSettings(state);
      assert.equal(rounding.id, mode);
      assert.equal(ratedInches, height);
    });
  }
});
