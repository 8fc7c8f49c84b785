import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { basename } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { By, Key, until } from 'selenium-webdriver';
import { useApp } from './harness.mjs';
import { fillPieces, pieceField } from './pieces.mjs';
import { pdfLines } from '../pdf-text.mjs';

const PAGE_WIDTH = 215.9;
const NO_RESULT = 'Please calculate a freight class before exporting a PDF.';
// The program is offline: a writer that did not load is a damaged install.
const NO_LIBRARY =
  "Tarnwick cannot make PDF files: its PDF library is missing, so the program's files are damaged. Reinstall Tarnwick to repair them.";
const STALE_PIECES = 'Piece values have changed since the last calculation. Please recalculate before exporting a PDF.';

async function typeInto(element, text) {
  await element.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  if (text !== '') await element.sendKeys(text);
}

async function typePiece(driver, index, piece) {
  for (const [field, value] of Object.entries(piece)) await typeInto(await pieceField(driver, index, field), value);
}

const click = (driver, id) => driver.findElement(By.id(id)).click();

function shownResult(driver) {
  return driver.executeScript(() => ({
    cls: document.getElementById('class-result').textContent,
    density: document.getElementById('density-result').textContent,
    marker: document.getElementById('gauge-marker').style.left,
  }));
}

async function alertText(driver) {
  const box = await driver.wait(until.alertIsPresent(), 5000, 'no message box');
  const text = await box.getText();
  await box.accept();
  return text;
}

const utcDay = () => new Date().toISOString().slice(0, 10);

// Exports and returns the file's lines of text (and, for drawings, its path).
async function exportQuote(app, cls) {
  return pdfLines(await exportQuoteFile(app, cls));
}

async function exportQuoteFile(app, cls) {
  const before = utcDay();
  await click(app.driver, 'pdf-btn');
  // A new shipment carries the quote number it was offered, at the end of the name.
  const path = await app.waitForDownload(
    new RegExp(`^freight-class-${cls.replace('.', '\\.')}-\\d{4}-\\d{2}-\\d{2}-Q-\\d{6}\\.pdf$`),
  );
  const day = basename(path).slice(`freight-class-${cls}-`.length).slice(0, 10);
  assert.ok([before, utcDay()].includes(day), `file name date ${day} is today's UTC date`);
  return path;
}

function line(lines, text) {
  const found = lines.find((l) => l.text === text);
  assert.ok(found, `no "${text}" among ${JSON.stringify(lines.map((l) => l.text))}`);
  return found;
}

const near = (actual, expected, what, tolerance) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} is not ${expected}`);
const centre = (l) => (l.xMin + l.xMax) / 2;

describe('PDF freight quote', () => {
  const app = useApp({ state: { branding: { name: 'Acme Freight', color: '#dc2626', logo: '' } } });

  test('each refusal shows its message, in order, and nothing is saved', async () => {
    const { driver } = app;
    await click(driver, 'pdf-btn');
    assert.equal(await alertText(driver), NO_RESULT);

    // Without a result the first message comes first even with no library.
    await driver.executeScript(() => {
      window.keptJspdf = window.jspdf;
      window.jspdf = undefined;
    });
    await click(driver, 'pdf-btn');
    assert.equal(await alertText(driver), NO_RESULT);

    await typePiece(driver, 0, { L: '48', W: '40', H: '48', Weight: '500' });
    await click(driver, 'calculate-btn');
    assert.equal((await shownResult(driver)).cls, '100');
    await click(driver, 'pdf-btn');
    assert.equal(await alertText(driver), NO_LIBRARY);

    // The writer without its table plugin cannot draw the quote either.
    await driver.executeScript(() => {
      window.jspdf = window.keptJspdf;
      window.keptAutoTable = window.jspdf.jsPDF.API.autoTable;
      delete window.jspdf.jsPDF.API.autoTable;
    });
    await click(driver, 'pdf-btn');
    assert.equal(await alertText(driver), NO_LIBRARY);
    await driver.executeScript(() => {
      window.jspdf.jsPDF.API.autoTable = window.keptAutoTable;
    });

    // A result is still shown, but an emptied or zeroed field fails.
    for (const [field, value] of [
      ['W', ''],
      ['Weight', '0'],
      ['H', '-5'],
    ]) {
      await typeInto(await pieceField(driver, 0, field), value);
      await click(driver, 'pdf-btn');
      assert.equal(await alertText(driver), STALE_PIECES, `${field} = "${value}"`);
      await typePiece(driver, 0, { L: '48', W: '40', H: '48', Weight: '500' });
    }
    assert.deepEqual(readdirSync(app.profile.downloads), []);
  });

  test('a quote after a calculation: name, header, class box and table in place', async () => {
    const { driver } = app;
    await typePiece(driver, 0, { L: '48', W: '40', H: '48', Weight: '500' });
    await click(driver, 'calculate-btn');
    const localDay = await driver.executeScript(() => new Date().toLocaleDateString());
    const file = await exportQuoteFile(app, '100');
    const lines = pdfLines(file);
    // What viewers and file managers show of the document.
    const info = execFileSync('pdfinfo', ['-enc', 'UTF-8', file], { encoding: 'utf8' });
    assert.deepEqual(
      ['Title', 'Subject'].map((field) => new RegExp(`^${field}:\\s+(.*)$`, 'm').exec(info)?.[1]),
      ['Freight quote, class 100', 'Freight quote, class 100 at 9.38 lb/ft³'],
    );

    const placed = [
      ['Acme Freight', 13, 16],
      ['Freight Quote', 21, 9],
      ['Class 100', 58, 32],
      ['Density: 9.38 lb/ft³', 65, 10],
      ['Density scale: Classic (18 classes)', 46, 8],
      ['Class 92.5 needs 10.50 lb/ft³: add 60 lbs, or cut 5.8 ft³, or restack line 1 from 48 in to 42 in.', 74.5, 9],
      ['Generated by Tarnwick', 271.4, 7],
    ];
    for (const [text, baseline, size] of placed) {
      const found = line(lines, text);
      near(found.baseline, baseline, `${text} baseline`, 0.15);
      near(found.fontPt, size, `${text} size`, 0.05);
      near(centre(found), PAGE_WIDTH / 2, `${text} centre`, 0.5);
    }
    const generated = lines.find((l) => l.text.startsWith('Generated: '));
    assert.ok(generated?.text.startsWith(`Generated: ${localDay}`), generated?.text);
    near(generated.baseline, 34, 'date line baseline', 0.15);
    near(generated.xMax, PAGE_WIDTH - 14, 'date line right end', 0.5);
    const title = line(lines, 'Shipment Pieces');
    // One line under the class box (the hint) moves the title and table down by 5 mm.
    near(title.baseline, 83, 'section title baseline', 0.15);
    near(title.xMin, 14, 'section title left end', 0.05);

    const head = ['#', 'Length', 'Width', 'Height', 'Weight each', 'Qty', 'Cu Ft each', 'PCF'].map((t) =>
      line(lines, t),
    );
    assert.ok(head.every((cell) => Math.abs(cell.baseline - head[0].baseline) < 0.05 && cell.baseline > 88));
    assert.deepEqual(
      head.map((cell) => cell.xMin).toSorted((a, b) => a - b),
      head.map((cell) => cell.xMin),
    );
    const row = ['48 in', '40 in', '48 in', '500 lbs', '53.333', '9.38'].map((t) => line(lines, t));
    assert.ok(row.every((cell) => cell.baseline > head[0].baseline));
    const rowTexts = lines.filter((l) => Math.abs(l.baseline - row[0].baseline) < 0.05).map((l) => l.text);
    assert.deepEqual(rowTexts, ['1', '48 in', '40 in', '48 in', '500 lbs', '1', '53.333', '9.38']);
    const footCells = lines.filter((l) => l.baseline > row[1].baseline + 1 && l.baseline < 200);
    assert.deepEqual(
      footCells.map((l) => l.text),
      ['Total: 500.0 lbs', '1', '53.333', '9.38'],
    );
    // The Qty total ends where the quantities above it end.
    const rowCells = lines.filter((l) => Math.abs(l.baseline - row[0].baseline) < 0.05);
    near(footCells[1].xMax, rowCells[5].xMax, 'Qty total right-aligned under its column', 0.3);
  });

  // Each quote below has a class of its own: the host never overwrites a
  // download, so a second file of the same name would arrive renamed.
  test('60 pieces make three pages: numbered, headed after the first, one total after the last row', async () => {
    const { driver } = app;
    const pieces = Array.from({ length: 60 }, (_, i) => ({ L: String(10 + i), W: '20', H: '30', Weight: '40' }));
    await fillPieces(driver, pieces);
    await click(driver, 'calculate-btn');
    const { cls } = await shownResult(driver);
    const localDay = await driver.executeScript(() => new Date().toLocaleDateString());
    const lines = await exportQuote(app, cls);
    const pages = Math.max(...lines.map((l) => l.page));
    assert.equal(pages, 3);
    const numbers = [];
    for (let page = 1; page <= pages; page++) {
      const on = lines.filter((l) => l.page === page);
      assert.deepEqual(
        on.filter((l) => l.text.startsWith('Page ')).map((l) => l.text),
        [`Page ${page} of 3`],
      );
      const head = on.find((l) => l.text === 'Length');
      assert.ok(head, `head row on page ${page}`);
      const width = on.find((l) => l.text === 'Width');
      const lengths = on.filter((l) => / in$/.test(l.text) && l.xMin < width.xMin);
      assert.ok(lengths.every((l) => l.baseline > head.baseline));
      numbers.push(...lengths.map((l) => Number(l.text.split(' ')[0]) - 9));
      assert.equal(
        on.some((l) => l.text === 'Generated by Tarnwick'),
        page === pages,
        `footer on page ${page}`,
      );
      assert.equal(
        on.some((l) => l.text === 'Shipment Pieces'),
        page === 1,
        `title on page ${page}`,
      );
      // A loose later page says whose quote it is and when it was made, above its table.
      const owner = on.find((l) => l.text === 'Acme Freight');
      const made = on.find((l) => l.text.startsWith(`Generated: ${localDay}`));
      assert.ok(owner && made, `name and time on page ${page}`);
      if (page > 1) assert.ok(owner.baseline < head.baseline && made.baseline < head.baseline);
    }
    assert.deepEqual(
      numbers,
      pieces.map((_, i) => i + 1),
    );
    // The one total: after the last row of the last page.
    const totals = lines.filter((l) => l.text.startsWith('Total: '));
    assert.deepEqual(
      totals.map((l) => [l.page, l.text]),
      [[3, 'Total: 2400.0 lbs']],
    );
    const lastRow = lines.filter((l) => l.page === 3 && l.text === '69 in')[0];
    assert.ok(totals[0].baseline > lastRow.baseline);
  });

  test('pieces in centimetres and kilograms: their units in the rows, pounds in the totals', async () => {
    const { driver } = app;
    await fillPieces(driver, [{ L: '', W: '', H: '', Weight: '' }]);
    await driver.findElement(By.css('#dim-unit-toggle button[data-unit="cm"]')).click();
    await driver.findElement(By.css('#wt-unit-toggle button[data-unit="kg"]')).click();
    await typePiece(driver, 0, { L: '121.92', W: '101.6', H: '121.92', Weight: '90.72' });
    await click(driver, 'calculate-btn');
    const lines = await exportQuote(app, '250');
    for (const text of ['121.92 cm', '101.6 cm', '90.72 kg', '53.333', 'Total: 200.0 lbs']) line(lines, text);
    assert.equal(lines.filter((l) => l.text === '3.75').length, 2);
  });

  test('a name in characters the quote cannot print is refused with them named, and no file is made', async () => {
    const { driver } = app;
    const rename = async (name) => {
      await click(driver, 'settings-btn');
      await typeInto(await driver.findElement(By.id('setting-name')), name);
      await click(driver, 'modal-save-btn');
    };
    await rename('東京物流 Freight');
    try {
      await fillPieces(driver, [{ L: '48', W: '40', H: '48', Weight: '500' }]);
      await click(driver, 'calculate-btn');
      const files = readdirSync(app.profile.downloads).length;
      await click(driver, 'pdf-btn');
      assert.equal(
        await alertText(driver),
        'The quote cannot print 東 京 物 流: its font has no such characters. ' +
          'Write the business name in Latin, Greek or Cyrillic letters (Settings, Branding) to make a quote.',
      );
      await sleep(1000);
      assert.equal(readdirSync(app.profile.downloads).length, files);
    } finally {
      await rename('Acme Freight');
    }
  });
});

describe('commodity lookup', () => {
  const app = useApp();

  async function search(text) {
    await typeInto(await app.driver.findElement(By.id('nmfc-search')), text);
    return app.driver.executeScript(() => {
      const results = document.getElementById('nmfc-results');
      const empty = results.querySelector('.nmfc-empty');
      return {
        empty: empty ? empty.textContent : null,
        head: [...results.querySelectorAll('th')].map((th) => th.textContent),
        rows: [...results.querySelectorAll('tbody tr')].map((tr) => [
          // the commodity's cells; the last one holds its "Use" button
          ...[...tr.cells].slice(0, 3).map((td) => td.textContent),
          tr.querySelector('.nmfc-class-badge')?.textContent,
          tr.dataset.cls,
        ]),
      };
    });
  }

  test('search cases', async () => {
    assert.equal((await search('   ')).empty, 'Type to search commodities');
    assert.equal((await search('xyz')).empty, 'No matching commodities found');
    for (const query of ['noi', 'NOI']) {
      const { empty, head, rows } = await search(query);
      assert.equal(empty, null);
      assert.deepEqual(head, ['NMFC Code', 'Description', 'Std Class', 'Piece']);
      assert.equal(rows.length, 20);
      assert.deepEqual(rows[0], ['16030', 'Automobiles, NOI', '85', '85', '85']);
      assert.deepEqual(rows[19], ['88685', 'HVAC Equipment, NOI', '85', '85', '85']);
    }
    assert.deepEqual((await search('  tires ')).rows, [['160400', 'Tires, Pneumatic, NOI', '77.5', '77.5', '77.5']]);
    assert.deepEqual(
      (await search('100')).rows.map((r) => r[0]),
      ['68100', '100440', '107100', '125100', '157100'],
    );
    assert.deepEqual(
      (await search('1613')).rows.map((r) => r[0]),
      ['161320'],
    );
    const codeFont = await app.driver.executeScript(
      () => getComputedStyle(document.querySelector('#nmfc-results tbody td')).fontFamily,
    );
    assert.match(codeFont, /mono/i);
    assert.equal((await search('')).empty, 'Type to search commodities');
  });

  test('a choice moves the highlight and centres the row without touching the result', async () => {
    const { driver } = app;
    await typePiece(driver, 0, { L: '48', W: '40', H: '48', Weight: '500' });
    await click(driver, 'calculate-btn');
    const result = await shownResult(driver);
    const stored = await app.storedState();
    const highlighted = () =>
      driver.executeScript(() => [...document.querySelectorAll('.highlight-row')].map((row) => row.id));
    assert.deepEqual(await highlighted(), ['row-100']);

    await search('tires');
    await driver.findElement(By.css('#nmfc-results tbody td:nth-child(2)')).click();
    assert.deepEqual(await highlighted(), ['row-77.5']);
    // Wait for the smooth scroll to come to rest, then compare with the
    // position that centres the row, as far as the page can scroll.
    const readings = [];
    await driver.wait(async () => {
      readings.push(await driver.executeScript(() => window.scrollY));
      await sleep(100);
      return readings.length >= 4 && new Set(readings.slice(-4)).size === 1;
    }, 5000);
    const place = await driver.executeScript(() => {
      const box = document.getElementById('row-77.5').getBoundingClientRect();
      const centred = window.scrollY + box.top + box.height / 2 - window.innerHeight / 2;
      const max = document.documentElement.scrollHeight - window.innerHeight;
      return { scrollY: window.scrollY, wanted: Math.min(Math.max(centred, 0), max) };
    });
    near(place.scrollY, place.wanted, 'scroll position', 1.5);
    assert.deepEqual(await shownResult(driver), result);
    assert.deepEqual(await app.storedState(), stored);

    // A class without a reference row: no highlight, no scrolling. No
    // commodity has one, so a listed row is given such a class.
    const moved = await driver.executeScript(() => {
      const before = window.scrollY;
      const row = document.querySelector('#nmfc-results tbody tr');
      row.dataset.cls = '33';
      row.cells[1].click();
      return { highlights: document.querySelectorAll('.highlight-row').length, scrolled: window.scrollY !== before };
    });
    assert.deepEqual(moved, { highlights: 0, scrolled: false });

    await click(driver, 'calculate-btn');
    assert.deepEqual(await highlighted(), ['row-100']);
  });
});

// A 4 x 1 pixel PNG: four times as wide as high.
const WIDE_PNG =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAABCAIAAAB2XpiaAAAADUlEQVR4nGP4z8AARwAd7wP95hFmHQAAAABJRU5ErkJggg==';
const MM_PER_PT = 25.4 / 72;

// Drawing operations read from the file's (uncompressed) page content: the
// image placement matrix and the fill colour of the first rectangle.
function drawing(path) {
  const content = readFileSync(path, 'latin1');
  const image = /([\d.]+) 0\.? 0\.? ([\d.]+) ([\d.]+) ([\d.]+) cm\s*\/I\d+ Do/.exec(content);
  const bar = /([\d.]+) ([\d.]+) ([\d.]+) rg\s+[\d. -]+ re\s+f/.exec(content);
  const placement = image && image.slice(1).map((v) => Number(v) * MM_PER_PT);
  return {
    logo: placement && {
      width: placement[0],
      height: placement[1],
      x: placement[2],
      y: 279.4 - placement[3] - placement[1],
    },
    barFill: bar && bar.slice(1).map(Number),
  };
}

describe('PDF freight quote: branding', () => {
  const app = useApp({ state: { branding: { name: '', color: '#abc', logo: WIDE_PNG } } });

  test('a wide logo scaled into its 50 x 20 box, centred in its height; empty name and short colour fall back', async () => {
    await typePiece(app.driver, 0, { L: '48', W: '40', H: '48', Weight: '500' });
    await click(app.driver, 'calculate-btn');
    const path = await exportQuoteFile(app, '100');
    const { logo, barFill } = drawing(path);
    for (const [key, value] of Object.entries({ x: 10, y: 7.75, width: 50, height: 12.5 })) {
      near(logo[key], value, key, 0.01);
    }
    // 37, 99, 235 as the writer rounds fill colours.
    assert.deepEqual(barFill, [0.15, 0.39, 0.92]);
    const name = line(pdfLines(path), 'Tarnwick');
    near(centre(name), PAGE_WIDTH / 2, 'name centred whatever the logo', 0.5);
  });

  test('a logo the writer cannot decode is left out without a message', async () => {
    await app.driver.executeScript(() => {
      const state = JSON.parse(localStorage.getItem('tarnwickState'));
      state.branding.logo = 'data:image/png;base64,bm90IGFuIGltYWdl';
      localStorage.setItem('tarnwickState', JSON.stringify(state));
    });
    await app.restart();
    await typePiece(app.driver, 0, { L: '12', W: '12', H: '12', Weight: '50' });
    await click(app.driver, 'calculate-btn');
    const path = await exportQuoteFile(app, '50');
    assert.equal(drawing(path).logo, null);
    const lines = pdfLines(path);
    line(lines, 'Class 50');
    line(lines, 'Generated by Tarnwick');
  });
});

describe('PDF freight quote: names outside Latin-1', () => {
  const app = useApp();

  // Each name with a weight of its own, so that each quote has a class (and
  // a file name) of its own.
  const cases = [
    ['Łódź Spedycja', '2700'],
    ['Müller & Söhne', '2000'],
    ['Ñandú SA', '1700'],
    ['Αθήνα Logistics', '1300'],
    ['Москва Транс', '1000'],
  ];
  for (const [name, weight] of cases) {
    test(`"${name}" prints as written, in the header of a one-page quote under 150 KB`, async () => {
      const { driver } = app;
      await driver.findElement(By.id('settings-btn')).click();
      await typeInto(await driver.findElement(By.id('setting-name')), name);
      await click(driver, 'modal-save-btn');
      await typePiece(driver, 0, { L: '48', W: '40', H: '48', Weight: weight });
      await click(driver, 'calculate-btn');
      const path = await exportQuoteFile(app, (await shownResult(driver)).cls);
      const header = pdfLines(path).filter((l) => l.baseline < 16);
      assert.deepEqual(
        header.map((l) => l.text),
        [name],
      );
      const size = statSync(path).size;
      assert.ok(size < 150 * 1024, `${size} bytes`);
    });
  }
});
