// A result that no longer matches the pieces is never handed on: after each
// kind of change the card shows it is stale, PDF refuses with its message
// and Copy leaves the clipboard as it was; calculating or restoring clears it.
import { afterEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { By, until } from 'selenium-webdriver';
import { useApp } from './harness.mjs';
import { inPieceRow, pieceField } from './pieces.mjs';
import { closeIfOpen, openSettings, showTab, textOf } from './dialog.mjs';

const STALE_PIECES = 'Piece values have changed since the last calculation. Please recalculate before exporting a PDF.';
const NO_RESULT = 'Please calculate a freight class before exporting a PDF.';

const click = (driver, id) => driver.findElement(By.id(id)).click();

// Two pieces typed in, calculated, and the result copied.
async function calculatedTwoPieces(app) {
  const { driver } = app;
  await click(driver, 'clear-btn');
  await click(driver, 'add-piece-btn');
  for (const [index, values] of [
    [0, ['48', '40', '48', '500']],
    [1, ['24', '24', '24', '100']],
  ]) {
    for (const [k, field] of ['L', 'W', 'H', 'Weight'].entries()) {
      await (await pieceField(driver, index, field)).sendKeys(values[k]);
    }
  }
  await click(driver, 'calculate-btn');
  await click(driver, 'copy-btn');
  await driver.wait(async () => (await textOf(driver, 'copy-btn')).trim() === 'Copied!', 5000);
  return app.clipboard();
}

// Every line about the result, dimmed while it is stale.
const RESULT_LINES = ['class-result', 'result-scale', 'result-hint', 'result-totals', 'result-warnings'];

function staleLook(driver) {
  return driver.executeScript((lines) => {
    const stale = document.getElementById('results-area').classList.contains('stale');
    const dimmed = lines.filter((id) => Number(getComputedStyle(document.getElementById(id)).opacity) < 1);
    return {
      stale,
      note: document.getElementById('stale-note')?.hidden === false,
      dimmed: dimmed.length === lines.length ? 'all' : dimmed.length === 0 ? 'none' : dimmed.join(', '),
    };
  }, RESULT_LINES);
}

async function alertText(driver) {
  const box = await driver.wait(until.alertIsPresent(), 5000, 'no message box');
  const text = await box.getText();
  await box.accept();
  return text;
}

describe('stale results', () => {
  const app = useApp();
  afterEach(async () => closeIfOpen(app.driver));

  // The added piece gets values of its own, so that the new calculation succeeds.
  const addPiece = async (driver) => {
    await click(driver, 'add-piece-btn');
    for (const field of ['L', 'W', 'H', 'Weight']) await (await pieceField(driver, 2, field)).sendKeys('10');
  };
  const cases = [
    ['a typed value', async (driver) => (await pieceField(driver, 0, 'Weight')).sendKeys('0')],
    ['a value typed back to the same number', async (driver) => (await pieceField(driver, 0, 'L')).sendKeys('.0')],
    ['a piece added', addPiece],
    ['a piece deleted', (driver) => driver.findElement(By.css(inPieceRow(1, '.piece-delete'))).click()],
    ['a unit switch', (driver) => driver.findElement(By.css('#dim-unit-toggle [data-unit="cm"]')).click()],
    [
      'a handling unit changed',
      async (driver) => {
        const select = await driver.findElement(By.css(inPieceRow(0, 'select[data-field="Type"]')));
        await select.click();
        await select.findElement(By.css('option[value="Crate"]')).click();
      },
    ],
  ];
  for (const [change, makeChange] of cases) {
    test(`after ${change}: the card looks stale, PDF and Copy refuse; a new calculation clears it`, async () => {
      const { driver } = app;
      const copied = await calculatedTwoPieces(app);
      assert.deepEqual(await staleLook(driver), { stale: false, note: false, dimmed: 'none' });

      await makeChange(driver);
      assert.deepEqual(await staleLook(driver), { stale: true, note: true, dimmed: 'all' });
      await click(driver, 'pdf-btn');
      assert.equal(await alertText(driver), STALE_PIECES);
      await click(driver, 'copy-btn');
      assert.equal((await textOf(driver, 'copy-btn')).trim(), 'Recalculate first');
      assert.equal(await app.clipboard(), copied, 'the clipboard keeps the earlier copy');

      await click(driver, 'calculate-btn');
      assert.deepEqual(await staleLook(driver), { stale: false, note: false, dimmed: 'none' });
      // Back to inches for the next case.
      await driver.findElement(By.css('#dim-unit-toggle [data-unit="in"]')).click();
    });
  }

  test('after Clear there is no result to hand on', async () => {
    const { driver } = app;
    const copied = await calculatedTwoPieces(app);
    await click(driver, 'clear-btn');
    assert.deepEqual(await staleLook(driver), { stale: false, note: false, dimmed: 'none' });
    assert.equal(await textOf(driver, 'class-result'), '--');
    await click(driver, 'pdf-btn');
    assert.equal(await alertText(driver), NO_RESULT);
    await click(driver, 'copy-btn');
    assert.equal(await app.clipboard(), copied);
    assert.deepEqual(readdirSync(app.profile.downloads), []);
  });

  test('restoring an entry over a stale result shows a current one that Copy hands on', async () => {
    const { driver } = app;
    await calculatedTwoPieces(app);
    await (await pieceField(driver, 0, 'Weight')).sendKeys('9');
    assert.equal((await staleLook(driver)).stale, true);
    await openSettings(driver);
    await showTab(driver, 'history');
    await driver.findElement(By.css('#history-list .history-item')).click();
    assert.deepEqual(await staleLook(driver), { stale: false, note: false, dimmed: 'none' });
    await click(driver, 'copy-btn');
    await driver.wait(async () => (await textOf(driver, 'copy-btn')).trim() === 'Copied!', 5000);
    assert.match(await app.clipboard(), /^Freight Class: 100\n/);
  });
});
