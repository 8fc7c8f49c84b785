import { test } from 'node:test';
import assert from 'node:assert/strict';
import { volumeShareLine } from '../../page/src/core/carrier/volume-share.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const piece = (L, W, H, Weight, Qty) => (Qty === undefined ? { L, W, H, Weight } : { L, W, H, Weight, Qty });

test('the line that pulls the density down most, only when the lines differ', async (t) => {
  const cases = [
    // 83.3 of 136.7 ft³ and 198 of 1098 lbs.
    [
      'a tall light pallet beside a dense one',
      [piece('48', '40', '48', '900'), piece('48', '40', '75', '198')],
      IN_LBS,
      'Line 2 is 61 % of the volume and 18 % of the weight.',
    ],
    [
      'the light line comes first',
      [piece('48', '40', '75', '198'), piece('48', '40', '48', '900')],
      IN_LBS,
      'Line 1 is 61 % of the volume and 18 % of the weight.',
    ],
    // The lightest line is piece 3, but piece 2's larger volume pulls more.
    [
      'the largest pull, not the lowest density',
      [piece('48', '40', '48', '900'), piece('48', '40', '96', '500'), piece('10', '10', '10', '0.1')],
      IN_LBS,
      'Line 2 is 66 % of the volume and 36 % of the weight.',
    ],
    [
      'a quantity counts each unit',
      [piece('48', '40', '48', '900'), piece('48', '40', '37.5', '99', '2')],
      IN_LBS,
      'Line 2 is 61 % of the volume and 18 % of the weight.',
    ],
    ['one line', [piece('48', '40', '48', '500', '6')], IN_LBS, null],
    ['lines of one density', [piece('48', '40', '48', '500'), piece('48', '40', '24', '250')], IN_LBS, null],
    // 50.2 % of the volume and 49.8 % of the weight both show as 50 %.
    [
      'shares that differ by less than shown',
      [piece('10', '10', '10.04', '10'), piece('10', '10', '9.96', '10.04')],
      IN_LBS,
      null,
    ],
    [
      'metric',
      [piece(121.92, 101.6, 121.92, '408.2'), piece(121.92, 101.6, 190.5, '89.8')],
      CM_KG,
      'Line 2 is 61 % of the volume and 18 % of the weight.',
    ],
  ];
  for (const [name, pieces, units, expected] of cases) {
    await t.test(name, () => assert.equal(volumeShareLine(pieces, units), expected));
  }
});
