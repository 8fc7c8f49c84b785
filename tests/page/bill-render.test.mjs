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
import { HAZMAT_CERTIFICATION, NON_RECOURSE } from '../../page/src/core/bol/bill-texts.js';
import { CLASSIC_SCALE, NMFC_2025_SCALE } from '../../page/src/core/classes/density-scales.js';
import { pdfLines, pdfWords } from '../pdf-text.mjs';
import { BOLTS_LINE, PAINT_LINE } from '../support/bill-lines.mjs';

const { jsPDF } = jspdf;
const dir = mkdtempSync(join(tmpdir(), 'bill-render-'));
let fileCount = 0;

const NUMBER = '04000000000000015';
const PALLET = BOLTS_LINE;
const PAINT = { ...PAINT_LINE, Type: 'Drum', Packages: '1', PackageType: 'drum' };

function render({ bill = {}, details = {}, pieces = [PALLET, PAINT], scale = CLASSIC_SCALE } = {}) {
  const doc = new jsPDF({ unit: 'mm', format: 'letter' });
  const plan = billPlan({
    bill: readBill({ number: NUMBER, emergencyPhone: '800-424-9300', ...bill }),
    details: { shipper: 'Acme Paints\n1 Main St\nDenver CO 80202', consignee: 'Beta Hardware\n455 Elm St', ...details },
    pieces,
    units: { dim: 'in', wt: 'lbs' },
    scale,
    date: '2026-12-16',
    ...documentMeasures(doc),
  });
  drawBill(doc, plan);
  const path = join(dir, `bill-${++fileCount}.pdf`);
  writeFileSync(path, Buffer.from(doc.output('arraybuffer')));
  return { path, plan, pages: plan.pages.length, lines: pdfLines(path) };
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
    '1,000 lbs',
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
    totals.some((line) => line.text === '1,150 lbs'),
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

test('the services asked for go with the special instructions, and the pickup date is the date', () => {
  const cases = [
    [{}, 'Date: 2026-12-16', null],
    [
      { pickupDate: '2026-12-18', accessorials: ['liftgate-delivery', 'appointment'] },
      'Date: 2026-12-18',
      'Accessorials: Liftgate at delivery, Delivery appointment',
    ],
  ];
  for (const [details, date, services] of cases) {
    const { lines } = render({ details, bill: { specialInstructions: 'Dock 4' } });
    const texts = lines.filter((line) => line.page === 1).map((line) => line.text);
    assert.ok(texts.includes(date), `${date} in ${texts.slice(0, 4)}`);
    // Under the block's title bar (the left half), before the shipper's own instructions.
    const left = lines.filter((line) => line.page === 1 && line.xMin < 100).map((line) => line.text);
    const block = left.slice(left.indexOf('SPECIAL INSTRUCTIONS') + 1);
    assert.deepEqual(block.slice(0, services ? 2 : 1), services ? [services, 'Dock 4'] : ['Dock 4']);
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
  const onFirst = lines.filter((line) => line.page === 1 && /^Item \d+$/.test(line.text)).length;
  const note = `${pieces.length - onFirst} more lines on the supplement pages; the grand total is of every line.`;
  assert.ok(find(lines, note), `page 1 says "${note}"`);
  const total = lines.filter((line) => line.text === 'Grand total').at(-1);
  assert.equal(total.page, 1);
  assert.ok(rowAt(lines, 1, total.baseline).includes('22,500 lbs'));
});

test("each line's class is read on the scale of the shown result", () => {
  // 8.44 and 14.06 lb/ft³: the two scales part on both.
  const pieces = [
    { L: '48', W: '40', H: '48', Weight: '450', Desc: 'Light crates' },
    { L: '48', W: '40', H: '48', Weight: '750', Desc: 'Heavy crates' },
  ];
  const cases = [
    [CLASSIC_SCALE, ['110', '77.5']],
    [NMFC_2025_SCALE, ['100', '85']],
  ];
  for (const [scale, classes] of cases) {
    const { lines } = render({ pieces, scale });
    const printed = pieces.map(({ Desc }) => rowAt(lines, 1, find(lines, Desc).baseline).at(-1));
    assert.deepEqual(printed, classes, scale.id);
  }
});

test("the orders' grand total adds their packages and, apart, their weights", () => {
  const { lines } = render({ bill: { orders: 'PO-1; 4; 300\nPO-2; 2; 250' } });
  // The orders' table stands above the carrier's, so its total comes first.
  const total = lines.find((line) => line.text === 'Grand total');
  const [, packages, weight] = rowAt(lines, 1, total.baseline);
  assert.equal(packages, '6');
  assert.match(weight, /^550\b/);
});

test('the COD fee terms are marked only as chosen, and only with an amount', () => {
  const cases = [
    [{ codAmount: '$500', codFeeTerms: 'collect' }, ['Collect']],
    [{ codAmount: '$500', codFeeTerms: 'prepaid' }, ['Prepaid']],
    [{ codAmount: '$500', codFeeTerms: 'prepaid', codCustomerCheck: true }, ['Prepaid', 'Customer']],
    [{ codFeeTerms: 'collect' }, []],
  ];
  for (const [bill, marked] of cases) {
    const words = pdfWords(render({ bill }).path).filter((word) => word.page === 1);
    const cod = words.find((word) => word.text === 'COD');
    const marks = words.filter((word) => word.text === 'X' && Math.abs(word.baseline - cod.baseline) < 1);
    const captions = marks.map(
      (mark) =>
        words.find(
          (word) => Math.abs(word.baseline - mark.baseline) < 1 && word.xMin > mark.xMax && word.xMin - mark.xMax < 4,
        )?.text,
    );
    assert.deepEqual(captions, marked, JSON.stringify(bill));
  }
});

test('the declared value is printed with its unit', () => {
  for (const unit of ['per pound', 'per shipment']) {
    const { lines } = render({ bill: { declaredValue: '$1,200', declaredValueUnit: unit } });
    const text = lines
      .filter((line) => line.page === 1)
      .map((line) => line.text)
      .join(' ');
    assert.ok(text.includes(`not exceeding $1,200 ${unit}.`), unit);
  }
});

test('the tables reach from margin to margin on every page, as the blocks above them', () => {
  const pieces = Array.from({ length: 45 }, (_, i) => ({ ...PALLET, Desc: `Item ${i + 1}` }));
  const { plan } = render({ bill: { orders: 'PO-1; 4; 300' }, pieces });
  const boxes = plan.pages.flat().filter((shape) => shape.kind === 'box');
  const left = Math.min(...boxes.map((box) => box.x));
  const right = Math.max(...boxes.map((box) => box.x + box.width));
  // Column heads are the shaded boxes of the heads' height, a row of them a table.
  const heads = new Map();
  plan.pages.forEach((shapes, page) => {
    for (const box of shapes.filter((shape) => shape.kind === 'box' && shape.fill && shape.height === 6.5)) {
      const where = `page ${page + 1} at ${box.y.toFixed(1)} mm`;
      heads.set(where, [...(heads.get(where) ?? []), box]);
    }
  });
  assert.equal(
    heads.size,
    plan.pages.length + 1,
    'the orders and the carrier lines on page 1, the lines on the others',
  );
  for (const [where, row] of heads) {
    const extent = [Math.min(...row.map((box) => box.x)), Math.max(...row.map((box) => box.x + box.width))];
    assert.deepEqual(
      extent.map((x) => x.toFixed(3)),
      [left, right].map((x) => x.toFixed(3)),
      where,
    );
  }
});

test('what the dock looks a shipment up by is printed in 12 pt', () => {
  const bill = { scac: 'ODFL', pro: '1234567890', location: 'DC-44', orders: 'PO-7; 4; 300\nPO-8; 2; 250' };
  const words = pdfWords(render({ bill }).path).filter((word) => word.page === 1);
  for (const key of [NUMBER, 'ODFL', '1234567890', 'DC-44', 'PO-7', 'PO-8']) {
    const word = words.find((w) => w.text === key);
    assert.ok(word && word.fontPt > 11.5, `${key} at ${word?.fontPt} pt`);
  }
});

test('the VICS marks: FOB boxes by the parties, "LTL ONLY" over NMFC and class, the non-recourse clause', () => {
  const { path, lines } = render();
  const words = pdfWords(path).filter((word) => word.page === 1);
  const fob = words.filter((word) => word.text === 'FOB');
  const shipTo = words.find(
    (word) =>
      word.text === 'SHIP' &&
      words.some((w) => w.text === 'TO' && w.xMin > word.xMax && Math.abs(w.baseline - word.baseline) < 0.3),
  );
  assert.equal(fob.length, 2, 'one beside ship from, one beside ship to');
  assert.ok(fob[0].baseline < shipTo.baseline && fob[1].baseline > shipTo.baseline, 'one in each block');

  const ltl = find(lines, 'LTL ONLY');
  const nmfc = words.find((word) => word.text === 'NMFC');
  const cls = words.find((word) => word.text === 'Class' && word.baseline > ltl.baseline);
  const middle = (ltl.xMin + ltl.xMax) / 2;
  assert.ok(ltl.baseline < nmfc.baseline && middle > nmfc.xMin && middle < cls.xMax, 'over the NMFC and class heads');

  const text = lines.map((line) => line.text).join(' ');
  assert.ok(text.includes(NON_RECOURSE), 'the clause whole');
  assert.ok(find(lines, 'Shipper signature'), "the shipper's line to sign it");
});
