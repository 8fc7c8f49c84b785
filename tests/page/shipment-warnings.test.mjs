import { test } from 'node:test';
import assert from 'node:assert/strict';
import { linearFeet } from '../../page/src/core/carrier/linear-feet.js';
import { shipmentWarnings } from '../../page/src/core/carrier/shipment-warnings.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const piece = (L, W, H, Weight, Qty) => (Qty === undefined ? { L, W, H, Weight } : { L, W, H, Weight, Qty });
const pallets = (Qty) => piece('48', '40', '48', '500', Qty);
const USUAL = 9;

const FEE = ': carriers may charge an overlength fee.';
const FLOOR = ': carriers may rate this by linear foot or cubic capacity.';

test('linear feet: upright, shorter side across a 96 in floor, first row with room', async (t) => {
  const cases = [
    ['26 pallets two abreast', [pallets('26')], IN_LBS, 52],
    ['6 pallets', [pallets('6')], IN_LBS, 12],
    ['5 pallets: the last row half full', [pallets('5')], IN_LBS, 12],
    ['typed 40 × 48 is turned the same way', [piece('40', '48', '48', '500', '2')], IN_LBS, 4],
    ['two 48 in squares fill the width exactly', [piece('48', '48', '10', '1', '2')], IN_LBS, 4],
    ['two 121.92 cm squares fill it too', [piece(121.92, 121.92, 10, 1, '2')], CM_KG, 4],
    // 96 − 32.2 − 32 is 31.799999999999997 in doubles.
    [
      'typed widths that add up to 96 in',
      [piece('40', '32.2', '1', '1'), piece('39', '32', '1', '1'), piece('38', '31.8', '1', '1')],
      IN_LBS,
      40 / 12,
    ],
    [
      'an open row takes several units of a later row',
      [piece('50', '30', '1', '1'), piece('20', '10', '1', '1', '3')],
      IN_LBS,
      50 / 12,
    ],
    ['wider than the floor: a row of its own', [piece('110', '100', '10', '1'), pallets()], IN_LBS, 158 / 12],
    // 50 in deep rows of three 25s, then the 20s: one into the first row's
    // 21 in left, four abreast in a new 30 in row.
    [
      'longest first, then the first row with room',
      [piece('30', '20', '10', '1', '5'), piece('50', '25', '10', '1', '3')],
      IN_LBS,
      80 / 12,
    ],
    // The 40 in unit goes back into the first row (46 in left), the 30 in one
    // into the second (36 in left); only the 46 in one opens a row. Filling
    // only the newest row would take 330 in.
    [
      'earlier rows stay open',
      [
        piece('100', '50', '1', '1'),
        piece('90', '60', '1', '1'),
        piece('80', '40', '1', '1'),
        piece('70', '46', '1', '1'),
        piece('60', '30', '1', '1'),
      ],
      IN_LBS,
      260 / 12,
    ],
    [
      'rows keep list order among equal lengths',
      [piece('60', '50', '1', '1'), piece('60', '46', '1', '1'), piece('60', '46', '1', '1')],
      IN_LBS,
      120 / 12,
    ],
    ['not stacked: height does not matter', [piece('48', '40', '200', '500', '6')], IN_LBS, 12],
  ];
  for (const [name, pieces, units, feet] of cases) {
    await t.test(name, () => assert.equal(linearFeet(pieces, units), feet));
  }
});

test('a row of Qty n takes the floor of n typed rows', () => {
  const mixed = [
    piece('30', '20', '10', '1', '7'),
    piece('50', '25', '10', '1', '5'),
    piece('70', '33', '10', '1', '4'),
  ];
  const typed = mixed.flatMap((p) => Array.from({ length: Number(p.Qty) }, () => piece(p.L, p.W, p.H, p.Weight)));
  assert.equal(linearFeet(mixed, IN_LBS), linearFeet(typed, IN_LBS));
});

test('overlength: any dimension over 96 in', async (t) => {
  const cases = [
    ['one piece long', [pallets(), piece('110', '40', '48', '500')], IN_LBS, `Line 2 is 110 in long${FEE}`],
    ['wide', [piece('40', '97', '48', '500')], IN_LBS, `Line 1 is 97 in wide${FEE}`],
    ['tall', [piece('40', '40', '96.5', '500')], IN_LBS, `Line 1 is 96.5 in tall${FEE}`],
    [
      'two dimensions of one piece',
      [piece('110', '40', '100', '500')],
      IN_LBS,
      `Line 1 is 110 in long and 100 in tall${FEE}`,
    ],
    [
      'three dimensions',
      [piece('98', '99', '100', '1')],
      IN_LBS,
      `Line 1 is 98 in long, 99 in wide and 100 in tall${FEE}`,
    ],
    ['centimetres as typed', [piece('243.85', '100', '100', '200')], CM_KG, `Line 1 is 243.85 cm long${FEE}`],
    [
      'two pieces',
      [piece('100', '1', '1', '1'), pallets(), piece('1', '1', '97', '1')],
      IN_LBS,
      `Lines 1 and 3 are over 96 in${FEE}`,
    ],
    [
      'three pieces',
      Array.from({ length: 3 }, () => piece('100', '1', '1', '1')),
      IN_LBS,
      `Lines 1, 2 and 3 are over 96 in${FEE}`,
    ],
    [
      'five pieces in centimetres',
      Array.from({ length: 5 }, () => piece('250', '1', '1', '1')),
      CM_KG,
      `Lines 1, 2, 3 and 2 more are over 243.84 cm${FEE}`,
    ],
  ];
  for (const [name, pieces, units, warning] of cases) {
    await t.test(name, () => assert.deepEqual(shipmentWarnings(pieces, units, USUAL), [warning]));
  }
});

test('no warning at or under the limits', async (t) => {
  const cases = [
    ['exactly 96 in', [piece('96', '96', '96', '1')], IN_LBS, USUAL],
    ['exactly 243.84 cm', [piece('243.84', '10', '10', '1')], CM_KG, USUAL],
    ['a floor of 9.9 ft', [piece('59.4', '50', '10', '1', '2')], IN_LBS, USUAL],
    ['density 1', [pallets()], IN_LBS, 1],
    ['density 100', [pallets()], IN_LBS, 100],
  ];
  for (const [name, pieces, units, density] of cases) {
    await t.test(name, () => assert.deepEqual(shipmentWarnings(pieces, units, density), []));
  }
});

test('floor of 10 linear feet or more', async (t) => {
  const cases = [
    ['exactly 10 ft', [piece('60', '50', '10', '1', '2')], 'About 10 linear feet of trailer (line 1)'],
    ['5 pallets', [pallets('5')], 'About 12 linear feet of trailer (line 1)'],
    ['26 pallets', [pallets('26')], 'About 52 linear feet of trailer (line 1)'],
    ['10.5 ft rounds up', [piece('63', '50', '10', '1', '2')], 'About 11 linear feet of trailer (line 1)'],
    // Nothing is stacked: every line takes floor and is named.
    [
      'six lines of one pallet',
      Array.from({ length: 6 }, () => pallets()),
      'About 12 linear feet of trailer (lines 1–6)',
    ],
    [
      'lines of several units',
      [pallets('4'), piece('40', '30', '20', '100'), pallets('2')],
      'About 15 linear feet of trailer (lines 1–3)',
    ],
  ];
  for (const [name, pieces, about] of cases) {
    await t.test(name, () => assert.deepEqual(shipmentWarnings(pieces, IN_LBS, USUAL), [`${about}${FLOOR}`]));
  }
});

test('unusual density, and the order of several warnings', () => {
  const unusual = 'Unusual density: check the units.';
  for (const density of [0.99, 0.01, 100.01, 4000]) {
    assert.deepEqual(shipmentWarnings([pallets()], IN_LBS, density), [unusual], String(density));
  }
  // Six 48 × 40 × 48 pallets typed in centimetres under "in": each is wider
  // than the floor and takes a row of its own.
  assert.deepEqual(shipmentWarnings([piece('121.92', '101.6', '121.92', '500', '6')], IN_LBS, 0.56), [
    unusual,
    `Line 1 is 121.92 in long, 101.6 in wide and 121.92 in tall${FEE}`,
    `About 61 linear feet of trailer (line 1)${FLOOR}`,
  ]);
});
