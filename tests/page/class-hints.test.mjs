import { test } from 'node:test';
import assert from 'node:assert/strict';
import { classHint, nextCheaperRow } from '../../page/src/core/classes/class-hints.js';
import { CLASSIC_SCALE, NMFC_2025_SCALE } from '../../page/src/core/classes/density-scales.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const IN_KG = { dim: 'in', wt: 'kg' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const CM_LBS = { dim: 'cm', wt: 'lbs' };
const C = CLASSIC_SCALE;
const N = NMFC_2025_SCALE;

// pounds, cubic feet, units, scale -> the line under the class
const nextClassCases = [
  [
    '96 × 75 × 48 in at 2788.8 lbs (13.944)',
    2788.8,
    200,
    IN_LBS,
    C,
    'Class 70 needs 15.00 lb/ft³: add 212 lbs, or cut 14.1 ft³.',
  ],
  [
    'the same on the 2025 scale: class 85 under the same boundary',
    2788.8,
    200,
    IN_LBS,
    N,
    'Class 70 needs 15.00 lb/ft³: add 212 lbs, or cut 14.1 ft³.',
  ],
  ['10.125 on the classic scale', 81, 8, IN_LBS, C, 'Class 92.5 needs 10.50 lb/ft³: add 3 lbs, or cut 0.3 ft³.'],
  ['10.125 on the 2025 scale', 81, 8, IN_LBS, N, 'Class 85 needs 12.00 lb/ft³: add 15 lbs, or cut 1.3 ft³.'],
  ['weight to add in kilograms', 81, 8, IN_KG, C, 'Class 92.5 needs 10.50 lb/ft³: add 2 kg, or cut 0.3 ft³.'],
  ['volume to cut in cubic metres', 81, 8, CM_LBS, C, 'Class 92.5 needs 10.50 lb/ft³: add 3 lbs, or cut 0.01 m³.'],
  [
    '121.92 × 101.6 × 121.92 cm at 226.8 kg',
    226.8 * 2.20462,
    53.333333333333336,
    CM_KG,
    C,
    'Class 92.5 needs 10.50 lb/ft³: add 28 kg, or cut 0.17 m³.',
  ],
  [
    'exact amounts are not rounded up a step',
    2790,
    200,
    IN_LBS,
    C,
    'Class 70 needs 15.00 lb/ft³: add 210 lbs, or cut 14.0 ft³.',
  ],
  // 15 × 1.4000000000000001 is 21.000000000000004: one pound, not two.
  [
    'noise over a whole figure',
    20,
    1.4000000000000001,
    IN_LBS,
    C,
    'Class 70 needs 15.00 lb/ft³: add 1 lb, or cut 0.1 ft³.',
  ],
  [
    'a hair to go still asks for one step',
    29.39,
    1,
    IN_LBS,
    C,
    'Class 60 needs 30.00 lb/ft³: add 1 lb, or cut 0.1 ft³.',
  ],
  [
    'amounts of 1,000 and more grouped',
    20000,
    25000,
    IN_LBS,
    C,
    'Class 400 needs 1.00 lb/ft³: add 5,000 lbs, or cut 5,000.0 ft³.',
  ],
  ['one kilogram to add', 29.39, 1, IN_KG, C, 'Class 60 needs 30.00 lb/ft³: add 1 kg, or cut 0.1 ft³.'],
  ['on a boundary: the next one up', 30, 1, IN_LBS, C, 'Class 55 needs 35.00 lb/ft³: add 5 lbs, or cut 0.2 ft³.'],
  ['the classic fallback class 500', 0.5, 1, IN_LBS, C, 'Class 400 needs 1.00 lb/ft³: add 1 lb, or cut 0.5 ft³.'],
  ['the 2025 lowest class 400', 0.5, 1, IN_LBS, N, 'Class 300 needs 1.00 lb/ft³: add 1 lb, or cut 0.5 ft³.'],
  ['class 50 has no cheaper class', 60, 1, IN_LBS, C, 'Class 50 is the cheapest density class.'],
  ['exactly 50 on the 2025 scale', 50, 1, IN_LBS, N, 'Class 50 is the cheapest density class.'],
];

test('next cheaper class: density it needs, weight to add, volume to cut', async (t) => {
  for (const [name, pounds, cubicFeet, units, scale, expected] of nextClassCases) {
    await t.test(name, () => assert.equal(classHint({ pounds, cubicFeet }, units, scale), expected));
  }
});

test('the amounts reach the next class', () => {
  const pounds = 2788.8;
  const cubicFeet = 200;
  assert.ok((pounds + 212) / cubicFeet >= 15);
  assert.ok(pounds / (cubicFeet - 14.1) >= 15);
  assert.ok(pounds / (cubicFeet - 14.0) < 15); // one step less would not
});

// Within 2 % under the boundary of the next cheaper class the line says to
// measure again instead.
const boundaryCases = [
  ['0.01 % under', 29.996, 1, 'Density 29.996 lb/ft³ is 0.01 % under class 60: measure again before you ship.'],
  ['exactly 2 % under', 29.4, 1, 'Density 29.400 lb/ft³ is 2.00 % under class 60: measure again before you ship.'],
  // 7 × 3 × 48 in at 17.5 lbs: shown as 30.00 with class 65.
  [
    'a float hair under 30',
    17.5,
    1008 / 1728,
    'Density 29.999 lb/ft³ is less than 0.01 % under class 60: measure again before you ship.',
  ],
  [
    'rounds to the boundary at three decimals',
    29.9996,
    1,
    'Density 29.999 lb/ft³ is less than 0.01 % under class 60: measure again before you ship.',
  ],
  [
    'under 13.5 on the classic scale',
    13.4,
    1,
    'Density 13.400 lb/ft³ is 0.74 % under class 77.5: measure again before you ship.',
  ],
];

test('2 % under the next boundary: measure again', async (t) => {
  for (const [name, pounds, cubicFeet, expected] of boundaryCases) {
    await t.test(name, () => assert.equal(classHint({ pounds, cubicFeet }, IN_LBS, C), expected));
  }
  // 13.4 is more than 2 % under the 2025 scale's 15.
  assert.match(classHint({ pounds: 13.4, cubicFeet: 1 }, IN_LBS, N), /^Class 70 needs 15.00/);
});

test('no hint without a density', () => {
  const cases = [
    [NaN, 1],
    [1, 0],
    [0, 1],
    [Infinity, 1],
  ];
  for (const [pounds, cubicFeet] of cases)
    assert.equal(classHint({ pounds, cubicFeet }, IN_LBS, C), null, `${pounds}/${cubicFeet}`);
});

test('next cheaper row', () => {
  const cases = [
    [C, 13.944, 70],
    [C, 50, null],
    [C, 0, 400],
    [C, NaN, null],
    [N, 9.99, 92.5],
    [N, 0, 300],
  ];
  for (const [scale, density, cls] of cases)
    assert.equal(nextCheaperRow(density, scale)?.class ?? null, cls, `${scale.id} ${density}`);
});
