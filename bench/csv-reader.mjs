// Times the history CSV reader on 20 MB files under node and prints the
// figures: many ordinary lines, a few lines with fields of several megabytes,
// and one line that is a single unclosed quoted field. For each, the whole
// read and the longest single step of the stepped read (the page reads in
// slices of 50 ms, so a step longer than that is how long the page can
// freeze at worst).
//   node bench/csv-reader.mjs
import { readHistoryCsv, readHistoryCsvInSteps } from '../page/src/core/book/csv-reading.js';

const MB = 1024 * 1024;
const HEADER = '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class"';
const LINE = '"2026-05-01T14:34:00.000Z","P1:48x40x48/500lbs; P2:24x24x24/250lbs","750.0","12.23","85"';

function linesOf(size, make, header = HEADER) {
  const lines = [header];
  let length = header.length;
  while (length < size) {
    const line = make(lines.length);
    lines.push(line);
    length += line.length + 1;
  }
  return lines.join('\n');
}

const files = [
  ['ordinary lines', linesOf(20 * MB, () => LINE)],
  ['3 MB fields every tenth line', linesOf(20 * MB, (n) => (n % 10 === 0 ? `"${'x'.repeat(3 * MB)}",${LINE}` : LINE))],
  ['one unclosed quoted field', `${HEADER}\n"${'x'.repeat(20 * MB)}`],
  [
    'semicolon file with decimal commas',
    linesOf(20 * MB, () => '2026-05-01;"P1:47,24x40x48/500,01lbs";500,01;9,53;100', HEADER.replaceAll(',', ';')),
  ],
  ['lines without a piece', linesOf(20 * MB, () => '"2026-05-01T14:34:00.000Z","48 by 40 by 48","750.0","7.03","125"')],
];

function longestStep(text) {
  const steps = readHistoryCsvInSteps(text);
  let longest = 0;
  for (;;) {
    const start = performance.now();
    const step = steps.next();
    longest = Math.max(longest, performance.now() - start);
    if (step.done) return longest;
  }
}

for (const [name, text] of files) {
  const times = [];
  let result;
  for (let run = 0; run < 5; run++) {
    const start = performance.now();
    result = readHistoryCsv(text);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const size = (text.length / MB).toFixed(1);
  console.log(
    `${name}: ${size} MB, ${result.taken} taken, ${result.skipped.length} skipped, median ${times[2].toFixed(0)} ms, ` +
      `longest step ${longestStep(text).toFixed(1)} ms`,
  );
}
