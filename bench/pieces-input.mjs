// Large packing lists brought into the piece editor as a user brings them,
// and how long the page is kept from drawing and answering at a stretch
// meanwhile (the longest gap of a zero-delay timer chain running in the
// page): 100,000 lines of spreadsheet text pasted through the X clipboard,
// a LibreOffice Calc copy of 20,000 rows offered as HTML only, and a file of
// 480,000 lines (17 MB) chosen in Import pieces….
//   TARNWICK_HOST=build/test/host/tarnwick-automation dbus-run-session -- node bench/pieces-input.mjs
// (BENCH_RUNS sets the runs, default 3; TARNWICK_HOST defaults to the test build's host.)
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../tests/e2e/harness.mjs';
import { summary } from './lib/stats.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
process.env.TARNWICK_HOST ??= join(root, 'build/test/host/tarnwick-automation');
const runs = Number(process.env.BENCH_RUNS ?? 3);
const TIME_LIMIT_MS = 120_000;

const textLines = (count) => {
  const lines = ['Item\tL\tW\tH\tWeight\tQty'];
  for (let k = 0; k < count; k++) lines.push(`Crate ${k}\t48\t40\t${10 + (k % 50)}\t1,250.00\t2`);
  return `${lines.join('\n')}\n`;
};

// The captured Calc copy with a data row repeated.
function calcHtml(rows) {
  const copy = readFileSync(join(root, 'tests/page/fixtures/calc-7.4-copy.html'), 'utf8');
  const [, dataRow] = copy.match(/<tr>[\s\S]*?<\/tr>/g);
  return copy.replace('</table>', `${`\t${dataRow}\n`.repeat(rows)}</table>`);
}

// Starts the timer chain; `stopWatch` ends it and answers the longest gap.
const startWatch = `
  window.benchWatch = { longest: 0, last: performance.now(), running: true, started: performance.now() };
  const tick = () => {
    const watch = window.benchWatch;
    const now = performance.now();
    watch.longest = Math.max(watch.longest, now - watch.last);
    watch.last = now;
    if (watch.running) setTimeout(tick, 0);
  };
  setTimeout(tick, 0);
  document.getElementById('page-notice')?.classList.remove('visible');`;
const stopWatch = `
  const watch = window.benchWatch;
  watch.running = false;
  return { total: performance.now() - watch.started, longest: watch.longest };`;

const noticeDone = (driver, verb) =>
  driver.wait(
    () =>
      driver.executeScript(
        (word) =>
          new RegExp(`^(${word}|Nothing was)`).test(
            document.querySelector('#page-notice.visible .notice-text')?.textContent ?? '',
          ),
        verb,
      ),
    TIME_LIMIT_MS,
    `the notice after the ${verb.toLowerCase()} rows`,
  );

const format = (samples) => {
  const { median, min, max } = summary(samples);
  return `median ${median.toFixed(0)} ms (${min.toFixed(0)}–${max.toFixed(0)})`;
};

const folder = mkdtempSync(join(tmpdir(), 'tarnwick-bench-pieces-'));
const file = join(folder, 'packing-list.txt');
const app = await launch();
try {
  const { driver } = app;
  const field = () =>
    driver.executeScript(() => document.querySelector('#pieces-container input[data-idx="0"][data-field="L"]').focus());
  const cases = [
    [
      'paste, 100,000 lines of text',
      () => app.setClipboard(textLines(100_000)),
      () => app.pressKeys('ctrl+v'),
      'Pasted',
    ],
    [
      'paste, Calc copy of 20,000 rows',
      () => app.setClipboardHtml(calcHtml(20_000)),
      () => app.pressKeys('ctrl+v'),
      'Pasted',
    ],
    [
      'Import pieces…, 480,000 lines (17 MB)',
      () => writeFileSync(file, textLines(480_000)),
      () => driver.findElement({ id: 'import-pieces-file' }).sendKeys(file),
      'Imported',
    ],
  ];
  await driver.executeScript(() => {
    window.confirm = () => true;
  });
  for (const [name, prepare, act, verb] of cases) {
    const samples = [];
    for (let run = 0; run < runs; run++) {
      await driver.executeScript(() => document.getElementById('clear-btn').click());
      await prepare();
      await field();
      await driver.executeScript(startWatch);
      await act();
      await noticeDone(driver, verb);
      samples.push(await driver.executeScript(stopWatch));
    }
    console.log(`${name}:`);
    console.log(`  whole:          ${format(samples.map((sample) => sample.total))}`);
    console.log(`  longest freeze: ${format(samples.map((sample) => sample.longest))}`);
  }
} finally {
  await app.quit();
  rmSync(folder, { recursive: true, force: true });
}
