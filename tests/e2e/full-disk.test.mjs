// A full disk, named: the page's storage and the Downloads folder on a small
// tmpfs that is then filled to the last byte. A save that cannot be kept
// says "The disk is full: …" with what was not saved, and a PDF that was not
// written leaves the quote number where it was.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { createProfileOnSmallDisk, waitFor, withApp } from './harness.mjs';
import { byId, openSettings, showTab } from './dialog.mjs';
import { makeQuoteBook, quoteBookCsv } from '../../bench/lib/page-fixtures.mjs';
import { fillPieces } from './pieces.mjs';

const NOTICE_TIMEOUT_MS = 15_000;
const IMPORTED_QUOTES = 3000;

// A quote book file far larger than the room a full disk leaves the
// database, kept off that disk.
function largeBookFile() {
  const path = join(mkdtempSync(join(tmpdir(), 'tarnwick-large-book-')), 'quotes.csv');
  writeFileSync(path, quoteBookCsv(makeQuoteBook(IMPORTED_QUOTES)));
  return path;
}

const noticeText = (driver) =>
  driver.executeScript(() => document.querySelector('#page-notice.visible .notice-text')?.textContent ?? null);

function waitForNotice(driver, expected) {
  return waitFor(`the notice "${expected}"`, NOTICE_TIMEOUT_MS, async () => (await noticeText(driver)) === expected);
}

async function calculatePallet(driver) {
  await fillPieces(driver, [{ L: '48', W: '40', H: '48', Weight: '500' }]);
  await byId(driver, 'calculate-btn').click();
}

describe('a full disk', () => {
  it('is named for a PDF, the theme and an import; the quote number is not offered again', async () => {
    const disk = createProfileOnSmallDisk();
    await withApp({ profile: disk.profile, state: { historyLimit: 5000 } }, async (app) => {
      const { driver } = app;
      await calculatePallet(driver);
      await waitFor(
        'the first result',
        NOTICE_TIMEOUT_MS,
        async () => (await byId(driver, 'class-result').getText()) === '100',
      );
      const offered = await byId(driver, 'quote-reference').getAttribute('value');
      assert.equal(offered, 'Q-000001');
      await driver.executeScript(`window.downloadsEnded = [];
        addEventListener('tarnwick-download', ({ detail }) => downloadsEnded.push(detail));`);

      disk.fill();

      // The PDF: the host could not write it and tells the page so.
      await byId(driver, 'pdf-btn').click();
      const [ended] = await waitFor('the host to tell how the PDF ended', NOTICE_TIMEOUT_MS, () =>
        driver.executeScript('return downloadsEnded.length > 0 ? downloadsEnded : null'),
      );
      assert.match(ended.name, /^freight-class-100-\d{4}-\d{2}-\d{2}-Q-000001\.pdf$/);
      assert.equal(ended.saved, false);
      assert.deepEqual(
        readdirSync(disk.profile.downloads).filter((name) => name.endsWith('.pdf')),
        [],
        'no PDF, not even an empty one, is left',
      );
      // The number went to the host with the file: a new shipment is offered
      // the next one, never one a paper may carry.
      await byId(driver, 'clear-btn').click();
      assert.equal(await byId(driver, 'quote-reference').getAttribute('value'), 'Q-000002');

      // Settings kept in local storage: the change is not said to be kept.
      await byId(driver, 'theme-toggle').click();
      await waitForNotice(
        driver,
        'The disk is full: the theme could not be saved. It will be gone at the next start unless the disk has room by then.',
      );

      // The quote book: an import too large for what is left is not kept,
      // and the cause is named.
      await openSettings(driver);
      await showTab(driver, 'history');
      await byId(driver, 'import-history-file').sendKeys(largeBookFile());
      await waitForNotice(driver, 'The disk is full: the imported file could not be saved. Nothing was added.');
      assert.equal((await app.storedHistory()).length, 1, 'only the first calculation is in the book');
    });
  });
});
