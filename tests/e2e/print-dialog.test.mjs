// The system print dialog answered as a user answers it, under a window
// manager: Escape closes it and the quote number stays where it was; Print
// (here to the file the dialog offers in Downloads) moves it on.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { describe, it } from 'node:test';
import { waitFor, withApp } from './harness.mjs';
import { byId } from './dialog.mjs';
import { fillPieces } from './pieces.mjs';

const WAIT_MS = 20_000;
// The dialog's title: the job it prints.
const DIALOG = 'Freight quote';

async function calculateAndPrint(app) {
  const { driver } = app;
  await fillPieces(driver, [{ L: '48', W: '40', H: '48', Weight: '500' }]);
  await app.clickWithPointer(await byId(driver, 'calculate-btn'));
  await waitFor('the class', WAIT_MS, async () => (await byId(driver, 'class-result').getText()) === '100');
  await app.clickWithPointer(await byId(driver, 'print-btn'));
  await waitFor(
    'the print dialog to take the keyboard',
    WAIT_MS,
    async () => (await app.activeWindowTitle()) === DIALOG,
  );
}

const offeredNumber = async (driver) => {
  await byId(driver, 'clear-btn').click();
  return byId(driver, 'quote-reference').getAttribute('value');
};

describe('the print dialog', () => {
  it('keeps the quote number when closed and moves it on when the quote is printed', async () => {
    await withApp({ windowManager: true, printDialog: true }, async (app) => {
      const { driver } = app;
      await calculateAndPrint(app);
      await app.pressKeys('Escape');
      await waitFor('the dialog to close', WAIT_MS, async () => (await app.activeWindowTitle()) !== DIALOG);
      assert.equal(await offeredNumber(driver), 'Q-000001', 'a closed dialog printed nothing');

      await calculateAndPrint(app);
      // The one printer here, Print to File, chosen with Down; then Print.
      await app.pressKeys('Down');
      await app.pressKeys('alt+p');
      await waitFor('the printed quote in Downloads', WAIT_MS, () =>
        readdirSync(app.profile.downloads).some((name) => /^freight-class-100-.+-Q-000001\.pdf$/.test(name)),
      );
      await waitFor('the next number', WAIT_MS, async () => (await offeredNumber(driver)) === 'Q-000002');
    });
  });
});
