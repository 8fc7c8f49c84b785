import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calculationBasis, matchesBasis } from '../../page/src/core/shipment/calculation-basis.js';

const inLbs = { dim: 'in', wt: 'lbs' };
const calculated = [
  { L: '48', W: '40', H: '48', Weight: '500' },
  { L: 12, W: 12, H: 12, Weight: 60 },
];
const basis = calculationBasis(calculated, inLbs);
const withPiece = (index, over) => calculated.map((p, i) => (i === index ? { ...p, ...over } : { ...p }));

test('the same pieces and units, held in fresh copies, still match', () => {
  assert.equal(
    matchesBasis(
      basis,
      calculated.map((p) => ({ ...p })),
      { ...inLbs },
    ),
    true,
  );
});

test('every kind of change since the calculation makes the result stale', async (t) => {
  const cases = [
    ['a typed weight', withPiece(0, { Weight: '1500' }), inLbs],
    ['a value typed to read as the same number', withPiece(0, { L: '48.0' }), inLbs],
    ['text in place of the number a switch left', withPiece(1, { L: '12' }), inLbs],
    ['an emptied field', withPiece(1, { H: '' }), inLbs],
    ['a piece added', [...calculated, { L: '', W: '', H: '', Weight: '' }], inLbs],
    ['a piece deleted', calculated.slice(0, 1), inLbs],
    ['pieces in another order', [calculated[1], calculated[0]], inLbs],
    ['Clear', [{ L: '', W: '', H: '', Weight: '' }], inLbs],
    ['a dimension unit switch', calculated, { dim: 'cm', wt: 'lbs' }],
    ['a weight unit switch', calculated, { dim: 'in', wt: 'kg' }],
    ['a quantity typed', withPiece(1, { Qty: '26' }), inLbs],
    ['a row duplicated', [calculated[0], ...calculated], inLbs],
    ['a piece marked unstackable', withPiece(0, { Stack: false }), inLbs],
    ['a handling unit changed from Pallet to Crate', withPiece(0, { Type: 'Crate' }), inLbs],
  ];
  for (const [name, pieces, units] of cases) {
    await t.test(name, () => assert.equal(matchesBasis(basis, pieces, units), false));
  }
});

test('no basis never matches', () => {
  for (const none of [null, undefined]) assert.equal(matchesBasis(none, calculated, inLbs), false);
});
