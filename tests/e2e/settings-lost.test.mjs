// Settings the page cannot read at start (here their local-storage folder
// is gone, as the page sees a read that failed) leave it on the defaults,
// and it says so; the quote book keeps its own limit and loses no quote to
// the default one.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { launch } from './harness.mjs';
import { textOf } from './dialog.mjs';
import { seedQuoteBook } from './quote-book-seed.mjs';
import { calculation } from './remote-page.mjs';

const APP_ID = 'com.tarnwick.desktop';
const QUOTES = 60;

// A calculation of its own weight each time: the same one made again just
// after a start would be the newest quote again.
async function calculateOne(app, expected) {
  await app.driver.executeScript(calculation(400 + expected));
  await app.driver.wait(async () => (await textOf(app.driver, 'history-count')) === `${expected} quotes`, 10_000);
}

describe('settings that cannot be read at start', () => {
  // [name, whether the book was written by this version (keeping its limit)
  // before the settings went]
  const cases = [
    ['a book that keeps its limit', true],
    ['a book of before it kept one', false],
  ];
  for (const [name, writtenBefore] of cases) {
    test(`${name} keeps all ${QUOTES} quotes and the next calculation`, async () => {
      let app = await launch({ state: { historyLimit: 500 } });
      try {
        await seedQuoteBook(app.driver, QUOTES);
        await app.restart();
        if (writtenBefore) await calculateOne(app, QUOTES + 1);
        const { profile } = app;
        await app.quit();
        rmSync(join(profile.dataHome, APP_ID, 'localstorage'), { recursive: true, force: true });

        app = await launch({ profile });
        const held = QUOTES + (writtenBefore ? 1 : 0);
        assert.equal(await textOf(app.driver, 'history-count'), `${held} quotes`);
        assert.equal(
          await app.driver.executeScript(
            () => document.querySelector('#page-notice.visible .notice-text')?.textContent,
          ),
          `No saved settings were found beside the quote book's ${held} quotes, so the page starts with the defaults. ` +
            `The book keeps its quotes and its limit of 500.`,
        );
        await calculateOne(app, held + 1);
        assert.equal((await app.storedHistory()).length, held + 1);
      } finally {
        await app.quit();
      }
    });
  }
});
