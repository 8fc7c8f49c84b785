// The history CSV in the real host: numbers that stay true through a round
// trip in every unit combination, the notice after each import, cells that a
// spreadsheet would run, and a file too large for the storage.
import { afterEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { useApp, withApp } from './harness.mjs';
import {
  allowQuoteBookWrites,
  byId,
  clearHistory,
  closeIfOpen,
  isDialogOpen,
  openSettings,
  refuseQuoteBookWrites,
  showTab,
  textOf,
} from './dialog.mjs';
import { pieceField } from './pieces.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';
import { pdfText } from '../pdf-text.mjs';

const HEADER = '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class"';
const FIXTURES = new URL('../page/fixtures/', import.meta.url);
const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-csv-'));
const writeScratch = (name, text) => {
  const path = join(scratch, name);
  writeFileSync(path, text);
  return path;
};

const click = (driver, id) => byId(driver, id).click();

async function typePiece(driver, values) {
  const inputs = await driver.findElements(By.css('#pieces-container .piece-row > input[data-field]'));
  for (const [k, value] of values.entries()) {
    await inputs[k].sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
    await inputs[k].sendKeys(value);
  }
}

const shownResult = (driver) =>
  driver.executeScript(() => ({
    cls: document.getElementById('class-result').textContent,
    density: document.getElementById('density-result').textContent,
  }));

async function historyTab(driver) {
  if (!(await isDialogOpen(driver))) await openSettings(driver);
  await showTab(driver, 'history');
}

async function importFile(app, path) {
  const { driver } = app;
  await historyTab(driver);
  await driver.executeScript(() => document.getElementById('page-notice')?.classList.remove('visible'));
  await byId(driver, 'import-history-file').sendKeys(path);
  // A large file shows its progress on the notice first.
  const finalNotice = () =>
    driver.executeScript(() => {
      const notice = document.getElementById('page-notice');
      return notice?.classList.contains('visible') && !notice.textContent.startsWith('Reading ')
        ? notice.textContent
        : null;
    });
  return driver.wait(finalNotice, 20000, 'no notice after the import');
}

describe('history CSV round trip', () => {
  const app = useApp();
  afterEach(async () => closeIfOpen(app.driver));

  test('export, import, restore and Calculate give each entry its class and density in all four unit combinations', async () => {
    const { driver } = app;
    const combinations = [
      ['in', 'lbs', ['48', '40', '48', '500']],
      ['cm', 'lbs', ['120', '100', '80', '250']],
      ['in', 'kg', ['40', '30', '20', '150']],
      ['cm', 'kg', ['120', '100', '80', '250']],
    ];
    const recorded = [];
    for (const [dim, wt, values] of combinations) {
      await driver.findElement(By.css(`#dim-unit-toggle [data-unit="${dim}"]`)).click();
      await driver.findElement(By.css(`#wt-unit-toggle [data-unit="${wt}"]`)).click();
      await typePiece(driver, values);
      await click(driver, 'calculate-btn');
      recorded.unshift(await shownResult(driver));
    }
    // Class 70 for 120 x 100 x 80 cm at 250 kg, as a shipper expects.
    assert.deepEqual(recorded[0], { cls: '70', density: '16.26' });

    await historyTab(driver);
    await click(driver, 'export-history-btn');
    const exported = await app.waitForDownload(/^freight-history-.*\.csv$/);
    await clearHistory(driver);
    assert.equal(await importFile(app, exported), 'Imported 4 entries.');
    await closeIfOpen(driver);

    // Each Calculate records an entry in front, so the k-th imported entry
    // stands k places further down after k rounds.
    const again = [];
    for (let k = 0; k < recorded.length; k++) {
      await historyTab(driver);
      await driver.executeScript((i) => document.querySelectorAll('#history-list .history-item')[i].click(), 2 * k);
      await click(driver, 'calculate-btn');
      again.push(await shownResult(driver));
    }
    assert.deepEqual(again, recorded);
  });

  // An import takes only dates and numbers for these fields now; entries an
  // earlier import kept may still hold such text.
  test('a cell a spreadsheet would run is written with an apostrophe; numbers stay as they are', async () => {
    const entry = (timestamp, Density) => ({ ...palletEntry({ Density }), timestamp });
    const state = { history: [entry('=HYPERLINK("http://x")', '+9.38'), entry('@SUM(A1)', '-1')] };
    await withApp({ state }, async (stored) => {
      const { driver } = stored;
      await historyTab(driver);
      await click(driver, 'export-history-btn');
      const lines = readFileSync(await stored.waitForDownload(/^freight-history-.*\.csv$/), 'utf8').split('\n');
      assert.deepEqual(lines.slice(1), [
        `"'=HYPERLINK(""http://x"")","P1:48x40x48/500lbs","500.0","'+9.38","100"`,
        `"'@SUM(A1)","P1:48x40x48/500lbs","500.0","'-1","100"`,
      ]);
    });
  });
});

describe('the import notice', () => {
  const app = useApp();
  afterEach(async () => closeIfOpen(app.driver));

  const cases = [
    [
      'a semicolon file with decimal commas',
      new URL('semicolon-decimal-comma.csv', FIXTURES).pathname,
      'Imported 3 entries.',
    ],
    [
      'a file with three bad lines',
      new URL('three-bad-lines.csv', FIXTURES).pathname,
      'Imported 2 entries. Skipped 3 lines (line 3: it has fewer than 5 fields; line 4: no piece could be read; ' +
        'line 7: the class is not a number).',
    ],
    [
      'a line with a field over a megabyte',
      writeScratch('long-field.csv', `${HEADER}\n"${'x'.repeat(1024 * 1024 + 1)}","P1:1x1x1/1lbs","1.0","1.00","500"`),
      'Nothing was imported: the file holds no entry this page can read. ' +
        'Skipped 1 line (line 2: a field is longer than a megabyte).',
    ],
    [
      'a file of no entries',
      writeScratch('empty.csv', `${HEADER}\n`),
      'Nothing was imported: the file holds no entry this page can read.',
    ],
  ];
  for (const [name, path, notice] of cases) {
    test(name, async () => assert.equal(await importFile(app, path), notice));
  }

  test('the semicolon file reads its decimal commas as decimal points', async () => {
    const { driver } = app;
    await historyTab(driver);
    await clearHistory(driver);
    await importFile(app, new URL('semicolon-decimal-comma.csv', FIXTURES).pathname);
    const { history } = await app.storedState();
    // The book keeps them newest first; the file lists the oldest first.
    assert.deepEqual(
      history.map((entry) => [entry.pieces.length, entry.Weight, entry.Density, entry.Class]),
      [
        [1, '500.01', '9.53', 100],
        [2, '500', '12.23', 85],
        [1, '500', '9.38', 100],
      ],
    );
  });
});

describe('a refused save', () => {
  const app = useApp();
  afterEach(async () => closeIfOpen(app.driver));

  test('an import the quote book cannot write is named, adds nothing, and later saves still work', async () => {
    const { driver } = app;
    const lines = Array.from(
      { length: 12 },
      (_, n) => `"2026-01-0${(n % 9) + 1}T10:00:0${n % 10}.000Z","P1:48x40x48/500lbs","500.0","9.38","100"`,
    );
    const file = writeScratch('refused.csv', [HEADER, ...lines].join('\n'));
    await refuseQuoteBookWrites(driver);
    const notice = await importFile(app, file);
    assert.match(notice, /^The imported file could not be saved: the quote book refused it .*Nothing was added\.$/);
    assert.equal(await textOf(driver, 'history-list').then((t) => t.trim()), 'No calculations yet');
    await allowQuoteBookWrites(driver);
    await closeIfOpen(driver);

    await typePiece(driver, ['48', '40', '48', '500']);
    await click(driver, 'calculate-btn');
    await click(driver, 'theme-toggle');
    const stored = await app.storedState();
    assert.equal(stored.history.length, 1);
    assert.equal(stored.theme, 'dark');
    assert.equal(await textOf(driver, 'class-result'), '100');
  });
});

describe('files no spreadsheet of ours writes, and imports that would remove your entries', () => {
  const app = useApp({ state: { history: [palletEntry(), palletEntry()] } });
  afterEach(async () => closeIfOpen(app.driver));

  const pallet = (minute) =>
    `"2026-05-01T14:${String(minute).padStart(2, '0')}:00.000Z","P1:48x40x48/500lbs","500","9.38","100"`;

  test('CR-only line ends and NUL characters: the lines are read, the times clean', async () => {
    const { driver } = app;
    const file = `${HEADER}\r${pallet(1)}\r${pallet(2)}`.split('').join('\0');
    assert.equal(await importFile(app, writeScratch('cr-nul.csv', file)), 'Imported 2 entries.');
    const { history } = await app.storedState();
    assert.deepEqual(
      history.map((entry) => entry.timestamp),
      [palletEntry().timestamp, palletEntry().timestamp, '2026-05-01T14:02:00.000Z', '2026-05-01T14:01:00.000Z'],
    );
    await historyTab(driver);
    await clearHistory(driver);
  });

  test('lines no calculation gives are skipped with the reason', async () => {
    const lines = [
      pallet(1),
      '"2026-05-01T14:02:00.000Z","P1:48x40x48/500lbs","500","9.38","9.5"',
      '"2026-05-01T14:03:00.000Z","P1:48x40x48/500lbs","500","9.38","55"',
      '"x","P1:48x40x48/500lbs","500","9.38","100"',
    ];
    assert.equal(
      await importFile(app, writeScratch('unfit.csv', [HEADER, ...lines].join('\n'))),
      'Imported 1 entry. Skipped 3 lines (line 3: class 9.5 is not on the Classic (18 classes) scale; ' +
        'line 4: class 55 is not what its pieces give (class 100); line 5: the time "x" is not a date).',
    );
  });

  test('a file of more entries than the history keeps asks first; no keeps the history, yes takes the file', async () => {
    const { driver } = app;
    const before = (await app.storedState()).history;
    assert.equal(before.length, 1);
    const path = writeScratch(
      'sixty.csv',
      [HEADER, ...Array.from({ length: 60 }, (_, n) => pallet(n % 60))].join('\n'),
    );
    await historyTab(driver);
    for (const answer of ['dismiss', 'accept']) {
      await driver.executeScript(() => document.getElementById('page-notice')?.classList.remove('visible'));
      await byId(driver, 'import-history-file').sendKeys(path);
      const question = await driver.wait(
        () =>
          driver
            .switchTo()
            .alert()
            .catch(() => null),
        10000,
        'no question',
      );
      assert.equal(
        await question.getText(),
        // One line of the file is the book's quote already.
        'The quote book keeps 50 quotes: importing 59 entries removes your one quote. ' +
          'Export the quote book first to keep a copy. Import the file?',
      );
      await question[answer]();
      await driver.wait(
        () => driver.executeScript(() => document.getElementById('page-notice')?.classList.contains('visible')),
        10000,
      );
      const { history } = await app.storedState();
      if (answer === 'dismiss') {
        assert.equal(await textOf(driver, 'page-notice'), 'Nothing was imported; the quote book is as it was.');
        assert.deepEqual(history, before);
      } else {
        assert.equal(
          await textOf(driver, 'page-notice'),
          'Imported 59 entries. Skipped 1 duplicate. The book keeps the last 50 quotes: 10 older quotes were not kept.',
        );
        // The newest 50, newest first.
        assert.deepEqual(
          history.map((entry) => entry.timestamp),
          Array.from({ length: 50 }, (_, n) => `2026-05-01T14:${String(59 - n).padStart(2, '0')}:00.000Z`),
        );
      }
    }
  });
});

// Our own export of a quote without a quote number, saved again by
// LibreOffice Calc (how: tests/page/csv-shipment.test.mjs), imported into an
// empty book and restored: every field where it was, the line of Qty 2 one
// line again, and the bill made from it counts 25 packages as the one that
// went out did (the file of version 1.3.0 gave 47, the consignee as the
// quote number).
describe('a quote book file saved again by LibreOffice Calc', () => {
  const app = useApp();
  afterEach(async () => closeIfOpen(app.driver));

  const fieldValues = (driver, ids) =>
    driver.executeScript((list) => list.map((id) => document.getElementById(id).value), ids);
  const FIELDS = ['quote-reference', 'quote-consignee', 'quote-destination', 'bol-number', 'bol-pro', 'bol-terms'];

  for (const name of ['calc-7.4-resaved-book-1.3.csv', 'calc-7.4-resaved-book.csv']) {
    test(name, async () => {
      const { driver } = app;
      await historyTab(driver);
      await clearHistory(driver);
      assert.equal(await importFile(app, new URL(name, FIXTURES).pathname), 'Imported 1 entry.');
      await driver.executeScript(() => document.querySelector('#history-list .history-item').click());
      await closeIfOpen(driver);
      assert.deepEqual(await fieldValues(driver, FIELDS), [
        '',
        'Beta Supply',
        'Denver, CO',
        '04000000000000015',
        '0012345678',
        'collect',
      ]);
      const line = (index, field) => pieceField(driver, index, field).then((input) => input.getAttribute('value'));
      assert.deepEqual([await line(0, 'Qty'), await line(0, 'Packages'), await line(1, 'Packages')], ['2', '22', '3']);
      await driver.actions().keyDown(Key.CONTROL).sendKeys('b').keyUp(Key.CONTROL).perform();
      const bill = await app.waitForDownload(/^bill-of-lading-04000000000000015( \(\d+\))?\.pdf$/);
      assert.match(pdfText(bill), /\b3\s+25\s+1,250 lbs\s+Grand total/);
    });
  }
});
