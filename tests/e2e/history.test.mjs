import { afterEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { useApp, withApp } from './harness.mjs';
import { pieceField } from './pieces.mjs';
import {
  byId,
  chooseFilesAtOnce,
  clearHistory,
  closeIfOpen,
  delaySlowReads,
  isDialogOpen,
  openSettings,
  showTab,
  textOf,
} from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';
import { threePiecesEntry } from '../support/three-pieces.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-history-'));
const writeScratch = (name, text) => {
  const path = join(scratch, name);
  writeFileSync(path, text);
  return path;
};

const inchEntry = (timestamp, weight = '500') => ({
  pieces: [{ L: '48', W: '40', H: '48', Weight: weight }],
  L: '48',
  W: '40',
  H: '48',
  Weight: weight,
  Density: '9.38',
  Class: 100,
  timestamp,
  units: { dim: 'in', wt: 'lbs' },
});

const metricEntry = {
  pieces: [{ L: 121.92, W: '100', H: 80, Weight: 226.8 }],
  L: 121.92,
  W: '100',
  H: 80,
  Weight: 226.8,
  Density: '14.52',
  Class: 77.5,
  timestamp: '2026-05-02T08:00:00.000Z',
  units: { dim: 'cm', wt: 'kg' },
};

const shortEntry = {
  L: '7',
  W: '3',
  H: '48',
  Weight: '17.5',
  Density: '30.00',
  Class: 65,
  timestamp: '2026-05-01T09:00:00.000Z',
};

const threePieces = threePiecesEntry('said "today", 3pm');

const pieceValues = (driver) =>
  driver.executeScript(() =>
    [...document.querySelectorAll('#pieces-container .piece-row > input:not([data-field="Qty"])')].map(
      (input) => input.value,
    ),
  );

function historyItems(driver) {
  return driver.executeScript(() =>
    [...document.querySelectorAll('#history-list .history-item')].map((item) => ({
      summary: item.querySelector('.history-summary').textContent,
      timestamp: item.querySelector('.history-item-timestamp').textContent,
      cls: item.querySelector('.history-class').textContent,
    })),
  );
}

describe('history list and restore', () => {
  const app = useApp({ state: { history: [metricEntry, shortEntry, threePieces], units: { dim: 'in', wt: 'lbs' } } });
  afterEach(async () => closeIfOpen(app.driver));

  test('each entry shows its summary, its time and its class', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    const items = await historyItems(driver);
    assert.deepEqual(
      items.map(({ summary, cls }) => [summary, cls]),
      [
        ['121.92 cm×100 cm×80 cm · 226.8 kg', 'Class 77.5'],
        ['7"×3"×48" · 17.5 lbs', 'Class 65'],
        ['3 pieces · 850.3 lbs total', 'Class 77.5'],
      ],
    );
    const expectedTime = await driver.executeScript(() => {
      const date = new Date('2026-05-02T08:00:00.000Z');
      const day = date.toLocaleDateString(undefined, { month: 'short', day: 'numeric' });
      return `${day} ${date.toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' })}`;
    });
    assert.equal(items[0].timestamp, expectedTime);
    assert.match(items[0].timestamp, /^May 2 \d\d:\d\d/);
    assert.equal(items[2].timestamp, 'said "today", 3pm', 'a timestamp that is no date shows as written');
  });

  test('restoring a centimetre and kilogram entry switches the units and keeps the numbers', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    const items = await driver.findElements({ css: '#history-list .history-item' });
    await items[0].click();
    assert.equal(await isDialogOpen(driver), false);
    assert.deepEqual(await pieceValues(driver), ['121.92', '100', '80', '226.8']);
    const shown = await driver.executeScript(() => ({
      dim: document.querySelector('#dim-unit-toggle .active').dataset.unit,
      wt: document.querySelector('#wt-unit-toggle .active').dataset.unit,
      headers: ['hdr-l', 'hdr-wt'].map((id) => document.getElementById(id).textContent),
      cls: document.getElementById('class-result').textContent,
      density: document.getElementById('density-result').textContent,
      active: document.getElementById('results-area').classList.contains('active'),
      highlighted: [...document.querySelectorAll('.highlight-row')].map((row) => row.id),
    }));
    assert.deepEqual(shown, {
      dim: 'cm',
      wt: 'kg',
      headers: ['L (cm)', 'Wt (kg)'],
      cls: '77.5',
      density: '14.52',
      active: true,
      highlighted: ['row-77.5'],
    });
    const stored = await app.storedState();
    assert.deepEqual(stored.units, { dim: 'cm', wt: 'kg' });
    assert.equal(stored.history.length, 3, 'a restore records no entry');
  });

  test('typing into restored pieces leaves the entry as recorded', async () => {
    const { driver } = app;
    const recorded = (await app.storedState()).history;
    await openSettings(driver);
    await showTab(driver, 'history');
    const items = await driver.findElements({ css: '#history-list .history-item' });
    await items[2].click();
    const weight = await pieceField(driver, 1, 'Weight');
    await weight.sendKeys('9');
    assert.deepEqual(await pieceValues(driver), [
      '48',
      '40',
      '48',
      '500',
      '24',
      '24',
      '24',
      '2509',
      '10',
      '10',
      '10',
      '100.25',
    ]);
    // Any save writes the whole record, the history with it.
    await byId(driver, 'theme-toggle').click();
    await byId(driver, 'theme-toggle').click();
    assert.deepEqual((await app.storedState()).history, recorded);
  });

  test('an entry of the shorter shape restores in inches and pounds', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    const items = await driver.findElements({ css: '#history-list .history-item' });
    await items[1].click();
    assert.deepEqual(await pieceValues(driver), ['7', '3', '48', '17.5']);
    assert.deepEqual((await app.storedState()).units, { dim: 'in', wt: 'lbs' });
    assert.equal(await textOf(driver, 'class-result'), '65');
  });

  test('Clear All, once confirmed, empties the list and keeps the shown result', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    await clearHistory(driver);
    assert.equal(await isDialogOpen(driver), true);
    assert.equal((await textOf(driver, 'history-list')).trim(), 'No calculations yet');
    assert.deepEqual((await app.storedState()).history, []);
    assert.equal(await textOf(driver, 'class-result'), '65');
  });
});

describe('history cap', () => {
  // Newest first, as the book keeps them.
  const fifty = Array.from({ length: 50 }, (_, i) =>
    inchEntry(`2026-04-01T00:00:${String(49 - i).padStart(2, '0')}.000Z`),
  );
  const app = useApp({ state: { history: fifty } });
  afterEach(async () => closeIfOpen(app.driver));

  test('a calculation with 50 entries keeps 50: the new one first, the oldest gone', async () => {
    const { driver } = app;
    const inputs = await driver.findElements({ css: '#pieces-container .piece-row > input:not([data-field="Qty"])' });
    for (const [input, value] of inputs.map((input, i) => [input, ['24', '24', '24', '81'][i]]))
      await input.sendKeys(value);
    await byId(driver, 'calculate-btn').click();
    const { history } = await app.storedState();
    assert.equal(history.length, 50);
    assert.deepEqual(history[0].pieces, [{ L: '24', W: '24', H: '24', Weight: '81' }]);
    assert.deepEqual(
      history.slice(1).map((e) => e.timestamp),
      fifty.slice(0, 49).map((e) => e.timestamp),
    );
    await openSettings(driver);
    await showTab(driver, 'history');
    assert.equal(await textOf(driver, 'history-count'), '50 quotes');
  });
});

describe('history CSV exchange', () => {
  // An import takes times that are dates; quotes and commas go in the density.
  const quoted = { ...threePieces, timestamp: '2026-05-04T10:00:00.000Z', Density: '13.73 "by hand", rounded' };
  // Newest first, as the book keeps them.
  const history = [quoted, metricEntry, shortEntry];
  const expectedCsv = [
    '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class"',
    '"2026-05-04T10:00:00.000Z","P1:48x40x48/500lbs; P2:24x24x24/250lbs; P3:10x10x10/100.25lbs","850.3",' +
      '"13.73 ""by hand"", rounded","77.5"',
    // Recorded in centimetres and kilograms: written in inches and pounds.
    '"2026-05-02T08:00:00.000Z","P1:48x39.3701x31.4961/500.0078lbs","500.0","14.52","77.5"',
    '"2026-05-01T09:00:00.000Z","P1:7x3x48/17.5lbs","17.5","30.00","65"',
  ].join('\n');
  const inInchesAndPounds = { L: 48, W: 39.3701, H: 31.4961, Weight: 500.0078 };
  const asText = (entry) => {
    const recorded = entry === metricEntry ? [inInchesAndPounds] : (entry.pieces ?? [entry]);
    const pieces = recorded.map((p) => ({ L: String(p.L), W: String(p.W), H: String(p.H), Weight: String(p.Weight) }));
    return { pieces, ...pieces[0], Density: entry.Density, Class: entry.Class, timestamp: entry.timestamp };
  };
  const app = useApp({ state: { history } });
  let exported;
  afterEach(async () => closeIfOpen(app.driver));

  // Downloads land in the order they start: once the file of a later export
  // with one entry is there, a file of the empty export would be there too.
  test('export with an empty history says so and writes no file', async () => {
    await withApp({}, async (empty) => {
      const { driver } = empty;
      await openSettings(driver);
      await showTab(driver, 'history');
      await byId(driver, 'export-history-btn').click();
      assert.equal(await textOf(driver, 'page-notice'), 'The quote book is empty: there is nothing to export.');
      await byId(driver, 'modal-close-btn').click();

      const inputs = await driver.findElements({ css: '#pieces-container .piece-row > input:not([data-field="Qty"])' });
      for (const [i, value] of ['24', '24', '24', '81'].entries()) await inputs[i].sendKeys(value);
      await byId(driver, 'calculate-btn').click();
      await openSettings(driver);
      await showTab(driver, 'history');
      await byId(driver, 'export-history-btn').click();
      const later = await empty.waitForDownload(/^freight-history-.*\.csv$/);
      assert.deepEqual(readdirSync(empty.profile.downloads), [basename(later)]);
      assert.equal(readFileSync(later, 'utf8').split('\n').length, 2, 'the header and the one entry');
    });
  });

  test('export lands in Downloads as exactly the expected bytes, named with the UTC date', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    const utcDay = () => new Date().toISOString().slice(0, 10);
    const dayBefore = utcDay();
    await byId(driver, 'export-history-btn').click();
    exported = await app.waitForDownload(/^freight-history-.*\.csv$/);
    const names = [dayBefore, utcDay()].map((day) => `freight-history-${day}.csv`);
    assert.ok(names.includes(basename(exported)), basename(exported));
    // A byte-order mark first, so that a spreadsheet reads the text as UTF-8.
    assert.equal(readFileSync(exported).toString('hex'), Buffer.from(`\uFEFF${expectedCsv}`, 'utf8').toString('hex'));
  });

  test('importing the exported file gives the same list, read as inches and pounds', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    await clearHistory(driver);
    const chooserLabel = await driver.executeScript(
      () => document.getElementById('import-history-file').closest('label')?.textContent.trim() ?? null,
    );
    assert.equal(chooserLabel, 'Import CSV', 'the "Import CSV" label wraps its file field');
    await byId(driver, 'import-history-file').sendKeys(exported);
    await driver.wait(async () => (await app.storedState()).history.length === 3, 5000);
    assert.deepEqual((await app.storedState()).history, history.map(asText));
    assert.deepEqual(
      (await historyItems(driver)).map((item) => item.summary),
      ['3 pieces · 850.3 lbs total', '48"×39.3701"×31.4961" · 500.0078 lbs', '7"×3"×48" · 17.5 lbs'],
    );
    const fieldValue = await driver.executeScript(() => document.getElementById('import-history-file').value);
    assert.equal(fieldValue, '', 'the field is cleared');
    assert.equal(await textOf(driver, 'page-notice'), 'Imported 3 entries.');

    // The same file again adds nothing: every line is already in the book.
    await byId(driver, 'import-history-file').sendKeys(exported);
    await driver.wait(async () => (await textOf(driver, 'page-notice')).includes('duplicates'), 5000);
    assert.equal(
      await textOf(driver, 'page-notice'),
      'Nothing new was imported: the quote book holds every entry of the file. Skipped 3 duplicates.',
    );
    assert.equal((await app.storedState()).history.length, 3);
  });

  test('of two files chosen in quick succession only the later one is imported', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    await clearHistory(driver);
    await delaySlowReads(driver, 'readAsText');
    const csvFile = (name, timestamp) => ({
      name,
      type: 'text/csv',
      base64: Buffer.from(`header\n"${timestamp}","P1:12x12x12/1lbs","1.0","1.00","400"`).toString('base64'),
    });
    const [first, second] = ['2026-05-01T10:00:00.000Z', '2026-05-02T10:00:00.000Z'];
    await chooseFilesAtOnce(driver, 'import-history-file', [csvFile('slow.csv', first), csvFile('b.csv', second)]);
    await sleep(800);
    assert.deepEqual(
      (await app.storedState()).history.map((e) => e.timestamp),
      [second],
    );
  });

  // Only the density can carry text beyond its number into the history now;
  // the time must be a date and the class one of the scale's.
  test('a file with markup in its fields imports as plain text and runs nothing', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    await clearHistory(driver);
    const hostile = [
      '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class"',
      '"2026-05-01T14:34:00.000Z","P1:48x40x48/500lbs <script>window.pwned=2</script>","500",' +
        '"9.38 <b onmouseover=""window.pwned=3"">lb</b>","100"',
    ].join('\n');
    await byId(driver, 'import-history-file').sendKeys(writeScratch('hostile.csv', hostile));
    await driver.wait(async () => (await app.storedState()).history.length === 1, 5000);
    await sleep(300);
    const page = await driver.executeScript(() => ({
      pwned: window.pwned ?? null,
      elements: document.querySelectorAll('#history-list img, #history-list script, #history-list b').length,
    }));
    assert.deepEqual(page, { pwned: null, elements: 0 });

    await driver.findElement({ css: '#history-list .history-item' }).click();
    const shown = await driver.executeScript(() => ({
      density: document.getElementById('density-result').textContent,
      bold: document.querySelectorAll('#density-result *').length,
      pwned: window.pwned ?? null,
      cls: document.getElementById('class-result').textContent,
    }));
    assert.deepEqual(shown, {
      density: '9.38 <b onmouseover="window.pwned=3">lb</b>',
      bold: 0,
      pwned: null,
      cls: '100',
    });
  });

  // Earlier imports kept any class and any time; such entries still show.
  test('an entry an earlier import kept, with a class of no reference row and markup for a time, shows as text', async () => {
    const kept = { ...palletEntry({ Class: 42 }), timestamp: '<img src=x onerror="window.pwned=1">' };
    await withApp({ state: { history: [kept] } }, async (earlier) => {
      const { driver } = earlier;
      await openSettings(driver);
      await showTab(driver, 'history');
      const page = await driver.executeScript(() => ({
        pwned: window.pwned ?? null,
        elements: document.querySelectorAll('#history-list img').length,
        timestamp: document.querySelector('#history-list .history-item-timestamp').textContent,
      }));
      assert.deepEqual(page, { pwned: null, elements: 0, timestamp: '<img src=x onerror="window.pwned=1">' });
      await driver.findElement({ css: '#history-list .history-item' }).click();
      const shown = await driver.executeScript(() => ({
        cls: document.getElementById('class-result').textContent,
        highlighted: document.querySelectorAll('.highlight-row').length,
      }));
      // A class without a reference row still shows, with no row highlighted.
      assert.deepEqual(shown, { cls: '42', highlighted: 0 });
    });
  });
});
