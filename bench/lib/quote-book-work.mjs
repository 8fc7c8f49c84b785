// The quote book at 500, 5,000 and 50,000 quotes in the real engine: a search
// keystroke, opening the History tab, the save of one new calculation, and
// export and import of the whole book. Spans are timed inside the page with
// performance.now() and end with a forced layout, or, for what ends in a
// write, when the page shows it has finished (the result shown, the notice
// of the export or import).
import { makeQuoteBook, quoteBookCsv } from './page-fixtures.mjs';
import { inPage } from './page-span.mjs';

export const bookSizes = [500, 5000, 50000];

// The page imports `text` through its real file field; resolves (in ms from
// the change event) once the import's closing notice is shown.
const importScript = `
  const [text, done] = arguments;
  const field = document.getElementById('import-history-file');
  const notice = () => document.getElementById('page-notice');
  const transfer = new DataTransfer();
  transfer.items.add(new File([text], 'book.csv', { type: 'text/csv' }));
  field.files = transfer.files;
  notice()?.classList.remove('visible');
  const started = performance.now();
  field.dispatchEvent(new Event('change', { bubbles: true }));
  const poll = () => {
    const shown = notice();
    if (shown?.classList.contains('visible') && shown.textContent.startsWith('Imported')) {
      void document.body.offsetHeight;
      done(performance.now() - started);
    } else setTimeout(poll, 1);
  };
  poll();`;

const exportScript = `
  const done = arguments[arguments.length - 1];
  const notice = () => document.getElementById('page-notice');
  notice()?.classList.remove('visible');
  const started = performance.now();
  document.getElementById('export-history-btn').click();
  const poll = () => {
    const shown = notice();
    if (shown?.classList.contains('visible') && shown.textContent.startsWith('Exported')) done(performance.now() - started);
    else setTimeout(poll, 1);
  };
  poll();`;

// One calculation, in ms until its entry is written and its result shown.
export const timeCalculation = (driver) =>
  inPage(
    driver,
    `
    const done = arguments[arguments.length - 1];
    const area = document.getElementById('results-area');
    const started = performance.now();
    const observer = new MutationObserver(() => {
      if (area.hasAttribute('aria-busy')) return;
      observer.disconnect();
      void document.body.offsetHeight;
      done(performance.now() - started);
    });
    observer.observe(area, { attributes: true, attributeFilter: ['aria-busy'] });
    document.getElementById('calculate-btn').click();
    // Pieces the calculation refused write nothing: no figure.
    if (!area.hasAttribute('aria-busy')) {
      observer.disconnect();
      done(Number.NaN);
    }`,
  );

// The last keystroke of `typed`: the field holds all but its last letter
// (searched already), then the whole text is searched.
const keystrokeScript = `
  const [typed] = arguments;
  const field = document.getElementById('history-search');
  field.value = typed.slice(0, -1);
  field.dispatchEvent(new Event('input'));
  void document.body.offsetHeight;
  const started = performance.now();
  field.value = typed;
  field.dispatchEvent(new Event('input'));
  void document.body.offsetHeight;
  const took = performance.now() - started;
  field.value = '';
  field.dispatchEvent(new Event('input'));
  return took;`;

const openTabScript = `
  document.getElementById('modal-close-btn').click();
  void document.body.offsetHeight;
  const started = performance.now();
  document.getElementById('settings-btn').click();
  document.getElementById('tab-btn-history').click();
  void document.body.offsetHeight;
  return performance.now() - started;`;

// Empties the book as Clear All does, its question answered yes without a
// message box; resolves once the emptied list is drawn.
export const emptyBook = (driver) =>
  inPage(
    driver,
    `
    const done = arguments[arguments.length - 1];
    const ask = window.confirm;
    window.confirm = () => true;
    document.getElementById('clear-history-btn').click();
    // The question comes in the book's turn, after the click.
    const poll = () => {
      if (document.getElementById('history-list').textContent !== 'No calculations yet') return setTimeout(poll, 1);
      window.confirm = ask;
      done();
    };
    poll();`,
  );

async function fillBook(driver, text) {
  await emptyBook(driver);
  await inPage(driver, importScript, text);
}

// Returns records { group, label, unit, size, samples } for run.mjs.
export async function measureQuoteBook(app, runs, warmUps, log) {
  const { driver } = app;
  const results = [];
  const repeat = async (once) => {
    const samples = [];
    for (let i = 0; i < warmUps + runs; i++) {
      const sample = await once();
      if (i >= warmUps) samples.push(sample);
    }
    return samples;
  };
  const record = (label, size, samples) => results.push({ group: 'book', label, unit: 'quote', size, samples });

  await driver.executeScript(`
    document.getElementById('settings-btn').click();
    document.getElementById('tab-btn-history').click();
    const select = document.getElementById('setting-history-limit');
    select.value = '50000';
    select.dispatchEvent(new Event('change'));`);
  for (const size of bookSizes) {
    log(`page work: quote book of ${size} quotes`);
    const text = quoteBookCsv(makeQuoteBook(size));
    await fillBook(driver, text);
    for (const typed of ['class 85', 'lyon', '2026-03']) {
      record(`search keystroke "${typed}"`, size, await repeat(() => driver.executeScript(keystrokeScript, typed)));
    }
    record('open the History tab', size, await repeat(() => driver.executeScript(openTabScript)));
    if (size !== bookSizes.at(-1)) continue;
    // A full book: each calculation also drops the oldest quote.
    await driver.executeScript("document.getElementById('modal-close-btn').click()");
    const inputs = await driver.findElements({ css: '#pieces-container input:not([data-field="Qty"])' });
    for (const [i, value] of ['48', '40', '48', '500'].entries()) await inputs[i].sendKeys(value);
    record('save one calculation', size, await repeat(() => timeCalculation(driver)));
    await driver.executeScript(openTabScript);
    record('export CSV', size, await repeat(() => inPage(driver, exportScript)));
    record(
      'import CSV into an empty book',
      size,
      await repeat(async () => {
        await emptyBook(driver);
        return inPage(driver, importScript, text);
      }),
    );
  }
  return results;
}
