import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  CLASSIC_SCALE,
  NMFC_2025_SCALE,
  classForDensity,
  gaugePercent,
  highestClass,
  lowestClass,
  referenceRows,
  scaleById,
} from '../../page/src/core/classes/density-scales.js';
import { evaluateShipment } from '../../page/src/core/classes/freight.js';

const piece = (L, W, H, Weight) => ({ L, W, H, Weight });
const IN_LBS = { dim: 'in', wt: 'lbs' };

// Each boundary of the 13-step scale: the density on it and the largest
// double below it.
const nmfc2025Boundaries = [
  [50, 50, 55],
  [35, 55, 60],
  [30, 60, 65],
  [22.5, 65, 70],
  [15, 70, 85],
  [12, 85, 92.5],
  [10, 92.5, 100],
  [8, 100, 125],
  [6, 125, 175],
  [4, 175, 250],
  [2, 250, 300],
  [1, 300, 400],
];

test('NMFC 2025 scale: each boundary and just below it', async (t) => {
  for (const [boundary, onIt, below] of nmfc2025Boundaries) {
    await t.test(`${boundary} lb/ft³`, () => {
      assert.equal(classForDensity(boundary, NMFC_2025_SCALE), onIt);
      const justBelow = boundary - boundary * Number.EPSILON;
      assert.ok(justBelow < boundary);
      assert.equal(classForDensity(justBelow, NMFC_2025_SCALE), below);
    });
  }
});

test('NMFC 2025 scale: the ends', () => {
  const cases = [
    [1e6, 50],
    [Infinity, 50],
    [0.5, 400],
    [0, 400],
    [NaN, 400], // no step reached: the scale's lowest class
  ];
  for (const [density, cls] of cases) assert.equal(classForDensity(density, NMFC_2025_SCALE), cls, String(density));
});

test('the classic scale is the default and the fallback for unknown ids', () => {
  assert.equal(classForDensity(13.5), 77.5);
  assert.equal(classForDensity(NaN), 500);
  const cases = [
    [undefined, CLASSIC_SCALE],
    [null, CLASSIC_SCALE],
    ['', CLASSIC_SCALE],
    ['nmfc2024', CLASSIC_SCALE],
    ['classic', CLASSIC_SCALE],
    ['nmfc2025', NMFC_2025_SCALE],
  ];
  for (const [id, scale] of cases) assert.equal(scaleById(id), scale, String(id));
});

test('labels, ends and gauge of each scale', () => {
  const cases = [
    [CLASSIC_SCALE, 'Classic (18 classes)', 18, 500, 50],
    [NMFC_2025_SCALE, 'NMFC 2025 (13 steps)', 13, 400, 50],
  ];
  for (const [scale, label, rows, low, high] of cases) {
    assert.equal(scale.label, label);
    assert.equal(scale.rows.length, rows);
    assert.equal(lowestClass(scale), low);
    assert.equal(highestClass(scale), high);
    assert.equal(gaugePercent(12.5, scale), 25);
    assert.equal(gaugePercent(75, scale), 100);
  }
});

test('reference rows follow the scale', () => {
  const classic = referenceRows(CLASSIC_SCALE);
  assert.deepEqual(classic[0], { id: 'row-50', cells: ['Class 50', '50+ lbs/ft³', 'Heavy machinery'] });
  assert.deepEqual(classic[5], { id: 'row-77.5', cells: ['Class 77.5', '13.5+ lbs/ft³', 'Tires'] });
  assert.deepEqual(classic[17], { id: 'row-500', cells: ['Class 500', 'under 1 lbs/ft³', 'Gold dust'] });
  const nmfc2025 = referenceRows(NMFC_2025_SCALE);
  assert.deepEqual(
    nmfc2025.map((row) => row.cells.slice(0, 2).join(' ')),
    [
      'Class 50 50+ lbs/ft³',
      'Class 55 35+ lbs/ft³',
      'Class 60 30+ lbs/ft³',
      'Class 65 22.5+ lbs/ft³',
      'Class 70 15+ lbs/ft³',
      'Class 85 12+ lbs/ft³',
      'Class 92.5 10+ lbs/ft³',
      'Class 100 8+ lbs/ft³',
      'Class 125 6+ lbs/ft³',
      'Class 175 4+ lbs/ft³',
      'Class 250 2+ lbs/ft³',
      'Class 300 1+ lbs/ft³',
      'Class 400 under 1 lbs/ft³',
    ],
  );
  assert.deepEqual(nmfc2025[6], { id: 'row-92.5', cells: ['Class 92.5', '10+ lbs/ft³', 'Computers'] });
});

test('the same shipment on each scale', async (t) => {
  const cases = [
    ['10.125 lb/ft³', piece('24', '24', '24', '81'), 100, 92.5],
    ['exactly 10.5', piece('48', '40', '48', '560'), 92.5, 92.5],
    ['13.5: classic 77.5 is no 2025 step', piece('12', '12', '12', '13.5'), 77.5, 85],
    ['a hair under 30 on both', piece('7', '3', '48', '17.5'), 65, 65],
    ['half a pound per cubic foot', piece('12', '12', '12', '0.5'), 500, 400],
  ];
  for (const [name, shipmentPiece, classic, nmfc2025] of cases) {
    await t.test(name, () => {
      assert.equal(evaluateShipment([shipmentPiece], IN_LBS).cls, classic);
      assert.equal(evaluateShipment([shipmentPiece], IN_LBS, CLASSIC_SCALE).cls, classic);
      assert.equal(evaluateShipment([shipmentPiece], IN_LBS, NMFC_2025_SCALE).cls, nmfc2025);
    });
  }
});
