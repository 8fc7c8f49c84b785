import { test } from 'node:test';
import assert from 'node:assert/strict';
import { saveRefusedMessage, setAsideSummary } from '../../page/src/core/saved/storage-use.js';
import { sizeText } from '../../page/src/core/measure/numbers.js';

const KB = 1024;
const MB = 1024 * KB;
const REFUSED =
  'This change could not be saved: the browser storage refused it (too large, or the storage is full). ' +
  'The page is back to what was saved before.';

test('sizes in KB under a megabyte, in MB with one decimal from one', () => {
  const cases = [
    [0, '1 KB'],
    [100, '1 KB'],
    [1536, '2 KB'],
    [MB - 1, '1024 KB'],
    [MB, '1.0 MB'],
    [5.25 * MB, '5.3 MB'],
  ];
  for (const [size, text] of cases) assert.equal(sizeText(size), text, String(size));
});

test('a refused save names what takes the room, largest first, with the way out', async (t) => {
  const cases = [
    ['nothing large', { setAside: 0, logo: 50 * KB, history: 99 * KB }, REFUSED],
    [
      'a set-aside record of 5 MB',
      { setAside: 5 * MB, logo: 0, history: 20 * KB },
      `${REFUSED} What takes the room: the unreadable saved text set aside at a start (5.0 MB): save it to a ` +
        'file and remove it in Settings → History.',
    ],
    [
      'a large logo and a larger history: the larger first',
      { setAside: 0, logo: 100 * KB, history: 1.5 * MB },
      `${REFUSED} What takes the room: the history (1.5 MB): export it with Export CSV, then Clear All in ` +
        'Settings → History; the logo (100 KB): choose a smaller picture, or remove it with Reset Branding in ' +
        'Settings → Branding.',
    ],
  ];
  for (const [name, use, message] of cases) {
    await t.test(name, () => assert.equal(saveRefusedMessage('This change', use), message));
  }
});

test('the set-aside texts: their summary', () => {
  assert.equal(
    setAsideSummary([5 * MB]),
    'One saved text was set aside at a start, as it was before it was repaired or found unreadable (5.0 MB of the storage).',
  );
  assert.match(setAsideSummary([MB, 2 * MB]), /^2 saved texts were set aside .* \(3\.0 MB of the storage\)\.$/);
});
