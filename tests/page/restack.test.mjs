import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CLASSIC_SCALE, NMFC_2025_SCALE } from '../../page/src/core/classes/density-scales.js';
import { nextCheaperRow } from '../../page/src/core/classes/class-hints.js';
import { evaluateShipment } from '../../page/src/core/classes/freight.js';
import { restackHint } from '../../page/src/core/carrier/restack.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const piece = (L, W, H, Weight, more = {}) => ({ L, W, H, Weight, ...more });
const pallet = piece('48', '40', '48', '500');

const classOf = (pieces, units, scale) => evaluateShipment(pieces, units, scale).cls;

// Reads the hint back and puts the piece at its new height.
function applied(pieces, hint) {
  const [, number, height] = /^or restack line (\d+) from \S+ \S+ to (\d+) \S+$/.exec(hint);
  return pieces.map((p, k) => (k === Number(number) - 1 ? { ...p, H: height } : p));
}

test('restacking one piece reaches the next cheaper class', async (t) => {
  const cases = [
    // 42 in gives 10.71 lb/ft³; 43 in would give 10.47.
    ['one pallet', [pallet], IN_LBS, CLASSIC_SCALE, 'or restack line 1 from 48 in to 42 in'],
    ['the 2025 scale', [pallet], IN_LBS, NMFC_2025_SCALE, 'or restack line 1 from 48 in to 45 in'],
    // A small footprint needs 27 in off, the pallet 7 in.
    [
      'the piece that needs the fewest inches',
      [piece('24', '20', '40', '100'), piece('48', '40', '60', '182')],
      IN_LBS,
      CLASSIC_SCALE,
      'or restack line 2 from 60 in to 53 in',
    ],
    // 42 in reaches exactly 10.50 lb/ft³, the boundary itself.
    [
      'a height that lands on the boundary',
      [piece('48', '40', '48', '490')],
      IN_LBS,
      CLASSIC_SCALE,
      'or restack line 1 from 48 in to 42 in',
    ],
    [
      'every unit of a line comes down',
      [piece('48', '40', '48', '500', { Qty: '6' })],
      IN_LBS,
      CLASSIC_SCALE,
      'or restack line 1 from 48 in to 42 in',
    ],
    [
      'a height between whole inches',
      [piece('48', '40', '47.5', '500')],
      IN_LBS,
      CLASSIC_SCALE,
      'or restack line 1 from 47.5 in to 42 in',
    ],
    [
      'whole centimetres in metric',
      [piece(121.92, 101.6, 121.92, '226.8')],
      CM_KG,
      CLASSIC_SCALE,
      'or restack line 1 from 121.92 cm to 108 cm',
    ],
    [
      'an unstackable piece is rated by height, not restacked',
      [piece('48', '40', '60', '182', { Stack: false }), piece('24', '20', '40', '100')],
      IN_LBS,
      CLASSIC_SCALE,
      'or restack line 2 from 40 in to 13 in',
    ],
  ];
  for (const [name, pieces, units, scale, expected] of cases) {
    await t.test(name, () => {
      const hint = restackHint(pieces, units, scale);
      assert.equal(hint, expected);
      const before = classOf(pieces, units, scale);
      const next = nextCheaperRow(evaluateShipment(pieces, units, scale).density, scale).class;
      assert.equal(classOf(applied(pieces, hint), units, scale), next, `from class ${before}`);
    });
  }
});

test('no restack hint when no single piece can get there', async (t) => {
  const cases = [
    // Each cube is half the volume, and half has to go.
    ['two light cubes', [piece('12', '12', '12', '1'), piece('12', '12', '12', '1')], CLASSIC_SCALE],
    ['class 50 has no cheaper class', [piece('12', '12', '12', '60')], CLASSIC_SCALE],
    ['class 50 on the 2025 scale', [piece('12', '12', '12', '50')], NMFC_2025_SCALE],
    // 0.60 lb/ft³ at 1.5 in, 0.90 at 1 in: class 400 needs 1.00.
    ['not even at 1 in', [piece('100', '100', '1.5', '5.2')], CLASSIC_SCALE],
    ['the only piece that could is unstackable', [piece('48', '40', '48', '500', { Stack: false })], CLASSIC_SCALE],
  ];
  for (const [name, pieces, scale] of cases) {
    await t.test(name, () => assert.equal(restackHint(pieces, IN_LBS, scale), null));
  }
});
