// A history CSV file of 18 MB imported through the real file field in the
// real engine, and how long the page is kept from drawing and answering at a
// stretch meanwhile: a zero-delay timer chain runs in the page throughout,
// and the longest gap between two of its timers is the longest freeze. The
// same file read whole with FileReader.readAsText, as a reference: the page
// used to take its files in that way.
//   TARNWICK_HOST=build/test/host/tarnwick-automation dbus-run-session -- node bench/csv-file-import.mjs
// (BENCH_RUNS sets the runs, default 5; TARNWICK_HOST defaults to the test build's host.)
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../tests/e2e/harness.mjs';
import { makeHistoryCsv, stateWithHistory } from './lib/page-fixtures.mjs';
import { inPage } from './lib/page-span.mjs';
import { emptyBook } from './lib/quote-book-work.mjs';
import { summary } from './lib/stats.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
process.env.TARNWICK_HOST ??= join(root, 'build/test/host/tarnwick-automation');
const runs = Number(process.env.BENCH_RUNS ?? 5);
const FILE_BYTES = 18 * 1024 * 1024;

// Puts the file on window.benchFile: a few hundred exported lines repeated
// in the page until it holds FILE_BYTES, so the text does not cross the
// driver's connection.
const makeFile = `
  const [block, size] = arguments;
  const [header, ...lines] = block.split('\\n');
  const body = lines.join('\\n');
  const parts = [header];
  for (let length = header.length; length < size; length += body.length + 1) parts.push(body);
  window.benchFile = new File([parts.join('\\n')], 'history.csv', { type: 'text/csv' });
  return window.benchFile.size;`;

// Runs the timer chain around \`work\` (a function returning a promise) and
// reports the whole time and the longest gap, both in ms.
const watched = `
  async function watched(work) {
    let longest = 0;
    let last = performance.now();
    let running = true;
    const tick = () => {
      const now = performance.now();
      longest = Math.max(longest, now - last);
      last = now;
      if (running) setTimeout(tick, 0);
    };
    setTimeout(tick, 0);
    const started = performance.now();
    await work();
    running = false;
    tick();
    return { total: performance.now() - started, longest };
  }`;

// The import as a user starts it; done when the last notice (what was taken
// and skipped) replaces the progress of reading and writing. An import past
// the history's limit asks first; the benchmark answers yes.
const importOnce = `
  const done = arguments[arguments.length - 1];
  ${watched}
  window.confirm = () => true;
  const finished = () => new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      const notice = document.getElementById('page-notice');
      if (notice && !/^(Reading |Importing )/.test(notice.textContent)) { observer.disconnect(); resolve(); }
    });
    observer.observe(document.body, { childList: true, characterData: true, subtree: true });
  });
  watched(() => {
    const field = document.getElementById('import-history-file');
    const transfer = new DataTransfer();
    transfer.items.add(window.benchFile);
    field.files = transfer.files;
    const end = finished();
    field.dispatchEvent(new Event('change', { bubbles: true }));
    return end;
  }).then(done, (error) => done({ error: String(error) }));`;

const readWholeOnce = `
  const done = arguments[arguments.length - 1];
  ${watched}
  watched(() => new Promise((resolve) => {
    const reader = new FileReader();
    reader.addEventListener('loadend', () => resolve(reader.result?.length));
    reader.readAsText(window.benchFile, 'UTF-8');
  })).then(done);`;

const format = (samples) => {
  const { median, min, max } = summary(samples);
  return `median ${median.toFixed(0)} ms (${min.toFixed(0)}–${max.toFixed(0)})`;
};

const app = await launch({ state: stateWithHistory([]) });
try {
  const size = await app.driver.executeScript(makeFile, makeHistoryCsv(300), FILE_BYTES);
  const results = { import: [], whole: [] };
  for (let run = 0; run < runs; run++) {
    // Each run imports into an empty book, as the first did.
    await emptyBook(app.driver);
    const imported = await inPage(app.driver, importOnce);
    if (imported.error) throw new Error(imported.error);
    results.import.push(imported);
    results.whole.push(await inPage(app.driver, readWholeOnce));
    process.stderr.write(`[bench] run ${run + 1} of ${runs}\n`);
  }
  const column = (rows, key) => rows.map((row) => row[key]);
  console.log(`History CSV file of ${(size / 2 ** 20).toFixed(1)} MB, ${runs} runs`);
  console.log(`  import, whole:                 ${format(column(results.import, 'total'))}`);
  console.log(`  import, longest freeze:        ${format(column(results.import, 'longest'))}`);
  console.log(`  readAsText alone, whole:       ${format(column(results.whole, 'total'))}`);
  console.log(`  readAsText alone, freeze:      ${format(column(results.whole, 'longest'))}`);
} finally {
  await app.quit();
}
