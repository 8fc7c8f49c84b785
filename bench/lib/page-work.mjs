// Page work in the real engine: the automation-enabled host driven through
// the end-to-end harness, each operation timed inside the page with
// performance.now(). Every timed span ends with a forced layout, so the
// figure covers the script, the DOM writes and the style and layout they
// cause (painting follows later and is not included).
import { build } from 'esbuild';
import { fileURLToPath } from 'node:url';
import { launch, STATE_KEY, waitFor } from '../../tests/e2e/harness.mjs';
import { makeEntry, makeHistoryCsv, makePieces, stateWithHistory } from './page-fixtures.mjs';
import { inPage } from './page-span.mjs';
import { emptyBook, measureQuoteBook, timeCalculation } from './quote-book-work.mjs';

const warmUps = 2;

// Runs `action` (a statement) in the page and returns its duration in ms.
function timed(driver, action) {
  return inPage(
    driver,
    `
    const done = arguments[arguments.length - 1];
    const started = performance.now();
    ${action};
    void document.body.offsetHeight;
    done(performance.now() - started);`,
  );
}

// The newest quote of the book, restored into the editor as a click on it
// does.
const clickFirstHistoryItem = "document.querySelector('#history-list .history-item').click()";
const clickPdf = "document.getElementById('pdf-btn').click()";

// The book is emptied, then the page starts up again from a state document
// of before the book holding `history`, which it moves into the book: the
// book then holds just these entries. The page moves what it has not moved
// before, so the entries are dated from now on, one a minute back.
async function loadState(app, history) {
  await emptyBook(app.driver);
  const now = Date.now();
  const dated = history.map((entry, i) => ({ ...entry, timestamp: new Date(now - i * 60_000).toISOString() }));
  const state = stateWithHistory(dated);
  await app.driver.executeScript(
    'localStorage.setItem(arguments[0], arguments[1]); window.benchPageBefore = true;',
    STATE_KEY,
    JSON.stringify(state),
  );
  await app.driver.navigate().refresh();
  await waitFor('the page to start again', 30_000, () => app.driver.executeScript('return !window.benchPageBefore'));
  await app.waitForPage();
  const held = (await app.storedHistory()).length;
  if (held !== history.length) throw new Error(`the book holds ${held} quotes after seeding ${history.length}`);
}

async function repeat(runs, once) {
  const samples = [];
  for (let i = 0; i < warmUps + runs; i++) {
    const sample = await once();
    if (i >= warmUps) samples.push(sample);
  }
  return samples;
}

// Calculation and row redraw with `count` pieces in the working list. The
// history is emptied before each calculation, so every calculation records,
// saves and draws the same one entry; restoring that entry redraws the rows.
// The engine's floor for as many rows is taken in the same round, so the two
// can be compared run by run; it goes first in every other round, as the
// second of two runs back to back comes out quicker on this machine.
async function calculationAndRows(app, count, runs) {
  await loadState(app, [makeEntry(makePieces(count))]);
  await timed(app.driver, clickFirstHistoryItem);
  let round = 0;
  const rounds = await repeat(runs, async () => {
    const floorFirst = round++ % 2 === 1;
    const floorBefore = floorFirst ? await engineRowFloor(app.driver, count) : null;
    await emptyBook(app.driver);
    const calculation = await timeCalculation(app.driver);
    const rows = await timed(app.driver, clickFirstHistoryItem);
    const floor = floorFirst ? floorBefore : await engineRowFloor(app.driver, count);
    return { calculation, rows, floor };
  });
  const column = (name) => rounds.map((r) => r[name]);
  return { calculation: column('calculation'), rows: column('rows'), floor: column('floor') };
}

// A one-piece calculation redraws the whole history list: once with a full
// list of 50 entries, once with the list emptied first (one entry drawn).
// The difference is the cost of drawing the 49 further entries.
async function historyDrawing(app, runs) {
  const history = Array.from({ length: 50 }, (_, i) => makeEntry(makePieces(1 + (i % 3)), i));
  await loadState(app, [makeEntry(makePieces(1)), ...history.slice(1)]);
  await timed(app.driver, clickFirstHistoryItem);
  const full = await repeat(runs, () => timeCalculation(app.driver));
  const single = await repeat(runs, async () => {
    await emptyBook(app.driver);
    return timeCalculation(app.driver);
  });
  return { full, single };
}

// Import through the real file field: a File set on it and its change event
// fired; the span ends when the history list has been redrawn.
async function csvImport(app, lines, runs) {
  await loadState(app, []);
  const text = makeHistoryCsv(lines);
  return repeat(runs, async () => {
    await emptyBook(app.driver);
    return inPage(
      app.driver,
      `
      const [text, done] = arguments;
      const field = document.getElementById('import-history-file');
      const count = document.getElementById('history-count');
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], 'history.csv', { type: 'text/csv' }));
      field.files = transfer.files;
      let started;
      // The count line under the search changes once the list is drawn.
      const observer = new MutationObserver(() => {
        observer.disconnect();
        void document.body.offsetHeight;
        done(performance.now() - started);
      });
      observer.observe(count, { childList: true });
      started = performance.now();
      field.dispatchEvent(new Event('change', { bubbles: true }));`,
      text,
    );
  });
}

// What the engine itself needs for rows of four bare number inputs: created
// in a shadow root that shuts the page's styles out, taken out of the page's
// flow, styled and laid out, then removed again. It is the floor under the
// page's own row redraw.
function engineRowFloor(driver, count) {
  return driver.executeScript(
    `
    const host = document.createElement('div');
    host.style.cssText = 'position: absolute; top: 0; left: 0; width: 600px;';
    document.body.append(host);
    const root = host.attachShadow({ mode: 'open' });
    const style = document.createElement('style');
    style.textContent = ':host { all: initial; display: block; }';
    const box = document.createElement('div');
    root.append(style, box);
    void document.body.offsetHeight;
    const started = performance.now();
    const rows = [];
    for (let i = 0; i < arguments[0]; i++) {
      const row = document.createElement('div');
      for (let f = 0; f < 4; f++) {
        const input = document.createElement('input');
        input.type = 'number';
        input.value = '48';
        row.append(input);
      }
      rows.push(row);
    }
    box.replaceChildren(...rows);
    void document.body.offsetHeight;
    const took = performance.now() - started;
    host.remove();
    return took;`,
    count,
  );
}

// The page's own quote layout (page/src/core/quote/pdf-layout.js), bundled for the
// page as `window.benchQuoteLayout`, so the library floor draws its table
// with exactly the options the quote passes.
async function quoteLayoutScript() {
  const result = await build({
    entryPoints: [fileURLToPath(new URL('../../page/src/core/quote/pdf-layout.js', import.meta.url))],
    bundle: true,
    format: 'iife',
    globalName: 'benchQuoteLayout',
    write: false,
  });
  return `${result.outputFiles[0].text}\nwindow.benchQuoteLayout = benchQuoteLayout;`;
}

// What jsPDF and its AutoTable plugin alone need to draw the quote's pieces
// table, with the options the page gives it, into a letter document kept in
// memory: the floor under the page's own PDF quote. The options are made
// before the clock starts.
function libraryPdfFloor(driver, pieces) {
  return driver.executeScript(
    `
    const { jsPDF } = window.jspdf;
    const probe = new jsPDF({ unit: 'mm', format: 'letter' });
    const { table } = window.benchQuoteLayout.quotePlan({
      classText: '125',
      densityText: '7.81',
      pieces: arguments[0],
      units: { dim: 'in', wt: 'lbs' },
      branding: { name: 'Bench Freight', color: '#2563eb', logo: '' },
      generated: new Date().toLocaleString(),
      pageWidth: probe.internal.pageSize.getWidth(),
      pageHeight: probe.internal.pageSize.getHeight(),
    });
    const started = performance.now();
    const doc = new jsPDF({ unit: 'mm', format: 'letter' });
    doc.autoTable(table);
    doc.output('blob');
    return performance.now() - started;`,
    pieces,
  );
}

// The quote is drawn and handed to the download facility as a user's click
// would; only the page's synchronous part is timed. The library floor for
// the same pieces is taken in the same round, first in every other round.
async function pdfQuote(app, count, runs) {
  const pieces = makePieces(count);
  await loadState(app, [makeEntry(pieces)]);
  await timed(app.driver, clickFirstHistoryItem);
  await app.driver.executeScript(await quoteLayoutScript());
  let round = 0;
  const rounds = await repeat(runs, async () => {
    if (round++ % 2 === 1) {
      const floor = await libraryPdfFloor(app.driver, pieces);
      return { floor, quote: await timed(app.driver, clickPdf) };
    }
    const quote = await timed(app.driver, clickPdf);
    return { quote, floor: await libraryPdfFloor(app.driver, pieces) };
  });
  return { quote: rounds.map((r) => r.quote), floor: rounds.map((r) => r.floor) };
}

// Lines pasted into the first field of the editor as a spreadsheet's text
// (tab-separated), through a paste event carrying it, as Ctrl+V delivers it;
// the lines are read in slices, and the span ends when the notice says they
// were pasted and the rows are drawn and laid out.
function pasteLines(driver, count) {
  const text = makePieces(count)
    .map(({ L, W, H, Weight }) => [L, W, H, Weight].join('\t'))
    .join('\n');
  return driver.executeAsyncScript(
    `
    const done = arguments[arguments.length - 1];
    const field = document.querySelector('#pieces-container input[data-field="L"]');
    const data = new DataTransfer();
    data.setData('text/plain', arguments[0]);
    const said = () => document.querySelector('#page-notice .notice-text');
    if (said()) said().textContent = '';
    const started = performance.now();
    field.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    const poll = () => {
      if (!/^Pasted /.test(said()?.textContent ?? '')) return setTimeout(poll, 1);
      void document.body.offsetHeight;
      done(performance.now() - started);
    };
    poll();`,
    text,
  );
}

// The long-list editor: pasting `count` lines into an emptied editor,
// restoring a `count`-line entry (its engine floor, `count` bare rows, in
// the same round, first in every other round), and Calculate with the
// `count` lines in the editor (the history emptied first, so each run
// records, saves and draws one entry).
async function longList(app, count, runs) {
  await loadState(app, [makeEntry(makePieces(count))]);
  const clickClear = "document.getElementById('clear-btn').click()";
  let round = 0;
  const rounds = await repeat(runs, async () => {
    const floorFirst = round++ % 2 === 1;
    const floorBefore = floorFirst ? await engineRowFloor(app.driver, count) : null;
    await timed(app.driver, clickClear);
    const paste = await pasteLines(app.driver, count);
    const restore = await timed(app.driver, clickFirstHistoryItem);
    const floor = floorFirst ? floorBefore : await engineRowFloor(app.driver, count);
    await emptyBook(app.driver);
    const calculation = await timeCalculation(app.driver);
    return { paste, restore, floor, calculation };
  });
  const column = (name) => rounds.map((r) => r[name]);
  return {
    paste: column('paste'),
    restore: column('restore'),
    floor: column('floor'),
    calculation: column('calculation'),
  };
}

export const sizes = {
  calculation: [1, 100, 1000, 5000],
  longList: [100, 1000, 10000],
  csvLines: [50, 100, 1000, 10000],
  pdfPieces: [1, 60, 100, 500, 1000],
};

// Returns one record per measured operation and size: { group, unit, size,
// samples } (samples in ms; the history records also carry a label).
// `operations` picks among 'rows' (calculation and row redraw), 'history',
// 'csv', 'book' (the quote book at thousands of quotes), 'pdf' and
// 'long-list' (paste, restore and Calculate up to 10,000 lines).
export async function measurePageWork(runs, log, operations) {
  const app = await launch();
  const results = [];
  try {
    for (const size of operations.includes('rows') ? sizes.calculation : []) {
      log(`page work: calculation and rows, ${size} pieces`);
      const { calculation, rows, floor } = await calculationAndRows(app, size, runs);
      results.push({ group: 'calculation', unit: 'piece', size, samples: calculation });
      results.push({ group: 'rows', unit: 'piece', size, samples: rows });
      if (size >= 100) results.push({ group: 'rows-floor', unit: 'row', size, samples: floor });
      results.push({
        group: 'calculation+rows',
        unit: 'piece',
        size,
        samples: calculation.map((c, i) => c + rows[i]),
      });
    }
    for (const size of operations.includes('long-list') ? sizes.longList : []) {
      log(`page work: long list, ${size} lines`);
      const { paste, restore, floor, calculation } = await longList(app, size, runs);
      results.push({ group: 'paste', unit: 'line', size, samples: paste });
      results.push({ group: 'restore', unit: 'line', size, samples: restore });
      results.push({ group: 'restore-floor', unit: 'row', size, samples: floor });
      results.push({ group: 'long-calculation', unit: 'line', size, samples: calculation });
    }
    if (operations.includes('history')) {
      log('page work: history list of 50 entries');
      const { full, single } = await historyDrawing(app, runs);
      results.push({ group: 'history', label: 'calculate, 1-entry history', unit: 'entry', size: 1, samples: single });
      results.push({ group: 'history', label: 'calculate, 50-entry history', unit: 'entry', size: 50, samples: full });
    }
    for (const lines of operations.includes('csv') ? sizes.csvLines : []) {
      log(`page work: CSV import, ${lines} lines`);
      results.push({ group: 'csv', unit: 'line', size: lines, samples: await csvImport(app, lines, runs) });
    }
    if (operations.includes('book')) results.push(...(await measureQuoteBook(app, runs, warmUps, log)));
    for (const size of operations.includes('pdf') ? sizes.pdfPieces : []) {
      log(`page work: PDF quote, ${size} pieces`);
      const { quote, floor } = await pdfQuote(app, size, runs);
      results.push({ group: 'pdf', unit: 'piece', size, samples: quote });
      if (size >= 100) results.push({ group: 'pdf-floor', unit: 'row', size, samples: floor });
    }
  } finally {
    await app.quit();
  }
  return results;
}
