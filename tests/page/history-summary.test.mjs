import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  clearAllQuestion,
  formatTimestamp,
  historyQuoteLine,
  historySummary,
  totalWeightText,
} from '../../page/src/core/book/history-summary.js';

const piece = (L, W, H, Weight) => ({ L, W, H, Weight });

test('history summary forms', () => {
  const cases = [
    [
      'one piece in inches: inch mark right after each number',
      { pieces: [piece('48', '40', '48', '500')], units: { dim: 'in', wt: 'lbs' } },
      '48"×40"×48" · 500 lbs',
    ],
    [
      'one piece in centimetres and kilograms',
      { pieces: [piece('120', '100', '80', '250')], units: { dim: 'cm', wt: 'kg' } },
      '120 cm×100 cm×80 cm · 250 kg',
    ],
    [
      'converted numbers in shortest form, typed text as typed',
      { pieces: [piece(121.92, '40.50', 48, 226.8)], units: { dim: 'cm', wt: 'kg' } },
      '121.92 cm×40.50 cm×48 cm · 226.8 kg',
    ],
    [
      'shorter entry shape reads as inches and pounds',
      { L: '7', W: '3', H: '48', Weight: '17.5' },
      '7"×3"×48" · 17.5 lbs',
    ],
    [
      'missing weight unit alone falls back to lbs',
      { pieces: [piece('1', '2', '3', '4')], units: { dim: 'cm' } },
      '1 cm×2 cm×3 cm · 4 lbs',
    ],
    [
      'three pieces: count and one-decimal total',
      {
        pieces: [piece('1', '1', '1', '500'), piece('1', '1', '1', '250'), piece('1', '1', '1', '100.25')],
        units: { dim: 'in', wt: 'lbs' },
      },
      '3 pieces · 850.3 lbs total',
    ],
    [
      'two pieces still say pieces, in kilograms',
      { pieces: [piece('1', '1', '1', 226.8), piece('1', '1', '1', '')], units: { dim: 'cm', wt: 'kg' } },
      '2 pieces · 226.8 kg total',
    ],
  ];
  for (const [name, entry, expected] of cases) assert.equal(historySummary(entry), expected, name);
});

test('weight total rounds the exact double, halfway away from zero', () => {
  const cases = [
    [['0.25'], '0.3'], // 0.25 is exact: a true halfway case
    [['0.35'], '0.3'], // 0.35 is stored just below .35
    [['1.45'], '1.4'],
    [['100.25', '0'], '100.3'],
    [['', '2'], '2.0'],
    [['.', '5'], '5.0'], // an imported "." reads as no number and counts as 0
    [['12abc'], '12.0'],
  ];
  for (const [weights, expected] of cases) {
    assert.equal(totalWeightText(weights.map((w) => piece('1', '1', '1', w))), expected, weights.join('+'));
  }
});

test('timestamp shows month, day, two-digit hour and minute in the given locale', () => {
  const iso = '2026-05-01T14:34:56.789Z';
  assert.equal(formatTimestamp(iso, 'en-US', 'UTC'), 'May 1 02:34 PM');
  assert.equal(formatTimestamp('2026-05-01T09:05:00.000Z', 'en-GB', 'UTC'), '1 May 09:05');
  assert.equal(formatTimestamp(iso, 'en-US', 'America/New_York'), 'May 1 10:34 AM');
  assert.equal(formatTimestamp('2026-01-01T02:00:00.000Z', 'en-US', 'America/Los_Angeles'), 'Dec 31 06:00 PM');
});

test('timestamp without a readable date', () => {
  assert.equal(formatTimestamp(''), '');
  assert.equal(formatTimestamp(undefined), '');
  assert.equal(formatTimestamp('yesterday <b>noon</b>'), 'yesterday <b>noon</b>');
});

test('Clear All asks with the number of calculations it would remove', () => {
  assert.equal(clearAllQuestion(1), 'Clear the 1 quote from the quote book? This cannot be undone.');
  assert.equal(clearAllQuestion(50), 'Clear all 50 quotes from the quote book? This cannot be undone.');
  assert.equal(clearAllQuestion(4812), 'Clear all 4,812 quotes from the quote book? This cannot be undone.');
});

test('the history list names the quote number and the consignee, those an entry has', () => {
  const entry = { Density: '9.38', Class: 100, L: '1', W: '1', H: '1', Weight: '1' };
  const cases = [
    ['an entry of today', entry, ''],
    [
      'both',
      { ...entry, details: { reference: 'Q-000124', consignee: '\n Beta Ltd \nMain St 1' } },
      'Q-000124 · Beta Ltd',
    ],
    ['the number alone', { ...entry, details: { reference: 'Q-000124' } }, 'Q-000124'],
    ['the consignee alone', { ...entry, details: { consignee: 'Beta Ltd' } }, 'Beta Ltd'],
  ];
  for (const [name, stored, line] of cases) assert.equal(historyQuoteLine(stored), line, name);
});
