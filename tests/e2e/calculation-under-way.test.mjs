// Keys at keyboard speed while the quote book is slow to write (held by
// another writer, see held-book.mjs): Enter and Ctrl+S pressed in one go
// save the quote of that calculation, and Copy clicked before its result
// shows copies it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key, WebDriver } from 'selenium-webdriver';
import { launch, waitFor } from './harness.mjs';
import { pieceField } from './pieces.mjs';
import { byId } from './dialog.mjs';
import { BOOK_HELD, HOLD_BOOK, RELEASE_BOOK } from './held-book.mjs';

// The page as it is this moment, not once its busy parts have settled.
const now = (driver, script) => WebDriver.prototype.executeScript.call(driver, script);

const PAGE_NOW = `return {
  recording: document.getElementById('results-area').getAttribute('aria-busy') === 'true',
  shownClass: document.getElementById('class-result').textContent,
}`;

// Types a 48 × 40 × 48 in piece, holds the book, then presses `lastKeys`
// (the weight and what follows it) in the weight field in one go.
async function typeShipmentThen(driver, lastKeys) {
  await byId(driver, 'clear-btn').click();
  for (const [name, value] of [
    ['L', '48'],
    ['W', '40'],
    ['H', '48'],
  ]) {
    await pieceField(driver, 0, name).sendKeys(value);
  }
  await driver.executeScript(HOLD_BOOK);
  await waitFor('the book to be held', 10_000, () => driver.executeScript(`return ${BOOK_HELD}`));
  await pieceField(driver, 0, 'Weight').sendKeys(...lastKeys);
}

describe('an action pressed while the calculation is being recorded', () => {
  let app;
  before(async () => {
    app = await launch();
  });
  after(async () => app?.quit());

  test('Enter and Ctrl+S in one go save the PDF of that calculation', async () => {
    const { driver } = app;
    await typeShipmentThen(driver, ['500', Key.ENTER, Key.chord(Key.CONTROL, 's')]);
    assert.deepEqual(await now(driver, PAGE_NOW), { recording: true, shownClass: '--' }, 'the write is held');
    await now(driver, RELEASE_BOOK);
    await app.waitForDownload(/^freight-class-100-\d{4}-\d{2}-\d{2}-Q-000001\.pdf$/);
    assert.equal((await app.storedHistory()).length, 1);
  });

  test('Copy clicked before the result shows copies it', async () => {
    const { driver } = app;
    const copy = await driver.findElement(By.id('copy-btn'));
    await typeShipmentThen(driver, ['800', Key.ENTER]);
    await driver.actions().move({ origin: copy }).click().perform();
    assert.equal((await now(driver, PAGE_NOW)).recording, true, 'the write is held');
    await now(driver, RELEASE_BOOK);
    const copied = await waitFor('the copied quote', 10_000, async () => {
      const text = await app.clipboard().catch(() => '');
      return text || null;
    });
    assert.match(copied, /^Freight Class: 70\n/);
    assert.match(copied, /800/);
  });
});
