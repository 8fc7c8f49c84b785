import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cubicCapacityLine, volumeQuoteLine } from '../../page/src/core/carrier/size-rules.js';
import { shipmentTotals } from '../../page/src/core/classes/shipment-totals.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const IN_KG = { dim: 'in', wt: 'kg' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const piece = (L, W, H, Weight, Qty) => (Qty === undefined ? { L, W, H, Weight } : { L, W, H, Weight, Qty });
const quote = (reached) => `Large for LTL (${reached}): ask carriers for a volume quote.`;
const line = (pieces, units = IN_LBS) => volumeQuoteLine(pieces, units, shipmentTotals(pieces, units));

// Each threshold alone, at, just under and just over its value; the other
// figures stay far from theirs.
test('the volume-quote line names each threshold reached', async (t) => {
  const cases = [
    ['5 handling units', [piece('10', '10', '10', '10', '5')], IN_LBS, null],
    ['6 handling units', [piece('10', '10', '10', '10', '6')], IN_LBS, quote('6 pallets')],
    [
      '7 handling units over lines',
      [piece('10', '10', '10', '10', '3'), piece('10', '10', '10', '10', '4')],
      IN_LBS,
      quote('7 pallets'),
    ],
    // One piece 144 in long takes 12 ft of floor.
    ['just under 12 linear feet', [piece('143.99', '40', '10', '100')], IN_LBS, null],
    ['12 linear feet', [piece('144', '40', '10', '100')], IN_LBS, quote('12 linear feet')],
    ['just over 12 linear feet', [piece('144.01', '40', '10', '100')], IN_LBS, quote('12 linear feet')],
    ['just under 5,000 lbs', [piece('48', '40', '48', '4999.99')], IN_LBS, null],
    ['5,000 lbs', [piece('48', '40', '48', '5000')], IN_LBS, quote('5,000 lbs')],
    ['just over 5,000 lbs', [piece('48', '40', '48', '5000.01')], IN_LBS, quote('5,000 lbs')],
    ['in kilograms, as entered', [piece('48', '40', '48', '2268')], IN_KG, quote('2,268 kg')],
    ['2,267 kg is under 5,000 lbs', [piece('48', '40', '48', '2267')], IN_KG, null],
    // 120 × 120 × 90 in is exactly 750 ft³, on 10 ft of floor.
    ['just under 750 ft³', [piece('120', '120', '89.99', '4000')], IN_LBS, null],
    ['750 ft³', [piece('120', '120', '90', '4000')], IN_LBS, quote('750 ft³')],
    ['just over 750 ft³', [piece('120', '120', '90.01', '4000')], IN_LBS, quote('750 ft³')],
    // 305 × 305 × 229 cm, 21.3 m³; 1,800 kg stay under 5,000 lbs.
    ['in centimetres, cubic metres', [piece('305', '305', '229', '1800')], CM_KG, quote('21.3 m³')],
    [
      '1,000 and more units are grouped',
      [piece('1', '1', '1', '1', '600'), piece('1', '1', '1', '1', '600')],
      IN_LBS,
      quote('1,200 pallets'),
    ],
    [
      'every threshold at once, in the table order',
      [piece('48', '40', '96', '700', '8')],
      IN_LBS,
      quote('8 pallets, 16 linear feet, 5,600 lbs, 853 ft³'),
    ],
  ];
  for (const [name, pieces, units, expected] of cases) {
    await t.test(name, () => assert.equal(line(pieces, units), expected));
  }
});

test('the cubic capacity line: 750 ft³ or more under 6 lb/ft³', async (t) => {
  const rule = (volume) => `Over ${volume} at under 6 lb/ft³: carriers may apply their cubic capacity rule.`;
  const RULE = rule('750 ft³');
  const cases = [
    ['750 ft³ just under 6 lb/ft³', 4499.99, 750, IN_LBS, RULE],
    ['750 ft³ at exactly 6 lb/ft³', 4500, 750, IN_LBS, null],
    ['just under 750 ft³', 10, 749.99, IN_LBS, null],
    ['just over 750 ft³, light', 10, 750.01, IN_LBS, RULE],
    ['far over 750 ft³, dense', 10000, 1000, IN_LBS, null],
    ['in centimetres, the rule in cubic metres', 10, 750.01, CM_KG, rule('21.2 m³')],
  ];
  for (const [name, pounds, cubicFeet, units, expected] of cases) {
    await t.test(name, () => assert.equal(cubicCapacityLine({ pounds, cubicFeet }, units), expected));
  }
});
