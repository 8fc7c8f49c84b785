import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lineNumbersText } from '../../page/src/core/text/word-lists.js';

test('lines named by number, runs of three or more as ranges', async (t) => {
  const cases = [
    [[3], false, 'line 3'],
    [[3], true, 'Line 3'],
    [[1, 3], true, 'Lines 1 and 3'],
    [[1, 2], false, 'lines 1 and 2'],
    [[1, 2, 3, 4, 5, 6], false, 'lines 1–6'],
    [[1, 2, 3, 5], false, 'lines 1–3 and 5'],
    [[1, 3, 5], false, 'lines 1, 3 and 5'],
    // After three runs the rest is counted: 10, 11, 12 and 20.
    [[1, 3, 4, 6, 7, 8, 10, 11, 12, 20], false, 'lines 1, 3, 4, 6–8 and 4 more'],
  ];
  for (const [numbers, capital, expected] of cases) {
    await t.test(expected, () => assert.equal(lineNumbersText(numbers, { capital }), expected));
  }
});
