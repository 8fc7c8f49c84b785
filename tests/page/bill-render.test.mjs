// Draws bills of lading with the real jsPDF under node and reads them back as
// a carrier's clerk would: the text with pdftotext, the barcode with a
// scanner program (zbarimg) on the page as poppler renders it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync, execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import jspdf from 'jspdf';
import { billPlan } from '../../page/src/core/bol/bill-layout.js';
import { drawBill } from '../../page/src/core/bol/bill-draw.js';
import { documentMeasures } from '../../page/src/core/quote/pdf-draw.js';
import { readBill } from '../../page/src/core/shipment/bill-fields.js';
import { HAZMAT_CERTIFICATION } from '../../page/src/core/bol/bill-texts.js';
import { CLASSIC_SCALE } from '../../page/src/core/classes/density-scales.js';
import { pdfLines, pdfWords } from '../pdf-text.mjs';
import { BOLTS_LINE, PAINT_LINE } from '../support/bill-lines.mjs';

const { jsPDF } = jspdf;
const dir = mkdtempSync(join(tmpdir(), 'bill-render-'));
let fileCount = 0;

const NUMBER = '04000000000000015';
const PALLET = BOLTS_LINE;
const PAINT = { ...PAINT_LINE, Type: 'Drum', Packages: '1', PackageType: 'drum' };

function render({ bill = {}, pieces = [PALLET, PAINT] } = {}) {
  const doc = new jsPDF({ unit: 'mm', format: 'letter' });
  const plan = billPlan({
    bill: readBill({ number: NUMBER, emergencyPhone: '800-424-9300', ...bill }),
    details: { shipper: 'Acme Paints\n1 Main St\nDenver CO 80202', consignee: 'Beta Hardware\n455 Elm St' },
    pieces,
    units: { dim: 'in', wt: 'lbs' },
    scale: CLASSIC_SCALE,
    date: '2026-12-16',
    ...documentMeasures(doc),
  });
  drawBill(doc, plan);
  const path = join(dir, `bill-${++fileCount}.pdf`);
  writeFileSync(path, Buffer.from(doc.output('arraybuffer')));
  return { path, pages: plan.pages.length, lines: pdfLines(path) };
}

// What a scanner reads on page 1, rendered at 300 dpi; '' when it finds no barcode.
function scanned(path) {
  execFileSync('pdftoppm', ['-r', '300', '-png', '-f', '1', '-l', '1', '-singlefile', path, `${path}-p1`], {
    timeout: 60000,
  });
  const scan = spawnSync('zbarimg', ['-q', '--raw', `${path}-p1.png`], { encoding: 'utf8', timeout: 60000 });
  return scan.stdout.trim();
}

// The cell texts of the carrier table's row whose first cells sit on one baseline.
const rowAt = (lines, page, baseline) =>
  lines.filter((line) => line.page === page && Math.abs(line.baseline - baseline) < 0.3).map((line) => line.text);
const find = (lines, text) => lines.find((line) => line.text === text);

test('the BOL number is printed and scans back from its Code 128 barcode', () => {
  const { path, lines } = render();
  assert.ok(find(lines, NUMBER), 'the number in text');
  assert.equal(scanned(path), NUMBER);
});

test("a carrier's own number is printed without a barcode", () => {
  const { path, lines } = render({ bill: { number: 'ODFL-778812' } });
  assert.ok(find(lines, 'ODFL-778812'));
  assert.equal(scanned(path), '');
});

test("the carrier table: each line's units, packages, weight, HM, description, NMFC and class, and the grand total", () => {
  const { lines } = render();
  const bolts = find(lines, 'Bolts');
  const paint = find(lines, 'UN1263, Paint, 3, PG II');
  const total = lines.filter((line) => line.text === 'Grand total').at(-1);
  assert.ok(bolts && paint && total, 'both lines and the total are printed');
  assert.deepEqual(rowAt(lines, 1, bolts.baseline), [
    '2',
    'Pallet',
    '8',
    'carton',
    '1000 lbs',
    'Bolts',
    '156600',
    '100',
  ]);
  assert.deepEqual(rowAt(lines, 1, paint.baseline), [
    '1',
    'Drum',
    '1',
    'drum',
    '150 lbs',
    'X',
    'UN1263, Paint, 3, PG II',
    '250',
  ]);
  const totals = lines.filter((line) => line.page === 1 && Math.abs(line.baseline - total.baseline) < 0.3);
  assert.deepEqual(totals.filter((line) => line.xMin > 150).length, 0, 'no class in the total row');
  assert.ok(
    totals.some((line) => line.text === '1150 lbs'),
    `total weight in ${totals.map((l) => l.text)}`,
  );
  assert.deepEqual(
    totals.slice(0, 2).map((line) => line.text),
    ['3', '9'],
    'handling units and packages',
  );
});

test('a hazardous bill carries the certification and the emergency number; a plain one neither', () => {
  const certificationStart = HAZMAT_CERTIFICATION.split(' ').slice(0, 4).join(' ');
  const cases = [
    ['hazardous', [PALLET, PAINT], true],
    ['plain', [PALLET], false],
  ];
  for (const [name, pieces, hazardous] of cases) {
    const text = render({ pieces })
      .lines.map((line) => line.text)
      .join('\n');
    assert.equal(text.includes('Emergency response telephone number: 800-424-9300'), hazardous, name);
    assert.equal(text.includes(certificationStart), hazardous, name);
  }
});

test('the chosen freight charge terms are marked', () => {
  for (const [terms, caption] of [
    ['prepaid', 'Prepaid'],
    ['collect', 'Collect'],
    ['third-party', '3rd'],
  ]) {
    const { path } = render({ bill: { terms, billTo: 'Freight Pay Co' } });
    const words = pdfWords(path).filter((word) => word.page === 1 && word.baseline < 110);
    const marks = words.filter((word) => word.text === 'X');
    const label = words.find((word) => word.text === caption);
    assert.equal(marks.length, 1, terms);
    const gap = label.xMin - marks[0].xMax;
    assert.ok(Math.abs(marks[0].baseline - label.baseline) < 1 && gap > 0 && gap < 4, terms);
  }
});

test('45 lines go on supplement pages, each line once, the grand total of all on page 1', () => {
  const pieces = Array.from({ length: 45 }, (_, i) => ({ ...PALLET, Qty: '1', Desc: `Item ${i + 1}` }));
  const { pages, lines } = render({ pieces });
  assert.ok(pages > 1, 'more than one page');
  for (let page = 1; page <= pages; page += 1)
    assert.ok(
      find(
        lines.filter((l) => l.page === page),
        `Page ${page} of ${pages}`,
      ),
      `page ${page} numbered`,
    );
  for (let page = 2; page <= pages; page += 1)
    assert.ok(
      lines.some((l) => l.page === page && l.text === 'Supplement to the bill of lading'),
      `page ${page} title`,
    );
  const items = lines.filter((line) => /^Item \d+$/.test(line.text)).map((line) => line.text);
  assert.deepEqual(
    items,
    pieces.map((piece) => piece.Desc),
    'every line once, in order',
  );
  const total = lines.filter((line) => line.text === 'Grand total').at(-1);
  assert.equal(total.page, 1);
  assert.ok(rowAt(lines, 1, total.baseline).includes('22500 lbs'));
});
