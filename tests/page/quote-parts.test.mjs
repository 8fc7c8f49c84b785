// A long quote drawn a part at a time (the page getting its turn between
// parts) reads as one table: every row once and in order, the head at the
// top of every page, full pages after the first part, the totals once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import jspdf from 'jspdf';
import { applyPlugin } from 'jspdf-autotable';
import { drawQuote, drawQuoteInParts, laterPartSize } from '../../page/src/core/quote/pdf-draw.js';
import { quotePlan } from '../../page/src/core/quote/pdf-layout.js';
import { pdfWords } from '../pdf-text.mjs';

const { jsPDF } = jspdf;
applyPlugin(jsPDF);

const LINES = 150;
const dir = mkdtempSync(join(tmpdir(), 'quote-parts-'));

function planFor(doc) {
  return quotePlan({
    classText: '100',
    densityText: '9.38',
    pieces: Array.from({ length: LINES }, (_, i) => ({ L: String(10 + (i % 40)), W: '40', H: '36', Weight: '500' })),
    units: { dim: 'in', wt: 'lbs' },
    branding: { name: 'Acme Freight', color: '#2563eb', logo: '' },
    generated: '1/31/2026, 3:04:05 PM',
    pageWidth: doc.internal.pageSize.getWidth(),
    pageHeight: doc.internal.pageSize.getHeight(),
  });
}

// Per page: the row numbers in the table's first column, top to bottom,
// whether the head is above them, and whether the totals are there.
function tablePages(doc, name) {
  const path = join(dir, name);
  writeFileSync(path, Buffer.from(doc.output('arraybuffer')));
  const words = pdfWords(path);
  const pages = [];
  for (let page = 1; page <= doc.getNumberOfPages(); page += 1) {
    const on = words.filter((w) => w.page === page).sort((a, b) => a.baseline - b.baseline);
    const numbers = on.filter((w) => w.xMin < 24 && /^\d+$/.test(w.text));
    const head = on.find((w) => w.text === 'Length');
    pages.push({
      rows: numbers.map((w) => Number(w.text)),
      headFirst: Boolean(head) && numbers.every((w) => w.baseline > head.baseline),
      totals: on.some((w) => w.text === 'Total:'),
    });
  }
  return pages;
}

test('a quote drawn in parts reads as one table, its later parts in whole pages', async () => {
  const whole = new jsPDF({ unit: 'mm', format: 'letter' });
  drawQuote(whole, planFor(whole));
  const inParts = new jsPDF({ unit: 'mm', format: 'letter' });
  const progress = [];
  let pauses = 0;
  await drawQuoteInParts(inParts, planFor(inParts), null, {
    partLines: 80,
    pause: async () => {
      pauses += 1;
    },
    onProgress: (done, lines) => progress.push([done, lines]),
  });
  const wholePages = tablePages(whole, 'whole.pdf');
  const partPages = tablePages(inParts, 'parts.pdf');
  const rowsPerFullPage = wholePages[1].rows.length;

  assert.deepEqual(
    partPages.flatMap((page) => page.rows),
    Array.from({ length: LINES }, (_, i) => i + 1),
  );
  assert.ok(partPages.every((page) => page.rows.length === 0 || page.headFirst));
  assert.deepEqual(
    partPages.map((page) => page.totals),
    partPages.map((_, i) => i === partPages.length - 1),
  );
  // after the first part's pages, every page but the last is full
  const firstPartPages =
    partPages.findIndex((_, i) => partPages.slice(0, i + 1).flatMap((p) => p.rows).length >= 80) + 1;
  for (const page of partPages.slice(firstPartPages, -1)) assert.equal(page.rows.length, rowsPerFullPage);
  assert.equal(pauses, progress.length);
  assert.ok(progress.length >= 2);
  assert.ok(
    progress.every(([done, lines], i) => lines === LINES && done < LINES && (i === 0 || done > progress[i - 1][0])),
  );
});

test('later parts are whole pages and an even number of rows, so the stripes go on', () => {
  const cases = [
    // rows on a full page (0: not known), lines wanted per part, part size
    [33, 80, 66],
    [33, 40, 66],
    [32, 40, 32],
    [32, 1000, 992],
    [0, 41, 40],
  ];
  for (const [rowsPerPage, partLines, size] of cases) assert.equal(laterPartSize(rowsPerPage, partLines), size);
});
