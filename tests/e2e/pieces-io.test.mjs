// Pieces in as a user brings them: text put on the X clipboard and pasted
// with Ctrl+V pressed on the window (xclip and xdotool), a packing list
// imported from a file, undo and redo of whole-list changes, and ten
// thousand lines drawn through the windowed list.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { launch } from './harness.mjs';
import { inPieceRow, pieceField } from './pieces.mjs';
import { byId } from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';
import { evaluateShipment } from '../../page/src/core/classes/freight.js';
import { fieldText } from '../../page/src/core/measure/numbers.js';
import { pressWithCtrl } from './keys.mjs';

// What the editor holds, read from the data behind it (most rows of a long
// list are not built), and what it shows.
const editor = (driver) =>
  driver.executeScript(() => {
    const rows = [...document.querySelectorAll('#pieces-container .piece-row')];
    return {
      built: rows.length,
      setSize: Number(rows[0]?.getAttribute('aria-setsize')),
      firstRow: [...rows[0].querySelectorAll('input[type="number"]')].map((input) => input.value),
      units: `${document.getElementById('hdr-l').textContent} ${document.getElementById('hdr-wt').textContent}`,
      classText: document.getElementById('class-result').textContent,
    };
  });

const rowValues = (driver, index) =>
  driver.executeScript(
    (i) =>
      [...document.querySelectorAll(`#pieces-container .piece-row[data-row-index="${i}"] input[type="number"]`)].map(
        (input) => input.value,
      ),
    index,
  );

const noticeText = (driver) =>
  driver.executeScript(() => document.querySelector('#page-notice.visible .notice-text')?.textContent ?? null);

// The notice a paste or an import ends with, once the progress of a long
// read ("Reading …") has given way to it.
const finalNotice = async (driver) => {
  const text = await noticeText(driver);
  return text !== null && !text.startsWith('Reading ') ? text : null;
};

const focusField = (driver, index, field) =>
  driver.executeScript(
    (i, f) =>
      document.querySelector(`#pieces-container .piece-row[data-row-index="${i}"] input[data-field="${f}"]`).focus(),
    index,
    field,
  );

const focused = (driver) =>
  driver.executeScript(() => {
    const element = document.activeElement;
    const box = element.getBoundingClientRect();
    const view = document.getElementById('pieces-container').getBoundingClientRect();
    return {
      at: element.dataset.field
        ? `${element.dataset.field} ${element.closest('[data-row-index]').dataset.rowIndex}`
        : element.className,
      inView: box.top >= view.top && box.bottom <= view.bottom,
    };
  });

async function paste(app, text, index = 0, field = 'L') {
  await focusField(app.driver, index, field);
  await app.driver.executeScript(() => document.getElementById('page-notice')?.classList.remove('visible'));
  await app.setClipboard(text);
  await app.pressKeys('ctrl+v');
  await app.driver.wait(() => finalNotice(app.driver), 30000, 'no notice after the paste');
}

// Chooses `file` in Import pieces… and resolves with the notice it gives.
async function importFile(driver, file) {
  await driver.executeScript(() => document.getElementById('page-notice').classList.remove('visible'));
  await byId(driver, 'import-pieces-file').sendKeys(file);
  await driver.wait(() => finalNotice(driver), 10000, `no notice after importing ${file}`);
  return noticeText(driver);
}

async function resetEditor(driver) {
  await byId(driver, 'clear-btn').click();
  await driver.executeScript(() => document.getElementById('page-notice')?.classList.remove('visible'));
}

describe('paste, import and undo', () => {
  let app;
  let folder;
  before(async () => {
    app = await launch({ state: { history: [palletEntry({ L: '24', W: '24', H: '24', Weight: '81' })] } });
    folder = mkdtempSync(join(tmpdir(), 'tarnwick-pieces-'));
  });
  after(async () => {
    await app?.quit();
    rmSync(folder, { recursive: true, force: true });
  });
  beforeEach(async () => resetEditor(app.driver));

  test('24 lines copied from a spreadsheet with a cm/kg header fill 24 rows in those units', async () => {
    const { driver } = app;
    const lines = ['Length (cm)\tWidth (cm)\tHeight (cm)\tWeight kg\tQty'];
    for (let i = 0; i < 24; i += 1) lines.push(`${100 + i}\t80\t60,5\t1,250\t${1 + (i % 3)}`);
    await paste(app, `${lines.join('\n')}\n`);
    assert.equal(
      await noticeText(driver),
      'Switched to centimetres and kilograms, as the columns are headed. Pasted 24 rows.',
    );
    const view = await editor(driver);
    assert.deepEqual(
      { setSize: view.setSize, firstRow: view.firstRow, units: view.units, classText: view.classText },
      { setSize: 24, firstRow: ['100', '80', '60.5', '1250', '1'], units: 'L (cm) Wt (kg)', classText: '--' },
    );
    assert.deepEqual(await driver.executeScript(() => document.querySelector('#pieces-container').scrollTop), 0);
    assert.equal((await app.storedState()).units.dim, 'cm');
    // switched back for the tests after this one
    await pressWithCtrl(driver, 'z');
    assert.equal((await editor(driver)).units, 'L (in) Wt (lbs)');
  });

  // A line's text fields read a table as the measures do, not as one text
  // too long for them.
  for (const field of ['L', 'Desc', 'Nmfc', 'PackageType']) {
    test(`a block copied in LibreOffice Calc, offered as HTML only, fills the rows from the clicked ${field} field`, async () => {
      const { driver } = app;
      const calcCopy = readFileSync(new URL('../page/fixtures/calc-7.4-copy.html', import.meta.url), 'utf8');
      await driver.executeScript(() => document.getElementById('page-notice')?.classList.remove('visible'));
      await app.setClipboardHtml(calcCopy);
      await app.clickWithPointer(await pieceField(driver, 0, field));
      await app.pressKeys('ctrl+v');
      await driver.wait(() => finalNotice(driver), 10000, 'no notice after pasting the copied table');
      assert.equal(await noticeText(driver), 'Pasted 3 rows. Left out the column "Notes": no field takes it.');
      const descriptions = await driver.executeScript(() =>
        [...document.querySelectorAll('#pieces-container input[data-field="Desc"]')].map((input) => input.value),
      );
      assert.deepEqual(
        {
          rows: [await rowValues(driver, 0), await rowValues(driver, 1), await rowValues(driver, 2)],
          descriptions,
          setSize: (await editor(driver)).setSize,
        },
        {
          rows: [
            ['48', '40', '36', '1250.00', '2'],
            ['24', '24', '30', '81.50', '1'],
            ['48', '40', '48', '2400.00', '3'],
          ],
          descriptions: ['Crated engine', 'Drum', 'Pallet of tiles'],
          setSize: 3,
        },
      );
      assert.equal(await byId(driver, 'piece-line-message').isDisplayed(), false);
    });
  }

  test('comma text without a header fills rows from the focused row on; a single value stays in its field', async () => {
    const { driver } = app;
    await byId(driver, 'add-piece-btn').click();
    await paste(app, '48,40,36,500\n24,24,24,81,2\n', 1, 'W');
    assert.equal(await noticeText(driver), 'Pasted 2 rows.');
    assert.deepEqual(await rowValues(driver, 0), ['', '', '', '', '1']);
    assert.deepEqual(await rowValues(driver, 1), ['48', '40', '36', '500', '1']);
    assert.deepEqual(await rowValues(driver, 2), ['24', '24', '24', '81', '2']);
    await focusField(driver, 0, 'H');
    await app.setClipboard('52.5');
    await app.pressKeys('ctrl+v');
    await driver.wait(async () => (await rowValues(driver, 0))[2] === '52.5', 5000, 'the value was not pasted');
    assert.deepEqual(await rowValues(driver, 0), ['', '', '52.5', '', '1']);
  });

  test('lines that give no piece are skipped and named in the notice', async () => {
    const { driver } = app;
    const lines = Array.from({ length: 26 }, (_, i) => `48\t40\t${10 + i}\t500`);
    lines[4] = '48\t40\t36';
    lines[8] = '48\t40\tabc\t500';
    await paste(app, `${lines.join('\n')}\n\n\n`);
    assert.equal(
      await noticeText(driver),
      'Pasted 24 rows. Skipped 2 lines (line 5: no weight; line 9: height is not a number).',
    );
    assert.equal((await editor(driver)).setSize, 24);
  });

  test('a packing list imported from a file replaces the rows after a question', async () => {
    const { driver } = app;
    await byId(driver, 'add-piece-btn').click();
    await paste(app, '10\t10\t10\t10\n', 0, 'L');
    const file = join(folder, 'packing-list.csv');
    writeFileSync(file, 'Qty;Description;L;W;H;Gross weight\r\n2;Crates;48;40;36,5;500\r\n1;Drum;24;24;30;81\r\n');
    await driver.executeScript(() => {
      document.getElementById('page-notice').classList.remove('visible');
      window.lastQuestion = null;
      window.confirm = (question) => {
        window.lastQuestion = question;
        return true;
      };
    });
    await byId(driver, 'import-pieces-file').sendKeys(file);
    await driver.wait(() => finalNotice(driver), 10000, 'no notice after the import');
    assert.equal(
      await driver.executeScript(() => window.lastQuestion),
      'Replace the 2 rows in the editor with the 2 lines from packing-list.csv?',
    );
    assert.equal(await noticeText(driver), 'Imported 2 rows.');
    assert.deepEqual(await rowValues(driver, 0), ['48', '40', '36.5', '500', '2']);
    assert.equal(
      await driver.executeScript(
        () => document.querySelector('#pieces-container .piece-row[data-row-index="1"] [data-field="Desc"]').value,
      ),
      'Drum',
    );
    assert.deepEqual(await rowValues(driver, 1), ['24', '24', '30', '81', '1']);
    assert.equal((await editor(driver)).setSize, 2);
  });

  test('a file past 20 MB, or one holding no text, is refused at once with the reason', async () => {
    const { driver } = app;
    const big = join(folder, 'big.csv');
    writeFileSync(big, '48,40,36,500\n');
    truncateSync(big, 21 * 1024 * 1024);
    // what a spreadsheet's own file starts with: a zip archive
    const sheet = join(folder, 'packing-list.xlsx');
    writeFileSync(sheet, Buffer.from('504b0304140006000800000021006e4b5c8e', 'hex'));
    const cases = [
      [big, 'Nothing was imported: big.csv is 21.0 MB; a paste or a file of pieces can be at most 20 MB.'],
      [sheet, 'Nothing was imported: packing-list.xlsx is not a text file; save it as CSV.'],
    ];
    for (const [file, notice] of cases) assert.equal(await importFile(driver, file), notice);
    assert.equal((await editor(driver)).setSize, 1);
  });

  test('a packing list saved as UTF-16 without a byte order mark is imported', async () => {
    const { driver } = app;
    const file = join(folder, 'utf16.txt');
    writeFileSync(file, Buffer.from('L\tW\tH\tWeight\r\n48\t40\t36\t1,250\r\n', 'utf16le'));
    assert.equal(await importFile(driver, file), 'Imported 1 row.');
    assert.deepEqual(await rowValues(driver, 0), ['48', '40', '36', '1250', '1']);
  });

  test('a one-line paste of megabytes gets a notice and leaves the field as it was', async () => {
    const { driver } = app;
    await paste(app, '4'.repeat(3_000_000));
    assert.equal(
      await noticeText(driver),
      'Nothing was pasted: no line holds a piece. Skipped 1 line (line 1: length is not a number).',
    );
    assert.deepEqual(await rowValues(driver, 0), ['', '', '', '', '1']);
  });

  test('undo and redo of a paste, Clear, a delete and a restore put back exactly what was there', async () => {
    const { driver } = app;
    await focusField(driver, 0, 'L');
    await driver.switchTo().activeElement().sendKeys('48.50');
    await paste(app, '1\t2\t3\t4\n5\t6\t7\t8\n', 0, 'W');
    await byId(driver, 'add-piece-btn').click(); // leaves the field: Ctrl+Z is the list's
    await pressWithCtrl(driver, 'z');
    assert.deepEqual(await rowValues(driver, 1), ['5', '6', '7', '8', '1']);
    await pressWithCtrl(driver, 'z');
    assert.deepEqual(await rowValues(driver, 0), ['48.50', '', '', '', '1'], 'typed text as typed');
    assert.equal((await editor(driver)).setSize, 1);
    await pressWithCtrl(driver, 'z', true);
    assert.deepEqual(await rowValues(driver, 1), ['5', '6', '7', '8', '1']);

    // Clear, undone with the notice's button, redone with Ctrl+Y
    await byId(driver, 'clear-btn').click();
    assert.equal(await noticeText(driver), 'Cleared the pieces.');
    await driver.findElement({ css: '#page-notice .notice-action' }).click();
    assert.deepEqual(await rowValues(driver, 0), ['1', '2', '3', '4', '1']);
    await pressWithCtrl(driver, 'y');
    assert.deepEqual(await rowValues(driver, 0), ['', '', '', '', '1']);
    await pressWithCtrl(driver, 'z');

    // a delete
    await driver.findElement(By.css(inPieceRow(0, '.piece-delete'))).click();
    assert.equal(await noticeText(driver), 'Deleted piece 1.');
    assert.deepEqual(await rowValues(driver, 0), ['5', '6', '7', '8', '1']);
    await pressWithCtrl(driver, 'z');
    assert.deepEqual(await rowValues(driver, 0), ['1', '2', '3', '4', '1']);

    // a restore from the history, undone: pieces back, the restored result left stale
    await byId(driver, 'settings-btn').click();
    await byId(driver, 'tab-btn-history').click();
    await driver.findElement({ css: '#history-list .history-row:last-child .history-item' }).click();
    assert.deepEqual(await rowValues(driver, 0), ['24', '24', '24', '81', '1']);
    await pressWithCtrl(driver, 'z');
    assert.deepEqual(await rowValues(driver, 0), ['1', '2', '3', '4', '1']);
    assert.equal(
      await driver.executeScript(() => document.getElementById('results-area').classList.contains('stale')),
      true,
    );
    await pressWithCtrl(driver, 'y');
    assert.deepEqual(await rowValues(driver, 0), ['24', '24', '24', '81', '1']);
  });

  test("a field's own typing is undone first, then the list's last change", async () => {
    const { driver } = app;
    await paste(app, '1\t2\t3\t4\n5\t6\t7\t8\n', 0, 'L');
    await focusField(driver, 1, 'H');
    await app.pressKeys('9');
    assert.deepEqual(await rowValues(driver, 1), ['5', '6', '79', '8', '1']);
    await app.pressKeys('ctrl+z');
    assert.deepEqual(await rowValues(driver, 1), ['5', '6', '7', '8', '1'], "the field's own undo");
    assert.equal(
      await driver.executeScript(() => document.activeElement.dataset.field),
      'H',
      'the focus stays in the field',
    );
    await app.pressKeys('ctrl+z');
    assert.equal((await editor(driver)).setSize, 1, 'then the paste');
  });

  // The message under the lines says why a text was refused; it goes with
  // the rows it was about, or once what the fields hold is calculated.
  for (const [cause, end] of [
    ['Clear', () => byId(app.driver, 'clear-btn').click()],
    ['a paste of lines', () => paste(app, '48,40,36,500\n24,24,24,81\n', 0, 'W')],
    ['a Calculate', () => byId(app.driver, 'calculate-btn').click()],
  ]) {
    test(`a description refused as too long is no longer named after ${cause}`, async () => {
      const { driver } = app;
      for (const [field, value] of Object.entries({ L: '48', W: '40', H: '36', Weight: '500' })) {
        await pieceField(driver, 0, field).sendKeys(value);
      }
      await app.setClipboard('x'.repeat(101));
      await app.clickWithPointer(await pieceField(driver, 0, 'Desc'));
      await app.pressKeys('ctrl+v');
      const message = byId(driver, 'piece-line-message');
      await driver.wait(() => message.isDisplayed(), 5000, 'the long description was not refused');
      assert.equal(
        await message.getText(),
        'Piece 1 description can hold at most 100 characters; 101 were given. Shorten it.',
      );
      await end();
      assert.deepEqual(
        {
          shown: await message.isDisplayed(),
          marked: await driver.executeScript(() =>
            [...document.querySelectorAll('#pieces-container [aria-invalid]')].map((field) => field.dataset.field),
          ),
        },
        { shown: false, marked: [] },
      );
    });
  }
});

describe('ten thousand lines', () => {
  const COUNT = 10000;
  const FAULTY_LINE = 9000;
  let app;
  // Lines of 8 sizes, the 9,000th with a height of 0.
  const dims = ['48', '40', '36', '24.5', '60', '30.25', '42', '18'];
  const weights = ['500', '250', '100.25', '1200', '75.5', '640', '333', '980'];
  const line = (i) => [dims[i % 8], dims[(i + 3) % 8], i === FAULTY_LINE - 1 ? '0' : dims[(i + 5) % 8], weights[i % 8]];
  before(async () => {
    app = await launch();
    const text = Array.from({ length: COUNT }, (_, i) => line(i).join('\t')).join('\n');
    await paste(app, text);
  });
  after(async () => app?.quit());

  test('the list builds a window of rows and tells the real count', async () => {
    const { driver } = app;
    assert.equal(await noticeText(driver), 'Pasted 10,000 rows.');
    const view = await editor(driver);
    assert.equal(view.setSize, COUNT);
    assert.ok(view.built < 40, `${view.built} rows built`);
  });

  test('Tab and Shift+Tab cross the edge of the built rows, down to the last field', async () => {
    const { driver } = app;
    // the last control of the last built row, then Tab
    const { lastBuilt, controls, lastField } = await driver.executeScript(() => {
      const rows = document.querySelectorAll('#pieces-container .piece-row');
      const row = rows[rows.length - 1];
      const tabbable = [...row.querySelectorAll('input, button, select')].filter(
        (el) => el.tabIndex >= 0 && getComputedStyle(el).visibility === 'visible',
      );
      // no scrolling on the way: the row stays the last one built
      tabbable.at(-1).focus({ preventScroll: true });
      return {
        lastBuilt: Number(row.dataset.rowIndex),
        controls: tabbable.length,
        lastField: tabbable.at(-1).dataset.field,
      };
    });
    await driver.actions().sendKeys(Key.TAB).perform();
    assert.deepEqual(await focused(driver), { at: `L ${lastBuilt + 1}`, inView: true });
    await driver.actions().keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT).perform();
    assert.equal((await focused(driver)).at, `${lastField} ${lastBuilt}`);
    // near the end: Tab through the last row to its last field
    await driver.executeScript(() => {
      const box = document.getElementById('pieces-container');
      box.scrollTop = box.scrollHeight;
    });
    await driver.wait(
      () => driver.executeScript(() => !!document.querySelector('#pieces-container .piece-row[data-row-index="9998"]')),
      5000,
    );
    await focusField(driver, COUNT - 2, 'L');
    for (let i = 0; i < controls; i += 1) await driver.actions().sendKeys(Key.TAB).perform();
    assert.deepEqual(await focused(driver), { at: `L ${COUNT - 1}`, inView: true });
    for (let i = 1; i < controls; i += 1) await driver.actions().sendKeys(Key.TAB).perform();
    assert.deepEqual(await focused(driver), { at: `${lastField} ${COUNT - 1}`, inView: true });
  });

  test('a fault on line 9,000 is found, scrolled to and focused; the fixed list gives the pure class', async () => {
    const { driver } = app;
    await driver.executeScript(() => {
      document.getElementById('pieces-container').scrollTop = 0;
    });
    await byId(driver, 'calculate-btn').click();
    assert.deepEqual(await focused(driver), { at: `H ${FAULTY_LINE - 1}`, inView: true });
    const faults = await driver.executeScript(() => ({
      lines: [...document.querySelectorAll('#piece-faults li')].map((li) => li.textContent),
      marked: document.activeElement.classList.contains('input-error'),
      describedBy: document.activeElement.getAttribute('aria-describedby'),
    }));
    assert.deepEqual(faults, {
      lines: ['Piece 9,000: height must be a number greater than 0'],
      marked: true,
      describedBy: `err-pieces piece-fault-${FAULTY_LINE - 1}-H`,
    });
    // Fixed where it was typed, and calculated from there with Enter.
    await driver.actions().sendKeys('12', Key.ENTER).perform();
    const pieces = Array.from({ length: COUNT }, (_, i) => {
      const [L, W, H, Weight] = line(i);
      return { L, W, H: i === FAULTY_LINE - 1 ? '12' : H, Weight };
    });
    const outcome = evaluateShipment(pieces, { dim: 'in', wt: 'lbs' });
    assert.equal(outcome.ok, true);
    assert.equal((await editor(driver)).classText, fieldText(outcome.cls));
  });
});
