import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  DEFAULT_QUOTE_SETTINGS,
  nextAfterQuote,
  quoteReference,
  readQuoteSettings,
  validUntil,
} from '../../page/src/core/shipment/quote-number.js';

test('the offered quote number: prefix and at least six digits', () => {
  const cases = [
    [{ prefix: 'Q-', next: 1 }, 'Q-000001'],
    [{ prefix: 'Q-', next: 124 }, 'Q-000124'],
    [{ prefix: '', next: 999999 }, '999999'],
    [{ prefix: 'ACME/', next: 1234567 }, 'ACME/1234567'],
  ];
  for (const [settings, text] of cases) assert.equal(quoteReference(settings), text);
});

test('the counter advances past a quote that went out with one of its numbers, never back', () => {
  const settings = { prefix: 'Q-', next: 124 };
  const cases = [
    ['the offered number', 'Q-000124', 125],
    ['a number typed ahead', 'Q-000500', 501],
    ['a number already handed out', 'Q-000100', 124],
    ['another prefix', 'X-000124', 124],
    ['the prefix and more than digits', 'Q-000124b', 124],
    ['the prefix alone', 'Q-', 124],
    ['no number at all', '', 124],
    ['digits without the prefix', '000124', 124],
  ];
  for (const [name, reference, next] of cases) assert.equal(nextAfterQuote(settings, reference), next, name);
  assert.equal(nextAfterQuote({ prefix: '', next: 7 }, '7'), 8, 'an empty prefix');
});

test('past the last quote number none is offered, and the stored settings keep saying so', () => {
  const next = nextAfterQuote({ prefix: 'Q-', next: 999999999 }, 'Q-999999999');
  assert.equal(next, 1000000000);
  assert.equal(quoteReference({ prefix: 'Q-', next }), '');
  assert.equal(readQuoteSettings({ prefix: 'Q-', next, validDays: 30 }).next, next);
  assert.equal(readQuoteSettings({ prefix: 'Q-', next: next + 1, validDays: 30 }).next, 1);
});

test('stored quote settings: a setting of the wrong kind reads as its default', () => {
  const cases = [
    [undefined, DEFAULT_QUOTE_SETTINGS],
    [
      { prefix: 'INV ', next: 9, validDays: 14 },
      { prefix: 'INV ', next: 9, validDays: 14 },
    ],
    [{ prefix: 'X'.repeat(21), next: 0, validDays: 366 }, DEFAULT_QUOTE_SETTINGS],
    [{ prefix: null, next: 2.5, validDays: '30' }, DEFAULT_QUOTE_SETTINGS],
  ];
  for (const [stored, read] of cases) assert.deepEqual(readQuoteSettings(stored), { ...read });
});

test('valid until: calendar days after the local day, across month and year ends', () => {
  const cases = [
    [new Date(2026, 0, 31, 23, 59), 30, new Date(2026, 2, 2)],
    [new Date(2026, 11, 13, 8, 0), 30, new Date(2027, 0, 12)],
    [new Date(2028, 1, 28), 1, new Date(2028, 1, 29)],
  ];
  for (const [day, days, until] of cases) assert.equal(validUntil(day, days).getTime(), until.getTime());
});
