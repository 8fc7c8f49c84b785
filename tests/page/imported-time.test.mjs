import { test } from 'node:test';
import assert from 'node:assert/strict';
import { importedTime } from '../../page/src/core/book/imported-entry-check.js';

test('an imported time is read as the program writes times, or refused', async (t) => {
  const cases = [
    ['the form the program writes', '2026-05-01T14:34:00.000Z', '2026-05-01T14:34:00.000Z'],
    ['a day February does not have, in the written form', '2026-02-30T10:00:00.000Z', null],
    ['a day February does not have, without the fraction', '2026-02-30T10:00:00Z', null],
    ['29 February of a leap year', '2024-02-29T08:00:00.000Z', '2024-02-29T08:00:00.000Z'],
    ['29 February of another year', '2026-02-29', null],
    ['an hour past the day', '2026-05-01T24:00:00Z', null],
    ['a minute past the hour', '2026-05-01T14:60Z', null],
    ['an offset of hours and minutes', '2026-05-01T12:00:00+05:30', '2026-05-01T06:30:00.000Z'],
    ['a western offset of hours and minutes', '2026-05-01T12:00-03:30', '2026-05-01T15:30:00.000Z'],
    ['an offset without its colon', '2026-05-01T12:00+0545', '2026-05-01T06:15:00.000Z'],
    ['a fraction of a second and a blank for the T', '2026-05-01 12:00:00.5Z', '2026-05-01T12:00:00.500Z'],
    ['the date alone: its midnight in UTC', '2026-05-01', '2026-05-01T00:00:00.000Z'],
    ['no offset: local time', '2026-05-01T14:34', new Date(2026, 4, 1, 14, 34).toISOString()],
    ['nothing', '', ''],
    ['a word', 'yesterday', null],
  ];
  for (const [name, text, expected] of cases) {
    await t.test(name, () => assert.equal(importedTime(text), expected));
  }
});
