// What went out is what the quote book keeps: a quote's PDF and its bill,
// made after the calculation, come back from the book as they went out and
// print again the same (read back with pdftotext); a changed shipment and a
// repeat take new numbers; a number survives the whole program being killed
// and the settings being lost; the book's file carries the bill's packages
// to an empty profile.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { STATE_KEY, launch, useApp, waitFor, withApp } from './harness.mjs';
import { fillPieces, pieceField } from './pieces.mjs';
import {
  allowQuoteBookWrites,
  byId,
  closeIfOpen,
  isDialogOpen,
  openSettings,
  refuseQuoteBookWrites,
  showTab,
  textOf,
} from './dialog.mjs';
import { pdfText } from '../pdf-text.mjs';
import { pressWithCtrl } from './keys.mjs';

// Two lines of 16 and 9 cartons: 25 packages on the bill.
const LINES = [
  { L: '48', W: '40', H: '48', Weight: '500', Qty: '2', Packages: '16', PackageType: 'carton', Desc: 'Bolts' },
  { L: '40', W: '48', H: '40', Weight: '300', Packages: '9', PackageType: 'carton', Desc: 'Nuts' },
];
const PACKAGES_TOTAL = /\b3\s+25\s+1,300 lbs\s+Grand total/;
const BILL_FIELDS = [
  ['bol-carrier', 'Old Dominion'],
  ['bol-scac', 'ODFL'],
  ['bol-pro', 'PRO-5521'],
  ['bol-trailer', 'TR-88'],
  ['bol-seal', 'S-1234'],
  ['bol-bill-to', 'Freight Pay Co'],
];

const valueOf = (driver, id) => driver.executeScript((fieldId) => document.getElementById(fieldId).value, id);
const offered = async (driver) => ({
  quote: await valueOf(driver, 'quote-reference'),
  bill: await valueOf(driver, 'bol-number'),
});

async function typeLines(driver) {
  for (const [index, line] of LINES.entries()) {
    if (index > 0) await byId(driver, 'add-piece-btn').click();
    for (const [field, value] of Object.entries(line)) {
      const element = await pieceField(driver, index, field);
      // The quantity field holds 1 until typed over.
      await element.sendKeys(Key.chord(Key.CONTROL, 'a'));
      await element.sendKeys(value);
    }
  }
}

async function unfold(driver, id) {
  const section = await byId(driver, id);
  if ((await section.getAttribute('open')) === null) await section.findElement(By.css('summary')).click();
}

async function typeOver(driver, id, text) {
  const field = await byId(driver, id);
  await field.sendKeys(Key.chord(Key.CONTROL, 'a'));
  await field.sendKeys(Key.BACK_SPACE);
  if (text) await field.sendKeys(text);
  await field.sendKeys(Key.TAB);
}

async function historyRow(driver, search) {
  if (!(await isDialogOpen(driver))) await openSettings(driver);
  await showTab(driver, 'history');
  await typeOver(driver, 'history-search', search);
  return driver.findElement(By.css('#history-list .history-row'));
}

const noticeSays = (driver, pattern) =>
  waitFor(`a notice matching ${pattern}`, 10_000, async () => pattern.test(await textOf(driver, 'page-notice')));

describe('what went out is what the book keeps', () => {
  const app = useApp();

  test('restored as they went, reprinted the same; changed or repeated, with new numbers; kept through a kill', async () => {
    let { driver } = app;
    await typeLines(driver);
    await app.pressKeys('ctrl+Return');
    await waitFor('the class', 10_000, async () => (await byId(driver, 'class-result').getText()) !== '--');

    // The papers come after the class: details, then the quote, then the bill.
    await unfold(driver, 'quote-details');
    await typeOver(driver, 'quote-consignee', 'Beta Supply');
    await typeOver(driver, 'quote-notes', 'Gate code 4411.');
    await byId(driver, 'pdf-btn').click();
    const quoteText = pdfText(await app.waitForDownload(/^freight-class-.*-Q-000001\.pdf$/));
    assert.match(quoteText, /Beta Supply/);
    await unfold(driver, 'bill-of-lading');
    for (const [id, value] of BILL_FIELDS) await typeOver(driver, id, value);
    await byId(driver, 'bol-terms').sendKeys('Third');
    // Cleared at once, before the host says the file is written: the number
    // belongs to the bill made, the next shipment is offered the next.
    await pressWithCtrl(driver, 'b');
    await byId(driver, 'clear-btn').click();
    assert.deepEqual(await offered(driver), { quote: 'Q-000002', bill: '04000000000000022' });
    const billText = pdfText(await app.waitForDownload('bill-of-lading-04000000000000015.pdf'));
    assert.match(billText, PACKAGES_TOTAL);
    assert.match(billText, /PRO-5521/);

    // The whole program ends at once (the driver's session end kills every
    // process), then starts with its settings lost: the book still knows.
    await app.restart();
    await app.driver.executeScript((key) => localStorage.removeItem(key), STATE_KEY);
    await app.restart();
    ({ driver } = app);
    await noticeSays(driver, /Numbering goes on after the last numbers the quote book holds/);
    assert.deepEqual(await offered(driver), { quote: 'Q-000002', bill: '04000000000000022' });

    // The book's row names the bill; its PRO finds it; a click restores it
    // as it went out, and both papers print again the same, same numbers.
    const row = await historyRow(driver, 'PRO-5521');
    const title = await row.findElement(By.css('.history-quote'));
    assert.equal(await title.getAttribute('textContent'), 'Q-000001 · BOL 04000000000000015 · Beta Supply');
    await app.clickWithPointer(await row.findElement(By.css('.history-item')));
    for (const [id, value] of [['quote-consignee', 'Beta Supply'], ['quote-notes', 'Gate code 4411.'], ...BILL_FIELDS])
      assert.equal(await valueOf(driver, id), value, id);
    assert.equal(await valueOf(driver, 'bol-number'), '04000000000000015');
    await byId(driver, 'pdf-btn').click();
    assert.equal(pdfText(await app.waitForDownload(/^freight-class-.*-Q-000001 \(1\)\.pdf$/)), quoteText);
    await pressWithCtrl(driver, 'b');
    assert.equal(pdfText(await app.waitForDownload('bill-of-lading-04000000000000015 (1).pdf')), billText);

    // Changed, the bill takes the next number, and the book keeps both.
    await typeOver(driver, 'quote-consignee', 'Gamma Ltd');
    await pressWithCtrl(driver, 'b');
    assert.match(pdfText(await app.waitForDownload('bill-of-lading-04000000000000022.pdf')), /Gamma Ltd/);
    await noticeSays(driver, /BOL 04000000000000015 went out on a bill that said otherwise/);
    assert.equal(await valueOf(driver, 'bol-number'), '04000000000000022');

    // Repeated as new from the first: its parties and lines, new numbers,
    // nothing of the old pickup.
    const first = await historyRow(driver, '04000000000000015');
    await app.clickWithPointer(await first.findElement(By.css('.repeat-quote')));
    assert.deepEqual(await offered(driver), { quote: 'Q-000002', bill: '04000000000000039' });
    for (const [id, value] of [
      ['quote-consignee', 'Beta Supply'],
      ['bol-carrier', 'Old Dominion'],
      ['bol-pro', ''],
      ['bol-trailer', ''],
      ['bol-seal', ''],
    ])
      assert.equal(await valueOf(driver, id), value, id);
    assert.equal(await pieceField(driver, 1, 'Packages').getAttribute('value'), '9');
    assert.equal(await byId(driver, 'class-result').getText(), '--', 'a repeat is calculated anew');

    // The book's file, imported on another machine (an empty profile):
    // the bill restored from it prints its 25 packages again.
    await openSettings(driver);
    await showTab(driver, 'history');
    await typeOver(driver, 'history-search', '');
    await byId(driver, 'export-history-btn').click();
    const bookFile = await app.waitForDownload(/^freight-history-.*\.csv$/);
    const other = await launch();
    try {
      await openSettings(other.driver);
      await showTab(other.driver, 'history');
      await byId(other.driver, 'import-history-file').sendKeys(bookFile);
      const imported = await historyRow(other.driver, '04000000000000015');
      assert.deepEqual(await offered(other.driver), { quote: 'Q-000002', bill: '04000000000000039' });
      await other.clickWithPointer(await imported.findElement(By.css('.history-item')));
      await pressWithCtrl(other.driver, 'b');
      const again = pdfText(await other.waitForDownload('bill-of-lading-04000000000000015.pdf'));
      assert.match(again, PACKAGES_TOTAL);
      assert.equal(again, billText, 'the same bill, read as a carrier reads it');
    } finally {
      await other.quit();
    }
  });

  test('a paper the book cannot record is said so, and its file is still saved', async () => {
    const { driver } = app;
    await closeIfOpen(driver);
    await fillPieces(driver, [{ L: '48', W: '40', H: '48', Weight: '640' }]);
    await byId(driver, 'calculate-btn').click();
    await waitFor('the class', 10_000, async () => (await byId(driver, 'class-result').getText()) !== '--');
    await refuseQuoteBookWrites(driver);
    try {
      await byId(driver, 'pdf-btn').click();
      await noticeSays(driver, /^The quote book could not keep this quote as it went out: .* The file is being saved/);
      await app.waitForDownload(/^freight-class-.*\.pdf$/);
    } finally {
      await allowQuoteBookWrites(driver);
    }
  });
});

describe('the last numbers', () => {
  const LAST = {
    quote: { prefix: 'Q-', next: 999999999, validDays: 30 },
    bol: { prefix: '0614141999', next: 999999 },
  };

  test('go out once; then none is offered, a bill is refused at its number, and a station gives new ones', async () => {
    await withApp({ state: LAST }, async (app) => {
      const { driver } = app;
      const calculate = async () => {
        await fillPieces(driver, [{ L: '48', W: '40', H: '48', Weight: '500' }]);
        await byId(driver, 'calculate-btn').click();
        await waitFor('the class', 10_000, async () => (await byId(driver, 'class-result').getText()) !== '--');
      };
      await calculate();
      assert.deepEqual(await offered(driver), { quote: 'Q-999999999', bill: '06141419999999994' });
      await pressWithCtrl(driver, 'b');
      await app.waitForDownload('bill-of-lading-06141419999999994.pdf');
      await noticeSays(driver, /^Every BOL number starting 0614141999 has been handed out/);
      await byId(driver, 'pdf-btn').click();
      await app.waitForDownload(/-Q-999999999\.pdf$/);
      await noticeSays(driver, /^Every quote number of prefix Q- has been handed out/);

      await calculate();
      assert.deepEqual(await offered(driver), { quote: '', bill: '' });
      await unfold(driver, 'bill-of-lading');
      await pressWithCtrl(driver, 'b');
      const refused = await driver.executeScript(() => {
        const field = document.getElementById('bol-number');
        return {
          invalid: field.getAttribute('aria-invalid'),
          message: document.getElementById('bol-message').textContent,
        };
      });
      assert.equal(refused.invalid, 'true');
      assert.match(refused.message, /^Every BOL number starting 0614141999 has been handed out: set a new/);

      // A station takes the leading digits of a fresh serial.
      await openSettings(driver);
      await showTab(driver, 'defaults');
      await typeOver(driver, 'setting-bol-next', '1');
      await typeOver(driver, 'setting-bol-station', '2');
      assert.equal((await app.storedState()).bol.station, '2');
      await closeIfOpen(driver);
      assert.equal(await valueOf(driver, 'bol-number'), '06141419992000017');
    });
  });
});
