import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  convertPiecesDim,
  convertPiecesWt,
  defaultPieceInUnits,
  dimFactor,
  hasDefaultPiece,
  INCHES_PER_CM,
  wtFactor,
} from '../../page/src/core/measure/units.js';

const piece = (L, W, H, Weight) => ({ L, W, H, Weight });

test('factors to inches and pounds', () => {
  assert.equal(dimFactor({ dim: 'in', wt: 'lbs' }), 1);
  assert.equal(dimFactor({ dim: 'cm', wt: 'lbs' }), INCHES_PER_CM);
  assert.equal(wtFactor({ dim: 'in', wt: 'lbs' }), 1);
  assert.equal(wtFactor({ dim: 'in', wt: 'kg' }), 2.20462);
});

// The exact value of a finite positive double as numerator / 2^exponent.
function exactFraction(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  const bits = view.getBigUint64(0);
  const biased = Number((bits >> 52n) & 0x7ffn);
  const mantissa = (bits & ((1n << 52n) - 1n)) | (biased ? 1n << 52n : 0n);
  return { numerator: mantissa, exponent: 1075 - Math.max(biased, 1) };
}

// |x - 1/2.54| scaled by 254 · 2^1100, exact, to compare neighbouring doubles.
function distanceToInverseOf254(x) {
  const { numerator, exponent } = exactFraction(x);
  const diff = numerator * 254n * (1n << BigInt(1100 - exponent)) - 100n * (1n << 1100n);
  return diff < 0n ? -diff : diff;
}

test('the centimetre factor is the double nearest to 1 ÷ 2.54', () => {
  const step = (x, direction) => {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, x);
    view.setBigUint64(0, view.getBigUint64(0) + BigInt(direction));
    return view.getFloat64(0);
  };
  const best = distanceToInverseOf254(INCHES_PER_CM);
  for (const neighbour of [step(INCHES_PER_CM, -1), step(INCHES_PER_CM, 1)]) {
    assert.ok(best < distanceToInverseOf254(neighbour), `${neighbour} is nearer`);
  }
  assert.notEqual(INCHES_PER_CM, 1 / 2.54, 'plain division misses it by one step');
});

test('unit switches round every step and can drift', async (t) => {
  // [name, convert, path of units, start value, values after each switch]
  const dim = (pieces, unit) => convertPiecesDim(pieces, unit);
  const wt = (pieces, unit) => convertPiecesWt(pieces, unit);
  const cases = [
    ['48 in', dim, 'L', ['cm', 'in'], '48', [121.92, 48]],
    ['40 in', dim, 'W', ['cm', 'in'], '40', [101.6, 40]],
    ['500 lbs', wt, 'Weight', ['kg', 'lbs'], '500', [226.8, 500.01]],
    ['1 lbs', wt, 'Weight', ['kg', 'lbs'], '1', [0.45, 0.99]],
    ['0.001 in rounds to 0', dim, 'H', ['cm', 'in'], '0.001', [0, 0]],
    ['0 stays 0', dim, 'L', ['cm', 'in', 'cm'], '0', [0, 0, 0]],
    ['empty stays empty', wt, 'Weight', ['kg', 'lbs', 'kg'], '', ['', '', '']],
    ['text that is no number', dim, 'W', ['cm', 'in'], 'abc', [NaN, NaN]],
    ['leading number of a text', dim, 'L', ['cm'], ' 10 in', [25.4]],
  ];
  for (const [name, convert, field, units, start, expected] of cases) {
    await t.test(name, () => {
      let pieces = [piece('', '', '', ''), { ...piece('', '', '', ''), [field]: start }];
      const seen = units.map((unit) => {
        pieces = convert(pieces, unit);
        return pieces[1][field];
      });
      assert.deepEqual(seen, expected);
      assert.deepEqual(pieces[0], piece('', '', '', ''));
    });
  }
});

test('a dimension switch leaves the weight alone and the reverse', () => {
  const start = [piece('48', '40', '48', '500')];
  assert.deepEqual(convertPiecesDim(start, 'cm'), [piece(121.92, 101.6, 121.92, '500')]);
  assert.deepEqual(convertPiecesWt(start, 'kg'), [piece('48', '40', '48', 226.8)]);
  assert.deepEqual(start, [piece('48', '40', '48', '500')]);
});

test('the default piece in the current units', async (t) => {
  const defaults = piece('48', '40', '', '500');
  const cases = [
    [{ dim: 'in', wt: 'lbs' }, piece('48', '40', '', '500')],
    [{ dim: 'cm', wt: 'lbs' }, piece(121.92, 101.6, '', '500')],
    [{ dim: 'in', wt: 'kg' }, piece('48', '40', '', 226.8)],
    [{ dim: 'cm', wt: 'kg' }, piece(121.92, 101.6, '', 226.8)],
  ];
  for (const [units, expected] of cases) {
    await t.test(`${units.dim} ${units.wt}`, () => assert.deepEqual(defaultPieceInUnits(defaults, units), expected));
  }
});

test('a default piece is saved when its length is set', () => {
  assert.equal(hasDefaultPiece(piece('48', '', '', '')), true);
  assert.equal(hasDefaultPiece(piece('', '40', '48', '500')), false);
  assert.equal(hasDefaultPiece({}), false);
});
