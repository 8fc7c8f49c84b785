// The bill of lading on the user's road: typed by keyboard, refused where a
// field must be filled in or holds no number, saved with Ctrl+B and read
// back as a clerk would (pdftotext for the text, zbarimg for the barcode on
// the rendered page), printed as the same document, and kept through
// restore, Clear and the history file.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, rmSync } from 'node:fs';
import { By, Key, until } from 'selenium-webdriver';
import { printRecordPath, useApp, waitFor } from './harness.mjs';
import { pieceField } from './pieces.mjs';
import { byId, throughHistoryFile } from './dialog.mjs';
import { BOLTS_LINE, PAINT_LINE } from '../support/bill-lines.mjs';
import { pdfText } from '../pdf-text.mjs';
import { pressWithCtrl } from './keys.mjs';

// What a scanner reads on page 1 of the file, rendered at 300 dpi.
function scanned(path) {
  execFileSync('pdftoppm', ['-r', '300', '-png', '-f', '1', '-l', '1', '-singlefile', path, `${path}-p1`], {
    timeout: 60_000,
  });
  return spawnSync('zbarimg', ['-q', '--raw', `${path}-p1.png`], { encoding: 'utf8', timeout: 60_000 }).stdout.trim();
}

// A message box raised by a click, its text, accepted.
async function messageBox(driver) {
  const box = await driver.wait(until.alertIsPresent(), 5000, 'no message box');
  const text = await box.getText();
  await box.accept();
  return text;
}

const fieldState = (driver, id) =>
  driver.executeScript((fieldId) => {
    const field = document.getElementById(fieldId);
    return {
      value: field.value,
      invalid: field.getAttribute('aria-invalid') === 'true',
      focused: document.activeElement === field,
      message: document.getElementById('bol-message').textContent,
    };
  }, id);

// A field's text, its mark and the message it is described by.
const markedField = (driver, field) =>
  driver.executeScript(
    (element) => ({
      value: element.value,
      invalid: element.getAttribute('aria-invalid') === 'true',
      message: document.getElementById(element.getAttribute('aria-describedby'))?.textContent ?? '',
    }),
    field,
  );

// Typed over what a field holds, line by line (Return pressed through X,
// as below), then left with Tab.
async function typeOver(app, field, lines) {
  await field.sendKeys(Key.chord(Key.CONTROL, 'a'));
  for (const [k, line] of lines.entries()) {
    if (k > 0) await app.pressKeys('Return');
    await field.sendKeys(line);
  }
  await field.sendKeys(Key.TAB);
}

// The paint's own description says again what its basic description says.
const LINES = [BOLTS_LINE, { ...PAINT_LINE, Desc: 'Paint' }];
// The number with the registrant's contract, as 49 CFR 172.604 asks.
const CHEMTREC = '800-424-9300 (CHEMTREC, CCN 778899)';

// The styles that make a field look like the page's other fields, read once
// a theme's cross-fade is over.
const LOOK = ['fontSize', 'paddingLeft', 'paddingTop', 'borderTopWidth', 'borderRadius', 'backgroundColor', 'color'];
const looks = (driver, id) =>
  driver.executeScript(
    (fieldId, keys) => {
      for (const fade of document.getAnimations()) fade.finish();
      const style = getComputedStyle(document.getElementById(fieldId));
      return Object.fromEntries(keys.map((key) => [key, style[key]]));
    },
    id,
    LOOK,
  );
const PACKING_GROUPS = ['', 'I', 'II', 'III'];

// Typed as a person types: a select (the packing group) is opened with
// Space and stepped with the arrow keys through the engine's own menu,
// which only X keys reach. Once that menu has had X keys, this driver's
// Enter no longer reaches the page, so from there on Enter and Ctrl+Enter
// are pressed through X as well.
async function typeLine(app, index, line) {
  const { driver } = app;
  for (const [field, value] of Object.entries(line)) {
    const element = await pieceField(driver, index, field);
    if (field === 'PackingGroup') {
      await driver.executeScript((select) => select.focus(), element);
      await app.pressKeys('space');
      for (let k = 0; k < PACKING_GROUPS.indexOf(value); k++) await app.pressKeys('Down');
      await app.pressKeys('Return');
      await waitFor(
        `packing group ${value} chosen`,
        10_000,
        async () => (await element.getAttribute('value')) === value,
      );
    } else if (value === true) await element.sendKeys(Key.SPACE);
    else {
      // The quantity field holds 1 until typed over.
      await element.sendKeys(Key.chord(Key.CONTROL, 'a'));
      await element.sendKeys(value);
    }
  }
}

describe('the bill of lading', () => {
  const app = useApp();

  test('typed, refused where a field is missing, saved, scanned, printed, restored, cleared and exchanged', async () => {
    const { driver } = app;
    assert.equal((await fieldState(driver, 'bol-number')).value, '04000000000000015', 'the offered number');
    assert.equal(await byId(driver, 'bill-of-lading').getAttribute('open'), null, 'folded until used');
    await byId(driver, 'bill-of-lading').findElement(By.css('summary')).click();
    // (A click: a key press that raises a message box does not return to the driver.)
    await byId(driver, 'bol-btn').click();
    assert.equal(await messageBox(driver), 'Please calculate a freight class before making a bill of lading.');

    await typeLine(app, 0, LINES[0]);
    await byId(driver, 'add-piece-btn').click();
    await typeLine(app, 1, LINES[1]);
    await app.pressKeys('ctrl+Return');
    await driver.wait(async () => (await byId(driver, 'class-result').getText()) !== '--', 10_000, 'no result');

    // A wrong check digit is refused at the field, naming the right one.
    const number = await byId(driver, 'bol-number');
    await number.sendKeys(Key.chord(Key.CONTROL, 'a'));
    await number.sendKeys('04000000000000019');
    await number.sendKeys(Key.TAB);
    assert.deepEqual(await fieldState(driver, 'bol-number'), {
      value: '04000000000000015',
      invalid: true,
      focused: false,
      message: 'BOL number: the check digit of 0400000000000001 is 5, not 9.',
    });
    // Counts and weights are read one way: text that is no number is refused
    // once its field is left (a line's packages going back to what they
    // were, the orders kept as typed), and numbers grouped by thousands count.
    const paintPackages = () => pieceField(driver, 1, 'Packages');
    const orders = () => byId(driver, 'bol-orders');
    const refusals = [
      [
        paintPackages,
        ['12 ctn'],
        {
          value: '4',
          message: 'Piece 2 packages: type a whole number (12 or 1,250); the kind of package goes in Package type.',
        },
      ],
      [
        orders,
        ['PO-7; 1,200; 1,250 lbs', 'PO-8; 2 pallets; 800'],
        {
          value: 'PO-7; 1,200; 1,250 lbs\nPO-8; 2 pallets; 800',
          message: 'Customer orders, line 2: type the packages as a whole number (12 or 1,250), not "2 pallets".',
        },
      ],
    ];
    for (const [field, typed, kept] of refusals) {
      await typeOver(app, await field(), typed);
      assert.deepEqual(await markedField(driver, await field()), { ...kept, invalid: true }, typed.join('\n'));
    }
    await typeOver(app, await paintPackages(), ['1,250']);
    await typeOver(app, await orders(), ['PO-7; 1,200; 1,250 lbs', 'PO-8; 4; 800']);
    for (const field of [paintPackages, orders])
      assert.equal((await markedField(driver, await field())).invalid, false, 'taken once it reads');
    // The orders weigh more than the lines: said beside them, not refused.
    assert.equal(
      await byId(driver, 'bol-orders-note').getText(),
      'The orders weigh 2,050 lbs and the freight lines 1,150 lbs: 900 lbs apart.',
    );

    // The services and the pickup date, with the pointer where a person clicks.
    await byId(driver, 'quote-details').findElement(By.css('summary')).click();
    for (const service of ['liftgate-delivery', 'appointment'])
      await driver.findElement(By.css(`input[name="accessorial"][value="${service}"]`)).click();
    await typeOver(app, await byId(driver, 'quote-pickup-date'), ['12/18/2026']);

    await byId(driver, 'bol-carrier').sendKeys('Old Dominion');
    // A SCAC typed in lower case is taken in capitals.
    await typeOver(app, await byId(driver, 'bol-scac'), ['odfl']);
    assert.deepEqual(await markedField(driver, await byId(driver, 'bol-scac')), {
      value: 'ODFL',
      invalid: false,
      message: '',
    });
    await byId(driver, 'bol-terms').sendKeys('Third');

    // Third party without the party that pays: the field is marked.
    await byId(driver, 'bol-btn').click();
    const billTo = await fieldState(driver, 'bol-bill-to');
    assert.equal(billTo.invalid && billTo.focused, true);
    assert.match(billTo.message, /^Third party freight charges: fill in Bill to/);
    const billToField = await byId(driver, 'bol-bill-to');
    await billToField.sendKeys('Freight Pay Co');
    await app.pressKeys('Return');
    await billToField.sendKeys('Box 1, Austin TX');

    // A hazardous line without an emergency number: that field is marked.
    await pressWithCtrl(driver, 'b');
    const phone = await fieldState(driver, 'bol-emergency-phone');
    assert.equal(phone.invalid && phone.focused, true);
    assert.match(phone.message, /^Emergency response telephone number/);
    await byId(driver, 'bol-emergency-phone').sendKeys(CHEMTREC);
    assert.equal((await fieldState(driver, 'bol-emergency-phone')).value, CHEMTREC, 'taken whole');
    // The telephone field looks as the page's other fields do, in both themes.
    for (const dark of [false, true]) {
      await driver.executeScript((on) => document.body.classList.toggle('dark-mode', on), dark);
      assert.deepEqual(await looks(driver, 'bol-emergency-phone'), await looks(driver, 'bol-carrier'), `dark ${dark}`);
    }
    await driver.executeScript(() => document.body.classList.remove('dark-mode'));

    // Letters the bill's font has not: refused with a message naming them,
    // never printed as "?".
    const instructions = await byId(driver, 'bol-special-instructions');
    await instructions.sendKeys('Dock 4, Łódź');
    await byId(driver, 'bol-btn').click();
    assert.equal(
      await messageBox(driver),
      'The bill of lading cannot print Ł ź: its font has no such characters. Write them in Latin letters.',
    );
    await instructions.sendKeys(Key.chord(Key.CONTROL, 'a'));
    await instructions.sendKeys(Key.BACK_SPACE);

    await pressWithCtrl(driver, 'b');
    const saved = await app.waitForDownload(/^bill-of-lading-04000000000000015\.pdf$/);
    assert.equal(scanned(saved), '04000000000000015');
    const text = pdfText(saved);
    for (const expected of [
      'BILL OF LADING',
      'Date: 2026-12-18',
      'LTL ONLY',
      'Shipper signature',
      'Accessorials: Liftgate at delivery, Delivery appointment',
      'Page 1 of 1',
      'Carrier name: Old Dominion',
      'SCAC: ODFL',
      'Freight Pay Co',
    ]) {
      assert.ok(text.includes(expected), `"${expected}" in\n${text}`);
    }
    // Every count and weight printed as it is counted, grouped by thousands.
    for (const row of [
      /\bPO-7\s+1,200\s+1,250 lbs\b/,
      /\bPO-8\s+4\s+800 lbs\b/,
      /Grand total\s+1,204\s+2,050 lbs\b/,
      /\b2\s+Pallet\s+8\s+carton\s+1,000 lbs\s+Bolts\s+156600\s+100\b/,
      /\b1\s+Pallet\s+1,250\s+pail\s+150 lbs\s+X\s+UN1263, Paint, 3, PG II\s+250\b/,
      /\b3\s+1,258\s+1,150 lbs\s+Grand total/,
    ])
      assert.match(text, row);
    assert.ok(text.includes(`Emergency response telephone number: ${CHEMTREC}`), text);

    // Print hands the very same document to the host, under the bill's name
    // for the print dialog's title.
    const record = printRecordPath(app.profile);
    rmSync(record, { force: true });
    await driver.executeScript(() => {
      const printer = window.webkit.messageHandlers.printQuote;
      const post = printer.postMessage.bind(printer);
      printer.postMessage = (message) => {
        window.printTitle = message.title;
        return post(message);
      };
    });
    await byId(driver, 'bol-print-btn').click();
    await waitFor('the printed bill', 10_000, () => existsSync(record));
    assert.equal(pdfText(record), text);
    assert.equal(await driver.executeScript(() => window.printTitle), 'Bill of lading 04000000000000015');

    // Calculated again, the quote book keeps the shipment with its bill.
    await app.pressKeys('ctrl+Return');
    await waitFor('the quote with its bill', 10_000, async () =>
      (await app.storedHistory()).some((entry) => entry.details?.bill?.carrier === 'Old Dominion'),
    );

    // The number moved on: Clear offers the next, with nothing else of the bill.
    await byId(driver, 'clear-btn').click();
    assert.equal((await fieldState(driver, 'bol-number')).value, '04000000000000022');
    assert.equal((await fieldState(driver, 'bol-carrier')).value, '');
    assert.equal(await byId(driver, 'bill-of-lading').getAttribute('open'), null);

    await throughHistoryFile(app);
    for (const [id, value] of [
      ['bol-number', '04000000000000015'],
      ['bol-carrier', 'Old Dominion'],
      ['bol-scac', 'ODFL'],
      ['bol-terms', 'third-party'],
      ['bol-bill-to', 'Freight Pay Co\nBox 1, Austin TX'],
      ['bol-emergency-phone', CHEMTREC],
    ])
      assert.equal((await fieldState(driver, id)).value, value, id);
    // Each line comes back as it went: the bolts' two units one line, their
    // cartons once; the paint the second.
    assert.equal(await pieceField(driver, 0, 'Qty').getAttribute('value'), '2');
    assert.equal(await pieceField(driver, 0, 'Packages').getAttribute('value'), '8');
    assert.equal(await pieceField(driver, 1, 'UnNumber').getAttribute('value'), 'UN1263');
  });
});
