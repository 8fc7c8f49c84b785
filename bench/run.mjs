// Runs every measurement and prints one table. Started by bench/run.sh,
// which builds what is measured and provides a session bus.
//   BENCH_RUNS   measured runs per figure (default 11, at least 10 for the record)
//   BENCH_PARTS  comma-separated subset of: startup, page, sizes (default all)
//   BENCH_PAGE   comma-separated subset of the page work: rows, history, csv, book, pdf, long-list (default all)
//   BENCH_TARNWICK  another Tarnwick executable to compare (default the release build)
//   BENCH_AUTOMATION_HOST  another automation-enabled host for the page work
//                  (default build/test's), to set two builds' page work side by side
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { startSessionBus, startXvfb, stopProcess } from '../tests/support/headless-session.mjs';
import { measureLaunch } from './lib/launch-measure.mjs';
import { measurePageWork } from './lib/page-work.mjs';
import { comparedPrograms, launchRatios } from './lib/programs.mjs';
import { measureSizes } from './lib/sizes.mjs';
import { pairedRatios, summary } from './lib/stats.mjs';
import { Table } from './lib/table.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const runs = Number(process.env.BENCH_RUNS ?? 11);
const parts = (process.env.BENCH_PARTS ?? 'startup,page,sizes').split(',');
const pageOperations = (process.env.BENCH_PAGE ?? 'rows,history,csv,book,pdf,long-list').split(',');
const paths = {
  tarnwick: process.env.BENCH_TARNWICK ?? join(root, 'build/release/host/tarnwick'),
  floor: join(root, 'build/bench/tarnwick-floor'),
  automationHost: process.env.BENCH_AUTOMATION_HOST ?? join(root, 'build/test/host/tarnwick-automation'),
  dist: join(root, 'dist'),
  output: join(root, 'build/bench'),
};
const log = (text) => process.stderr.write(`[bench] ${text}\n`);

// ---- start-up and memory ----------------------------------------------------

async function launchWithRetries(program, session) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await measureLaunch(program, session);
    } catch (error) {
      if (attempt === 3) throw error;
      log(`retrying ${program.name}: ${error.message}`);
    }
  }
}

// Each round launches every program once, in an order that rotates from round
// to round; one unmeasured round first brings the programs' files into the
// page cache.
async function measureLaunches() {
  const runDir = mkdtempSync(join(tmpdir(), 'tarnwick-bench-run-'));
  const programs = comparedPrograms({
    tarnwickPath: paths.tarnwick,
    floorPath: paths.floor,
    distDir: paths.dist,
    pageUrl: pathToFileURL(join(paths.dist, 'index.html')).href,
  });
  const results = new Map(programs.map((p) => [p.id, []]));
  let xvfb;
  let bus;
  try {
    xvfb = await startXvfb(runDir);
    bus = await startSessionBus(runDir);
    const session = { display: xvfb.display, busAddress: bus.address, runDir };
    for (let round = -1; round < runs; round++) {
      log(round < 0 ? 'start-up: warm-up round' : `start-up and memory: round ${round + 1} of ${runs}`);
      for (let k = 0; k < programs.length; k++) {
        const program = programs[(Math.max(round, 0) + k) % programs.length];
        const result = await launchWithRetries(program, session);
        if (round >= 0) results.get(program.id).push(result);
      }
    }
  } finally {
    await stopProcess(bus?.proc);
    await stopProcess(xvfb?.proc);
    rmSync(runDir, { recursive: true, force: true });
  }
  return { programs, results };
}

// ---- formatting ---------------------------------------------------------------

const ms = (x) => `${x.toFixed(x < 10 ? 2 : x < 100 ? 1 : 0)} ms`;
const mib = (kib) => `${(kib / 1024).toFixed(1)} MiB`;
const ratio = (x) => `${x.toFixed(2)}x`;
const bytes = (n) => `${n.toLocaleString('en-US')} B`;
const count = (n) => n.toLocaleString('en-US');
const perUnit = (msValue, unit) =>
  msValue < 1 ? `${(msValue * 1000).toFixed(1)} µs/${unit}` : `${msValue.toFixed(2)} ms/${unit}`;
const met = (ok) => (ok ? 'yes' : 'NO');

function figureRow(table, label, samples, format, extra = []) {
  const s = summary(samples);
  table.row([label, format(s.median), format(s.min), format(s.max), ...extra]);
  return s;
}

function programRows(table, launches, pick, format, title) {
  table.section(title);
  for (const { id, name } of launches.programs) {
    const list = launches.results.get(id);
    figureRow(table, `  ${name} (${list[0].processes} processes)`, list.map(pick), format);
  }
}

function launchRows(table, launches, pick, format, title) {
  const values = (id) => launches.results.get(id).map(pick);
  const name = (id) => launches.programs.find((p) => p.id === id).name;
  programRows(table, launches, pick, format, title);
  for (const { of, to, limit } of launchRatios) {
    const s = summary(pairedRatios(values(of), values(to)));
    const target = limit === null ? ['', ''] : [`≤ ${ratio(limit)}`, met(s.median <= limit)];
    table.row([`  ${name(of)} ÷ ${name(to)}`, ratio(s.median), ratio(s.min), ratio(s.max), '', ...target]);
  }
}

// Floors carry no target: they show what the engine or library alone needs.
const pageGroups = [
  { group: 'calculation+rows', title: 'Calculate + redraw rows (history restore)', targets: true },
  { group: 'calculation', title: 'Calculate (validate, record, save, draw history, show)', targets: true },
  {
    group: 'rows',
    title: 'Redraw rows (history restore)',
    targets: true,
    floor: { group: 'rows-floor', name: 'engine floor', limit: 1.2 },
  },
  {
    group: 'rows-floor',
    title: 'engine floor: rows of 4 bare number inputs, no page styles (create, style, layout)',
    targets: false,
  },
  { group: 'csv', title: 'Import history CSV (read, parse, save, draw list)', targets: true },
  {
    group: 'pdf',
    title: 'PDF quote (draw + hand to download)',
    targets: true,
    floor: { group: 'pdf-floor', name: 'library floor', limit: 1.1 },
  },
  {
    group: 'paste',
    title: 'Paste lines into the editor (read, place, draw the rows in view)',
    targets: true,
    at10k: 250,
  },
  {
    group: 'restore',
    title: 'Restore an entry of n lines (rows in view drawn through the windowed list)',
    targets: true,
    at10k: 250,
    floor: { group: 'restore-floor', name: 'engine floor', limit: 0.5 },
  },
  {
    group: 'restore-floor',
    title: 'engine floor: n rows of 4 bare number inputs, no page styles (create, style, layout)',
    targets: false,
  },
  { group: 'long-calculation', title: 'Calculate with n lines in the editor', targets: true, at10k: 250 },
  {
    group: 'pdf-floor',
    title: "library floor: jsPDF + AutoTable alone, the quote's table with the page's own options",
    targets: false,
  },
];

// The operation at 1,000 against its floor at 1,000, run by run (the two were
// measured in the same rounds).
function floorRatioRow(table, work, group, floor) {
  const at = (name) => work.find((w) => w.group === name && w.size === 1000);
  if (!at(group) || !at(floor.group)) return;
  const s = summary(pairedRatios(at(group).samples, at(floor.group).samples));
  table.row([
    `  1,000 ÷ ${floor.name} at 1,000`,
    ratio(s.median),
    ratio(s.min),
    ratio(s.max),
    '',
    `≤ ${ratio(floor.limit)}`,
    met(s.median <= floor.limit),
  ]);
}

function pageRows(table, work) {
  for (const { group, title, targets, floor, at10k } of pageGroups) {
    const records = work.filter((w) => w.group === group);
    if (records.length === 0) continue;
    const { unit } = records[0];
    const perUnitMedian = new Map();
    table.section(`Page work: ${title}`);
    for (const r of records) {
      const s = summary(r.samples);
      perUnitMedian.set(r.size, s.median / r.size);
      table.row([
        `  ${count(r.size)} ${unit}${r.size === 1 ? '' : 's'}`,
        ms(s.median),
        ms(s.min),
        ms(s.max),
        perUnit(s.median / r.size, unit),
      ]);
    }
    const largest = Math.max(...perUnitMedian.keys());
    const growth = perUnitMedian.get(largest) / perUnitMedian.get(100);
    table.row([
      `  per-${unit} cost, ${count(largest)} ÷ 100`,
      ratio(growth),
      '',
      '',
      '',
      targets ? '≤ 1.50x' : '',
      targets ? met(growth <= 1.5) : '',
    ]);
    const atThousand = records.find((r) => r.size === 1000);
    if (atThousand && targets) {
      const s = summary(atThousand.samples);
      table.row(['  blocks the page at 1,000 (median)', ms(s.median), '', '', '', '≤ 100 ms', met(s.median <= 100)]);
    }
    const atTenThousand = records.find((r) => r.size === 10000);
    if (atTenThousand && at10k) {
      const s = summary(atTenThousand.samples);
      table.row([
        '  blocks the page at 10,000 (median)',
        ms(s.median),
        '',
        '',
        '',
        `≤ ${at10k} ms`,
        met(s.median <= at10k),
      ]);
    }
    if (floor) floorRatioRow(table, work, group, floor);
  }
  bookRows(table, work);
  const history = work.filter((w) => w.group === 'history');
  if (history.length === 0) return;
  table.section('Page work: history list (a 1-piece calculation redraws it whole)');
  const [single, full] = history.map((h) => summary(h.samples));
  for (const h of history) figureRow(table, `  ${h.label}`, h.samples, ms);
  const drawing = full.median - single.median;
  table.row(['  drawing 49 further entries (difference)', ms(drawing), '', '', perUnit(drawing / 49, 'entry')]);
}

// The quote book's targets: a keystroke's results in 50 ms and the History
// tab open in 100 ms at 50,000 quotes, an export of 50,000 in 5 s.
const bookTargets = [
  { label: /^search keystroke/, limit: 50 },
  { label: /^open the History tab/, limit: 100 },
  { label: /^export CSV/, limit: 5000 },
];

function bookRows(table, work) {
  const book = work.filter((w) => w.group === 'book');
  if (book.length === 0) return;
  table.section('Page work: quote book (IndexedDB; only the rows in view drawn)');
  for (const { label, size, samples } of book) {
    const s = summary(samples);
    const target = size === 50000 ? bookTargets.find((t) => t.label.test(label)) : null;
    table.row([
      `  ${label}, ${count(size)} quotes`,
      ms(s.median),
      ms(s.min),
      ms(s.max),
      '',
      target ? `≤ ${ms(target.limit)}` : '',
      target ? met(s.median <= target.limit) : '',
    ]);
  }
}

function sizeRows(table, sizes) {
  table.section('Sizes');
  table.row(['  executable (build/release, as built)', bytes(sizes.executable)]);
  table.row(['  page documents, plain', bytes(sizes.bundlePlain)]);
  table.row(['  page documents, Brotli q11 w22 (bundle)', bytes(sizes.bundleCompressed)]);
  table.row(['  executable ÷ compressed bundle', ratio(sizes.executable / sizes.bundleCompressed)]);
}

// ---- main -------------------------------------------------------------------

const launches = parts.includes('startup') ? await measureLaunches() : null;
let work = null;
if (parts.includes('page')) {
  process.env.TARNWICK_HOST = paths.automationHost;
  work = await measurePageWork(runs, log, pageOperations);
}
const sizes = parts.includes('sizes') ? measureSizes(paths.tarnwick, paths.dist) : null;

mkdirSync(paths.output, { recursive: true });
writeFileSync(
  join(paths.output, 'last-run.json'),
  JSON.stringify(
    { when: new Date().toISOString(), runs, launches: launches && Object.fromEntries(launches.results), work, sizes },
    null,
    1,
  ),
);

const table = new Table(['Measure', 'Median', 'Min', 'Max', 'Per unit', 'Target', 'Met']);
if (launches) {
  launchRows(table, launches, (r) => r.startupMs, ms, 'Start-up: process start → load event, page start-up done');
  programRows(
    table,
    launches,
    (r) => r.untilRequestMs,
    ms,
    'Start-up, of which: process start → page requested (navigationStart)',
  );
  launchRows(table, launches, (r) => r.pssKiB, mib, 'Memory: summed PSS of all processes, 2 s after the load event');
}
if (work) pageRows(table, work);
if (sizes) sizeRows(table, sizes);
console.log(`Tarnwick benchmarks, ${new Date().toISOString().slice(0, 16)}Z, ${runs} measured runs per figure`);
console.log(table.toString());
