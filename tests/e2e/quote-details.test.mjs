// The shipment details, the freight-line fields and the quote they make:
// typed by keyboard, read back from the saved PDF, printed through the host,
// restored, cleared, and kept through the history file.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key, until } from 'selenium-webdriver';
import { launch, printRecordPath, useApp, waitFor } from './harness.mjs';
import { pieceField } from './pieces.mjs';
import { byId, openSettings, showTab, throughHistoryFile } from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';
import { pdfText } from '../pdf-text.mjs';
import { pressWithCtrl } from './keys.mjs';

const pdfPages = (path) => Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [path], { encoding: 'utf8' }))[1]);

const DETAILS = {
  'quote-reference': 'ACME-77/B',
  'quote-shipper': ['Acme Tools Inc.', '12 Dock Road', 'Chicago IL'],
  'quote-consignee': ['Beta Supply', '400 Main St'],
  'quote-origin': '60601',
  'quote-destination': 'Denver CO',
  'quote-notes': ['Call 30 min before delivery.', 'Gate code 4411.'],
};

// Types into the focused field, line breaks by Shift+Enter-free Enter in a text area.
async function typeLines(element, value) {
  const lines = Array.isArray(value) ? value : [value];
  await element.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  for (const [i, line] of lines.entries()) await element.sendKeys(...(i > 0 ? [Key.ENTER] : []), line);
}

async function fillDetailsByKeyboard(driver) {
  const section = await byId(driver, 'quote-details');
  if ((await section.getAttribute('open')) === null) {
    await section.findElement(By.css('summary')).sendKeys(Key.ENTER);
  }
  for (const [id, value] of Object.entries(DETAILS)) await typeLines(await byId(driver, id), value);
  // The day as a user in the United States types it: month/day/year.
  await byId(driver, 'quote-pickup-date').sendKeys('12/14/2026');
  for (const value of ['liftgate-pickup', 'residential', 'appointment']) {
    await driver.findElement(By.css(`input[name="accessorial"][value="${value}"]`)).sendKeys(Key.SPACE);
  }
}

async function fillLine(driver, index, { measures, type, desc, nmfc, hazmat, notStackable }) {
  for (const [field, value] of Object.entries(measures)) await pieceField(driver, index, field).sendKeys(value);
  if (type) await pieceField(driver, index, 'Type').sendKeys(type);
  if (desc) await pieceField(driver, index, 'Desc').sendKeys(desc);
  if (nmfc) await pieceField(driver, index, 'Nmfc').sendKeys(nmfc);
  if (hazmat) await pieceField(driver, index, 'Hazmat').sendKeys(Key.SPACE);
  if (notStackable) await pieceField(driver, index, 'Stack').sendKeys(Key.SPACE);
}

const pageShipment = (driver) =>
  driver.executeScript(() => ({
    details: Object.fromEntries(
      [...document.querySelectorAll('#quote-details input:not([type=checkbox]), #quote-details textarea')].map((f) => [
        f.id,
        f.value,
      ]),
    ),
    accessorials: [...document.querySelectorAll('input[name="accessorial"]:checked')].map((box) => box.value),
    open: document.getElementById('quote-details').open,
    lines: [...document.querySelectorAll('#pieces-container .piece-line')].map((line) =>
      [...line.querySelectorAll('[data-field]')].map((f) => (f.type === 'checkbox' ? f.checked : f.value)),
    ),
    classes: [...document.querySelectorAll('.piece-class')].map((c) => c.textContent),
  }));

describe('a quote a carrier can take', () => {
  const app = useApp();

  test('details and lines typed by keyboard reach the saved PDF, the printer, a restore and Clear', async () => {
    const { driver } = app;
    const fresh = await pageShipment(driver);
    assert.equal(fresh.open, false, 'a new shipment folds its details');
    assert.equal(fresh.details['quote-reference'], 'Q-000001', 'and is offered the next quote number');
    // Printing refuses as the PDF does, and nothing reaches the printer.
    // (A click: a key press that raises a message box does not return to the driver.)
    await byId(driver, 'print-btn').click();
    const refusal = await driver.wait(until.alertIsPresent(), 5000, 'no message box');
    assert.equal(await refusal.getText(), 'Please calculate a freight class before printing.');
    await refusal.accept();
    assert.equal(existsSync(printRecordPath(app.profile)), false);

    await fillDetailsByKeyboard(driver);
    await fillLine(driver, 0, {
      measures: { L: '48', W: '40', H: '48', Weight: '1000' },
      type: 'Crate',
      desc: 'Machine parts, boxed and strapped to the pallet with steel banding for the whole trip',
      nmfc: '133300',
      hazmat: true,
    });
    await byId(driver, 'add-piece-btn').click();
    await fillLine(driver, 1, { measures: { L: '48', W: '40', H: '48', Weight: '400' }, notStackable: true });
    // The lookup's "Use" fills the piece that last had the focus: piece 2.
    await pieceField(driver, 1, 'Weight').click();
    await byId(driver, 'nmfc-search').sendKeys('Batteries');
    const use = await driver.findElement(By.css('#nmfc-results .nmfc-use'));
    assert.equal(await use.getAttribute('aria-label'), 'Use 22500 for piece 2');
    await use.click();

    const typed = await pageShipment(driver);
    // Each line's fields: handling unit, packages and their type, description,
    // NMFC item, hazmat, stackable, then a hazardous line's description.
    const noHazmatDescription = ['', '', '', ''];
    assert.deepEqual(typed.lines, [
      [
        'Crate',
        '',
        '',
        'Machine parts, boxed and strapped to the pallet with steel banding for the whole trip',
        '133300',
        true,
        true,
        ...noHazmatDescription,
      ],
      ['Pallet', '', '', 'Batteries, Electric Storage', '22500', false, false, ...noHazmatDescription],
    ]);
    assert.deepEqual(typed.classes, ['18.75 lb/ft³ · class 70', '7.50 lb/ft³ · class 125']);
    assert.deepEqual(typed.accessorials, ['liftgate-pickup', 'residential', 'appointment']);
    assert.equal(typed.details['quote-pickup-date'], '2026-12-14');

    await pressWithCtrl(driver, Key.ENTER);
    assert.equal(
      await byId(driver, 'result-lines').getText(),
      'Lines rate from class 70 to 125: carriers may rate each line by its own class.',
    );

    await pressWithCtrl(driver, 's');
    const saved = await app.waitForDownload(/^freight-class-85-\d{4}-\d{2}-\d{2}-ACME-77-B\.pdf$/);
    const text = pdfText(saved);
    for (const expected of [
      'Quote ACME-77/B',
      'Valid until',
      'SHIPPER',
      'CONSIGNEE',
      'Acme Tools Inc.',
      '12 Dock Road',
      'Beta Supply',
      '400 Main St',
      'From 60601 to Denver CO',
      'Pickup date: 2026-12-14',
      'Accessorials: Liftgate at pickup, Residential delivery, Delivery appointment',
      'Lines rate from class 70 to 125',
      'Crate',
      'Machine parts, boxed',
      '133300',
      'Batteries, Electric',
      '22500',
      'Notes',
      'Call 30 min before delivery.',
      'Gate code 4411.',
    ]) {
      assert.ok(text.includes(expected), `"${expected}" in\n${text}`);
    }
    // Each line's row: its type, hazmat mark and own class.
    assert.match(text, /1\s+Crate\s+Machine parts.*133300\s+X\s+48 in.*\s70\s*$/m);
    assert.match(text, /2\s+Pallet\s+Batteries, Electric.*22500\s+48 in.*\s125\s*$/m);

    // Print hands the very same document to the host.
    const record = printRecordPath(app.profile);
    rmSync(record, { force: true });
    await pressWithCtrl(driver, 'p');
    await waitFor('the printed quote', 10_000, () => existsSync(record) && pdfPages(record) > 0);
    assert.equal(pdfPages(record), pdfPages(saved));
    assert.equal(pdfText(record).replace(/Generated: .*/g, ''), text.replace(/Generated: .*/g, ''));

    // Clear empties the shipment and offers the next number: ACME-77/B was no number of the counter.
    await byId(driver, 'clear-btn').click();
    const cleared = await pageShipment(driver);
    assert.equal(cleared.open, false);
    assert.equal(cleared.details['quote-consignee'], '');
    assert.deepEqual(cleared.lines, [['Pallet', '', '', '', '', false, true, '', '', '', '']]);
    assert.equal(cleared.details['quote-reference'], 'Q-000001');

    // A restore brings every detail and line field back.
    await openSettings(driver);
    await showTab(driver, 'history');
    const item = await driver.findElement(By.css('#history-list .history-item'));
    // The line is cut with an ellipsis where it is too long, which the
    // driver's visible text leaves out whole: its text is read instead.
    const quoteLine = await item.findElement(By.css('.history-quote'));
    assert.equal(await driver.executeScript((line) => line.textContent, quoteLine), 'ACME-77/B · Beta Supply');
    await item.click();
    const restored = await pageShipment(driver);
    assert.deepEqual(restored.lines, typed.lines);
    assert.deepEqual(restored.details, typed.details);
    assert.deepEqual(restored.accessorials, typed.accessorials);
    assert.equal(restored.open, true);

    // Through the history file and back: the same shipment again.
    await throughHistoryFile(app);
    const back = await pageShipment(driver);
    assert.deepEqual(back.details, typed.details);
    assert.deepEqual(back.accessorials, typed.accessorials);
    assert.deepEqual(back.lines, typed.lines);
  });

  test('the offered number moves on once a quote with it is saved', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    await pieceField(driver, 0, 'L').sendKeys('48', Key.TAB, '40', Key.TAB, '48', Key.TAB, '500', Key.ENTER);
    await pressWithCtrl(driver, 's');
    await app.waitForDownload(/^freight-class-100-\d{4}-\d{2}-\d{2}-Q-000001\.pdf$/);
    // Once the host has told the page the file was written.
    await waitFor('the quote number to move on', 10_000, async () => (await app.storedState()).quote.next === 2);
    await byId(driver, 'clear-btn').click();
    assert.equal(await byId(driver, 'quote-reference').getAttribute('value'), 'Q-000002');
  });

  test('text past a field limit is refused at the field with a message, not cut', async () => {
    const { driver } = app;
    const origin = await byId(driver, 'quote-origin');
    await driver.executeScript(() => {
      document.getElementById('quote-details').open = true;
    });
    await typeLines(origin, 'x'.repeat(40));
    await origin.sendKeys('y');
    assert.equal(await origin.getAttribute('value'), 'x'.repeat(40));
    assert.equal(await origin.getAttribute('aria-invalid'), 'true');
    assert.equal(
      await byId(driver, 'quote-details-message').getText(),
      'Origin can hold at most 40 characters; 41 were given. Shorten it.',
    );
  });

  test('a pickup date typed as digits is the day they name; a year such as 0031 is refused; empty looks empty', async () => {
    const { driver } = app;
    await driver.executeScript(() => {
      document.getElementById('quote-details').open = true;
    });
    const field = await byId(driver, 'quote-pickup-date');
    const shown = () =>
      driver.executeScript(() => {
        const input = document.getElementById('quote-pickup-date');
        return { value: input.value, placeholder: input.placeholder, invalid: input.getAttribute('aria-invalid') };
      });
    await typeLines(field, '12162026');
    await field.sendKeys(Key.TAB);
    assert.deepEqual(await shown(), { value: '2026-12-16', placeholder: 'YYYY-MM-DD', invalid: null });

    await typeLines(field, '12/31/0031');
    await field.sendKeys(Key.TAB);
    assert.deepEqual(await shown(), { value: '2026-12-16', placeholder: 'YYYY-MM-DD', invalid: 'true' });
    assert.equal(
      await byId(driver, 'quote-details-message').getText(),
      'Pickup date: type a date from 2000 to 2099 as 2026-12-16, 12/16/2026 or 12162026.',
    );

    await field.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE, Key.TAB);
    assert.deepEqual(await shown(), { value: '', placeholder: 'YYYY-MM-DD', invalid: null });
  });

  test('a stored entry of today restores and quotes as before', async () => {
    const state = { history: [palletEntry()] };
    const old = await launch({ state });
    try {
      const { driver } = old;
      await openSettings(driver);
      await showTab(driver, 'history');
      await driver.findElement(By.css('#history-list .history-item')).click();
      const shown = await pageShipment(driver);
      assert.equal(shown.details['quote-reference'], '');
      assert.equal(shown.open, false);
      assert.deepEqual(shown.lines, [['Pallet', '', '', '', '', false, true, '', '', '', '']]);
      await byId(driver, 'pdf-btn').click();
      const file = await old.waitForDownload(/^freight-class-\d+(\.\d+)?-\d{4}-\d{2}-\d{2}\.pdf$/);
      assert.ok(!pdfText(file).includes('Quote '), 'no quote line without details');
    } finally {
      await old.quit();
    }
  });

  test('the rows and the details fit the window at 800 and 950 px', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    await driver.executeScript(() => {
      document.getElementById('quote-details').open = true;
    });
    for (const width of [800, 950]) {
      await driver.manage().window().setRect({ width, height: 1100 });
      const shot = await driver.takeScreenshot();
      const out = process.env.TARNWICK_SCREENSHOT_DIR;
      if (out) writeFileSync(join(out, `quote-details-${width}.png`), Buffer.from(shot, 'base64'));
      // Nothing of a row reaches past the editor, nor a result button past its card.
      const overflow = await driver.executeScript(() => {
        const past = (selector, box) =>
          [...document.querySelectorAll(selector)].some((el) => el.getBoundingClientRect().right > box.right + 1);
        return [
          past('.piece-row *', document.getElementById('pieces-container').getBoundingClientRect()),
          past('.result-action-btn', document.getElementById('results-area').getBoundingClientRect()),
        ];
      });
      assert.deepEqual(overflow, [false, false], `rows and buttons fit at ${width} px`);
    }
  });
});
