import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  toNumber,
  shortest,
  fixed,
  round2,
  fieldText,
  grouped,
  typedCount,
  typedNumber,
} from '../../page/src/core/measure/numbers.js';

test('reading as a number', async (t) => {
  const cases = [
    [42.5, 42.5],
    ['12', 12],
    ['  \t\n 7.5', 7.5],
    ['12abc', 12],
    ['-3.25', -3.25],
    ['+4', 4],
    ['.5', 0.5],
    ['5.', 5],
    ['1e3', 1000],
    ['2.5E-2x', 0.025],
    ['1e', 1],
    ['1e+', 1],
    ['3.4.5', 3.4],
    ['0x10', 0],
    ['', NaN],
    ['   ', NaN],
    ['abc', NaN],
    ['.', NaN],
    ['-', NaN],
    ['Infinity', NaN],
    [null, NaN],
    [undefined, NaN],
    [NaN, NaN],
  ];
  for (const [input, expected] of cases) {
    await t.test(JSON.stringify(input) ?? String(input), () => assert.equal(toNumber(input), expected));
  }
});

test('shortest decimal form', () => {
  const cases = [
    [121.92, '121.92'],
    [226.8, '226.8'],
    [10, '10'],
    [77.5, '77.5'],
    [-1, '-1'],
    [0.1 + 0.2, '0.30000000000000004'],
    [-0, '0'],
    [1e21, '1e+21'],
  ];
  for (const [x, text] of cases) {
    assert.equal(shortest(x), text);
    assert.ok(Number(shortest(x)) === x, `${text} reads back`);
  }
});

test('fixed rounds the exact double, halfway away from zero', () => {
  const cases = [
    [10.125, 2, '10.13'],
    [9.375, 2, '9.38'],
    [0.125, 2, '0.13'],
    [-10.125, 2, '-10.13'],
    [2.5, 0, '3'],
    [-2.5, 0, '-3'],
    [0.05, 1, '0.1'], // the double is just above 0.05
    [0.15, 1, '0.1'], // the double is just below 0.15
    [1.005, 2, '1.00'], // the double is just below 1.005
    [29.999999999999996, 2, '30.00'],
    [0.0625, 3, '0.063'],
    [0, 2, '0.00'],
    [1e21, 2, '1000000000000000000000.00'],
    [1.5e22, 1, '15000000000000000000000.0'],
    [Infinity, 2, 'Infinity'],
    [NaN, 2, 'NaN'],
  ];
  for (const [x, digits, text] of cases) assert.equal(fixed(x, digits), text, `${x} to ${digits}`);
});

test('rounding to two decimals gives the double nearest to the decimal', () => {
  const cases = [
    [500 * (1 / 2.20462), 226.8],
    [226.8 * 2.20462, 500.01],
    [10.125, 10.13],
    [0.001 * 2.54, 0],
    [NaN, NaN],
  ];
  for (const [x, expected] of cases) assert.equal(round2(x), expected, String(x));
});

test('a piece field is shown as text unchanged, a number in shortest form, no number as nothing', () => {
  const cases = [
    ['48', '48'],
    [' 4.50 ', ' 4.50 '],
    ['', ''],
    [121.92, '121.92'],
    [0, '0'],
    [NaN, ''],
    [null, ''],
    [undefined, ''],
  ];
  for (const [value, text] of cases) assert.equal(fieldText(value), text, String(value));
});

test('amounts are grouped by thousands in their whole part only', async (t) => {
  const cases = [
    [11143, '11,143'],
    ['4810.5', '4,810.5'],
    ['-1250.00', '-1,250.00'],
    [999, '999'],
    ['1000', '1,000'],
    ['1234567.891', '1,234,567.891'],
    [0.0001234, '0.0001234'],
    ['79.199', '79.199'],
    [1e21, '1e+21'],
  ];
  for (const [x, text] of cases) await t.test(String(x), () => assert.equal(grouped(x), text));
});

test('a typed count or weight is one number, plain or grouped by thousands, or none', async (t) => {
  // [text, as a number, as a count]
  const cases = [
    ['1,250', 1250, 1250],
    ['1250', 1250, 1250],
    ['  12 ', 12, 12],
    ['1,234,567', 1234567, 1234567],
    ['22,500.5', 22500.5, NaN],
    ['0', 0, 0],
    ['', NaN, 0],
    ['   ', NaN, 0],
    ['12 ctn', NaN, NaN],
    ['ctn 12', NaN, NaN],
    ['1,25', NaN, NaN],
    ['12,5', NaN, NaN],
    ['1,2500', NaN, NaN],
    [',250', NaN, NaN],
    ['1 250', NaN, NaN],
    ['2.5', 2.5, NaN],
    ['-3', -3, NaN],
    ['12 12', NaN, NaN],
  ];
  for (const [text, number, count] of cases) {
    await t.test(JSON.stringify(text), () => {
      assert.equal(typedNumber(text), number);
      assert.equal(typedCount(text), count);
    });
  }
});
