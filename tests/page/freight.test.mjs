import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  classForDensity,
  densityRanges,
  evaluateShipment,
  gaugePercent,
  INVALID_PIECES_MESSAGE,
  OUT_OF_RANGE_MESSAGE,
  pastLimitMessage,
} from '../../page/src/core/classes/freight.js';
import { fixed, shortest } from '../../page/src/core/measure/numbers.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const piece = (L, W, H, Weight) => ({ L, W, H, Weight });

// Every worked example: pieces and units -> shown density, class, marker.
const workedExamples = [
  ['threshold missed by a hair', [piece('7', '3', '48', '17.5')], IN_LBS, '30.00', '65', 60],
  ['exact threshold 10.5', [piece('48', '40', '48', '560')], IN_LBS, '10.50', '92.5', 21],
  ['density equal to a min', [piece('12', '12', '12', '50')], IN_LBS, '50.00', '50', 100],
  ['one pound per cubic foot', [piece('12', '12', '12', '1')], IN_LBS, '1.00', '400', 2],
  ['half a pound per cubic foot', [piece('12', '12', '12', '0.5')], IN_LBS, '0.50', '500', 1],
  ['halfway 10.125', [piece('24', '24', '24', '81')], IN_LBS, '10.13', '100', 20.25],
  [
    'two pieces from the totals',
    [piece('12', '12', '12', '60'), piece('24', '24', '24', '8')],
    IN_LBS,
    '7.56',
    '125',
    (68 / 9 / 50) * 100,
  ],
  ['48 x 40 x 48 at 500 lbs', [piece('48', '40', '48', '500')], IN_LBS, '9.38', '100', null],
  ['the same in cm and kg', [piece(121.92, 101.6, 121.92, 226.8)], CM_KG, '9.38', '100', null],
  ['typed cm and kg texts', [piece('121.92', '101.6', '121.92', '226.8')], CM_KG, '9.38', '100', null],
  ['leading blanks and trailing text', [piece(' 12', '12in', '12', '50 lbs')], IN_LBS, '50.00', '50', 100],
];

test('worked examples: density text, class and gauge', async (t) => {
  for (const [name, pieces, units, densityText, classText, marker] of workedExamples) {
    await t.test(name, () => {
      const outcome = evaluateShipment(pieces, units);
      assert.equal(outcome.ok, true);
      assert.equal(fixed(outcome.density, 2), densityText);
      assert.equal(shortest(outcome.cls), classText);
      if (marker !== null) assert.equal(gaugePercent(outcome.density), marker);
    });
  }
});

test('the lookup compares the unrounded density', () => {
  const { density } = evaluateShipment([piece('7', '3', '48', '17.5')], IN_LBS);
  assert.equal(density, 29.999999999999996);
  assert.equal(evaluateShipment([piece('48', '40', '48', '560')], IN_LBS).density, 10.5);
});

test('class for density: each row from its min up to the next', () => {
  for (const [i, row] of densityRanges.entries()) {
    assert.equal(classForDensity(row.min), row.class);
    if (i > 0) assert.equal(classForDensity(densityRanges[i - 1].min - 1e-9), row.class);
  }
  assert.equal(classForDensity(0), 500);
  assert.equal(classForDensity(1e6), 50);
  assert.equal(classForDensity(NaN), 500);
  assert.deepEqual(
    densityRanges.map((r) => r.class),
    [50, 55, 60, 65, 70, 77.5, 85, 92.5, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500],
  );
});

test('gauge position', () => {
  const cases = [
    [0, 0],
    [12.5, 25],
    [50, 100],
    [75, 100],
    [-3, 0],
  ];
  for (const [density, percent] of cases) assert.equal(gaugePercent(density), percent);
  assert.ok(Number.isNaN(gaugePercent(NaN)));
});

test('invalid pieces: every failing input of every invalid piece is marked', async (t) => {
  const cases = [
    ['zeros and empty', [piece('0', '12', '', '0')], [{ index: 0, fields: ['L', 'H', 'Weight'] }]],
    ['the empty piece', [piece('', '', '', '')], [{ index: 0, fields: ['L', 'W', 'H', 'Weight'] }]],
    [
      'one invalid among valid',
      [piece('12', '12', '12', '50'), piece('12', '-1', 'abc', '5'), piece('24', '24', '24', '81')],
      [{ index: 1, fields: ['W', 'H'] }],
    ],
    [
      'two invalid pieces',
      [piece('x', '1', '1', '1'), piece('1', '1', '1', '1'), piece('1', '1', '1', NaN)],
      [
        { index: 0, fields: ['L'] },
        { index: 2, fields: ['Weight'] },
      ],
    ],
  ];
  for (const [name, pieces, marks] of cases) {
    await t.test(name, () => {
      assert.deepEqual(evaluateShipment(pieces, IN_LBS), { ok: false, message: INVALID_PIECES_MESSAGE, marks });
    });
  }
});

test('values beyond the range of doubles are refused, not shown as Infinity, NaN or class 500', async (t) => {
  const cases = [
    ['volume underflows to 0', [piece('1e-200', '1e-200', '1', '5')], [{ index: 0, fields: ['L', 'W', 'H'] }]],
    [
      'density overflows, each piece in range',
      [piece('1e-160', '1e-160', '1', '50000')],
      [{ index: 0, fields: ['L', 'W', 'H', 'Weight'] }],
    ],
    ['density underflows to 0', [piece('12', '12', '24', '5e-324')], [{ index: 0, fields: ['L', 'W', 'H', 'Weight'] }]],
  ];
  for (const [name, pieces, marks, units = IN_LBS] of cases) {
    await t.test(name, () => {
      assert.deepEqual(evaluateShipment(pieces, units), { ok: false, message: OUT_OF_RANGE_MESSAGE, marks });
    });
  }
});

test('values past what any LTL piece can be are refused; the limits themselves are taken', async (t) => {
  const IN_KG = { dim: 'in', wt: 'kg' };
  const CM_LBS = { dim: 'cm', wt: 'lbs' };
  const refused = [
    ['a weight of 20 digits', [piece('12', '12', '12', '12345678901234567890')], IN_LBS, [['Weight']]],
    ['a length of 1e308', [piece('1e308', '12', '12', '12')], IN_LBS, [['L']]],
    ['a hair over 1,000 in', [piece('48', '1000.01', '48', '500')], IN_LBS, [['W']]],
    ['over 2,540 cm', [piece('2540.1', '100', '2541', '500')], CM_KG, [['L', 'H']]],
    ['over 50,000 lbs', [piece('48', '40', '48', '50000.5')], CM_LBS, [['Weight']]],
    ['over 22,680 kg', [piece('48', '40', '48', '22681')], IN_KG, [['Weight']]],
    [
      'only the piece past the limit is marked',
      [piece('48', '40', '48', '500'), piece('1e200', '1e200', '1', '1e300')],
      IN_LBS,
      [null, ['L', 'W', 'Weight']],
    ],
  ];
  for (const [name, pieces, units, fields] of refused) {
    await t.test(name, () => {
      const marks = fields.flatMap((f, index) => (f ? [{ index, fields: f }] : []));
      assert.deepEqual(evaluateShipment(pieces, units), { ok: false, message: pastLimitMessage(units), marks });
    });
  }
  const taken = [
    ['1,000 in and 50,000 lbs', piece('1000', '96', '102', '50000'), IN_LBS],
    ['2,540 cm and 22,680 kg', piece('2540', '240', '250', '22680'), CM_KG],
    ['22,680 kg is a little over 50,000 lbs', piece('48', '40', '48', '22680'), IN_KG],
  ];
  for (const [name, one, units] of taken) {
    await t.test(`taken: ${name}`, () => assert.equal(evaluateShipment([one], units).ok, true));
  }
  await t.test('the message states the limits, the chosen units first', () => {
    assert.equal(
      pastLimitMessage(IN_LBS),
      'No LTL piece is that large: a side is at most 1,000 in (2,540 cm) and a piece weighs at most ' +
        '50,000 lbs (22,680 kg). Check the marked fields.',
    );
    assert.match(pastLimitMessage(CM_KG), /at most 2,540 cm \(1,000 in\) .* at most 22,680 kg \(50,000 lbs\)/);
  });
});

// Boxes of exactly 8 lb/ft³ in inches, typed in centimetres: the converted
// volume lands a rounding step either side of the exact one depending on the
// order of the products, and the class follows. Each dimension is multiplied
// by the factor right after it, left to right.
test('the volume multiplies in one order: on a class boundary another order shows another class', async (t) => {
  const CM_LBS = { dim: 'cm', wt: 'lbs' };
  const cases = [
    // (l·f)·(w·f)·(h·f) gives exactly 8 and class 110
    ['9 x 6 x 6 in at 1.5 lbs', piece('22.86', '15.24', '15.24', '1.5'), 7.999999999999999, 125],
    // (l·w·h)·f·f·f gives 7.999999999999998 and class 125
    ['6 in cube at 1 lb', piece('15.24', '15.24', '15.24', '1'), 8, 110],
  ];
  for (const [name, box, density, cls] of cases) {
    await t.test(name, () => {
      const { ok, density: shown, cls: shownClass } = evaluateShipment([box], CM_LBS);
      assert.deepEqual({ ok, density: shown, cls: shownClass }, { ok: true, density, cls });
    });
  }
});
