import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pageNumberText, quoteFileName, quotePlan } from '../../page/src/core/quote/pdf-layout.js';
import { emptyDetails } from '../../page/src/core/shipment/quote-details.js';
import { getImageFormat } from '../../page/src/core/quote/layout/header.js';
import { hexToRgb } from '../../page/src/core/quote/layout/palette.js';
import { pdfText } from '../../page/src/core/quote/layout/text-element.js';
import { pieceFigures, pieceRow, totalsRow } from '../../page/src/core/quote/layout/pieces-table.js';

const inLbs = { dim: 'in', wt: 'lbs' };
const cmKg = { dim: 'cm', wt: 'kg' };
const FALLBACK = { r: 37, g: 99, b: 235 };

test('hexToRgb reads six hex digits with or without "#", in either case', () => {
  const cases = [
    ['#2563eb', { r: 37, g: 99, b: 235 }],
    ['#FF8000', { r: 255, g: 128, b: 0 }],
    ['aBcDeF', { r: 171, g: 205, b: 239 }],
    ['#000000', { r: 0, g: 0, b: 0 }],
    ['#ffffff', { r: 255, g: 255, b: 255 }],
  ];
  for (const [hex, rgb] of cases) assert.deepEqual(hexToRgb(hex), rgb, hex);
});

test('hexToRgb falls back to 37, 99, 235 for any other text', () => {
  for (const hex of [
    '#f00',
    'f00',
    '',
    '#12345',
    '#1234567',
    '#gg0000',
    ' #ff0000',
    '#ff0000 ',
    '##ff0000',
    'red',
    undefined,
    null,
  ]) {
    assert.deepEqual(hexToRgb(hex), FALLBACK, String(hex));
  }
});

test('getImageFormat names the format from the data URL prefix, any case', () => {
  const cases = [
    ['data:image/jpeg;base64,xx', 'JPEG'],
    ['DATA:IMAGE/JPEG;base64,xx', 'JPEG'],
    ['data:image/jpg;base64,xx', 'JPEG'],
    ['Data:Image/Jpg;base64,xx', 'JPEG'],
    ['data:image/png;base64,xx', 'PNG'],
    ['data:image/GIF;base64,xx', 'GIF'],
    ['data:image/webp;base64,xx', 'WEBP'],
    ['data:image/WebP;base64,xx', 'WEBP'],
    ['data:image/svg+xml;base64,xx', 'PNG'],
    ['data:image/bmp;base64,xx', 'PNG'],
    ['not a data url', 'PNG'],
    ['', 'PNG'],
  ];
  for (const [url, format] of cases) assert.equal(getImageFormat(url), format, url);
});

test('pdfText turns every kind of space and control character into a blank and unprintable characters into "?"', () => {
  assert.equal(pdfText('1/31/2026, 3:04:05\u202fPM'), '1/31/2026, 3:04:05 PM');
  assert.equal(pdfText('a\u00a0b\u2009c'), 'a b c');
  assert.equal(pdfText('Acme\nFreight\tInc\u0085'), 'Acme Freight Inc ');
  assert.equal(pdfText('Café € “Ltd” – 9.38 lb/ft³'), 'Café € “Ltd” – 9.38 lb/ft³');
  assert.equal(pdfText('東京 Freight ✓'), '?? Freight ?');
});

test('per-piece figures: cubic feet from inches, pounds per cubic foot', () => {
  const inches = pieceFigures({ L: '48', W: '40', H: '48', Weight: '500' }, inLbs);
  assert.equal(inches.cubicFeet, 53.333333333333336);
  assert.equal(inches.pounds, 500);
  assert.equal(inches.pcf, 500 / 53.333333333333336);
  // Held numbers after a unit switch, and text with trailing junk, read alike.
  const metric = pieceFigures({ L: 121.92, W: '101.6', H: '121.92 cm', Weight: 226.8 }, cmKg);
  assert.equal(metric.pounds, 226.8 * 2.20462);
  assert.ok(Math.abs(metric.cubicFeet - 53.333333) < 1e-5);
});

test('body rows show values as held with their units, cubic feet to 3 and PCF to 2 decimals', () => {
  assert.deepEqual(pieceRow({ L: '48', W: '40', H: '48', Weight: '500' }, 0, inLbs), [
    '1',
    '48 in',
    '40 in',
    '48 in',
    '500 lbs',
    '1',
    '53.333',
    '9.38',
  ]);
  assert.deepEqual(pieceRow({ L: 121.92, W: 101.6, H: 121.92, Weight: 226.8 }, 2, cmKg), [
    '3',
    '121.92 cm',
    '101.6 cm',
    '121.92 cm',
    '226.8 kg',
    '1',
    '53.333',
    '9.38',
  ]);
  // Text is printed unchanged, leading blanks and zeros included.
  assert.deepEqual(pieceRow({ L: '012', W: ' 12', H: '12.50', Weight: '1e1' }, 1, inLbs).slice(0, 5), [
    '2',
    '012 in',
    ' 12 in',
    '12.50 in',
    '1e1 lbs',
  ]);
  // 24 x 24 x 24 in of 81 lbs is exactly 10.125 PCF: halfway rounds up.
  assert.equal(pieceRow({ L: '24', W: '24', H: '24', Weight: '81' }, 0, inLbs)[7], '10.13');
  // A row of several units shows one unit's figures and how many there are.
  assert.deepEqual(pieceRow({ L: '48', W: '40', H: '48', Weight: '500', Qty: '26' }, 0, inLbs).slice(4), [
    '500 lbs',
    '26',
    '53.333',
    '9.38',
  ]);
});

test('foot row totals pounds and cubic feet from unrounded sums', () => {
  const pieces = [
    { L: '12', W: '12', H: '12', Weight: '60' },
    { L: '24', W: '24', H: '24', Weight: '8' },
  ];
  assert.deepEqual(totalsRow(pieces, inLbs), ['', '', '', '', 'Total: 68.0 lbs', '2', '9.000', '7.56']);
  // Kilograms are totalled in pounds.
  assert.deepEqual(totalsRow([{ L: '100', W: '100', H: '100', Weight: '100' }], cmKg), [
    '',
    '',
    '',
    '',
    'Total: 220.5 lbs',
    '1',
    '35.315',
    '6.24',
  ]);
  // Three pieces of 0.0004 cu ft each: rounded per piece they would add to
  // 0.000; the unrounded sum gives 0.001.
  const tiny = { L: '1', W: '0.9', H: '0.8', Weight: '0.04' };
  assert.equal(pieceRow(tiny, 0, inLbs)[6], '0.000');
  assert.deepEqual(totalsRow([tiny, tiny, tiny], inLbs).slice(4), ['Total: 0.1 lbs', '3', '0.001', '96.00']);
  // A row of Qty 3 totals the same as the three rows.
  assert.deepEqual(totalsRow([{ ...tiny, Qty: '3' }], inLbs), totalsRow([tiny, tiny, tiny], inLbs));
  // 26 pallets typed once: every unit counts.
  assert.deepEqual(totalsRow([{ L: '48', W: '40', H: '48', Weight: '500', Qty: 26 }], inLbs).slice(4), [
    'Total: 13000.0 lbs',
    '26',
    '1386.667',
    '9.38',
  ]);
});

const W = 215.9;
const H = 279.4;
const base = {
  classText: '77.5',
  densityText: '14.21',
  pieces: [{ L: '48', W: '40', H: '48', Weight: '758' }],
  units: inLbs,
  branding: { name: 'Acme Freight', color: '#2563eb', logo: '' },
  generated: '1/31/2026, 3:04:05 PM',
  pageWidth: W,
  pageHeight: H,
};
const texts = (plan) => plan.shapes.filter((s) => s.kind === 'text');

test('quote plan: header, class box and section title in drawing order', () => {
  const plan = quotePlan(base);
  const blue = [37, 99, 235];
  assert.deepEqual(
    plan.shapes.map((s) => s.kind),
    ['rect', 'text', 'text', 'text', 'roundedRect', 'text', 'text', 'text'],
  );
  assert.deepEqual(plan.shapes[0], { kind: 'rect', x: 0, y: 0, width: W, height: 28, fill: blue });
  assert.deepEqual(plan.shapes[4], {
    kind: 'roundedRect',
    x: 14,
    y: 40,
    width: W - 28,
    height: 28,
    radius: 3,
    fill: [240, 245, 255],
    stroke: blue,
    lineWidth: 0.200025,
  });
  const white = [255, 255, 255];
  const expected = [
    ['Acme Freight', W / 2, 13, 'center', 'bold', 16, white],
    ['Freight Quote', W / 2, 21, 'center', 'normal', 9, white],
    ['Generated: 1/31/2026, 3:04:05 PM', W - 14, 34, 'right', 'normal', 8, [100, 116, 139]],
    ['Class 77.5', W / 2, 58, 'center', 'bold', 32, blue],
    ['Density: 14.21 lb/ft³', W / 2, 65, 'center', 'normal', 10, [100, 116, 139]],
    ['Shipment Pieces', 14, 78, 'left', 'bold', 11, [30, 41, 59]],
  ];
  assert.deepEqual(
    texts(plan).map((t) => [t.text, t.x, t.y, t.align, t.fontStyle, t.fontSize, t.color]),
    expected,
  );
  assert.deepEqual(plan.footer, {
    kind: 'text',
    text: 'Generated by Tarnwick',
    source: 'Generated by Tarnwick',
    fontFamily: 'helvetica',
    x: W / 2,
    y: H - 8,
    align: 'center',
    fontStyle: 'bold',
    fontSize: 7,
    color: [148, 163, 184],
  });
  assert.deepEqual([plan.pageNumber.x, plan.pageNumber.y, plan.pageNumber.align], [W - 14, H - 8, 'right']);
  assert.deepEqual(
    plan.laterPageHeader.map((t) => [t.text, t.x, t.y, t.align]),
    [
      ['Acme Freight', 14, 9, 'left'],
      ['Generated: 1/31/2026, 3:04:05 PM', W - 14, 9, 'right'],
    ],
  );
  // The name and subtitle stay between the page edges.
  assert.deepEqual(texts(plan)[0].within, { left: 10, right: W - 10 });
  assert.equal(plan.fontNeeded, false);
});

test("the scale tops the class box; the hint, the warnings and the carrier's view push the section title and the table down", async (t) => {
  const ink = [30, 41, 59];
  const amber = [180, 83, 9];
  const cases = [
    ['a scale, no notes', { scaleLabel: 'Classic (18 classes)' }, [], 78, 83],
    [
      'a hint',
      {
        scaleLabel: 'NMFC 2025 (13 steps)',
        notes: [{ kind: 'hint', text: 'Class 70 needs 15.00 lb/ft³: add 1 lbs, or cut 0.1 ft³.' }],
      },
      [['Class 70 needs 15.00 lb/ft³: add 1 lbs, or cut 0.1 ft³.', 74.5, ink]],
      83,
      88,
    ],
    [
      'a hint and two warnings',
      {
        scaleLabel: 'Classic (18 classes)',
        notes: [
          { kind: 'hint', text: 'Class 50 is the cheapest density class.' },
          { kind: 'warning', text: 'Unusual density: check the units.' },
          { kind: 'warning', text: 'Line 1 is 110 in long: carriers may charge an overlength fee.' },
        ],
      },
      [
        ['Class 50 is the cheapest density class.', 74.5, ink],
        ['Unusual density: check the units.', 79.5, amber],
        ['Line 1 is 110 in long: carriers may charge an overlength fee.', 84.5, amber],
      ],
      93,
      98,
    ],
    [
      "the carrier's view under its title, after the hint",
      {
        scaleLabel: 'Classic (18 classes)',
        notes: [{ kind: 'hint', text: 'Class 92.5 needs 10.50 lb/ft³: add 360 lbs, or cut 34.3 ft³.' }],
        carrier: [
          'Rounded up to the next inch, as a dock dimensioner records it: class 110 (8.91 lb/ft³).',
          'Large for LTL (6 pallets, 12 linear feet): ask carriers for a volume quote.',
        ],
      },
      [
        ['Class 92.5 needs 10.50 lb/ft³: add 360 lbs, or cut 34.3 ft³.', 74.5, ink],
        ["Carrier's view", 79.5, ink],
        ['Rounded up to the next inch, as a dock dimensioner records it: class 110 (8.91 lb/ft³).', 84.5, ink],
        ['Large for LTL (6 pallets, 12 linear feet): ask carriers for a volume quote.', 89.5, ink],
      ],
      98,
      103,
    ],
    ['no title without carrier lines', { scaleLabel: 'Classic (18 classes)', carrier: [] }, [], 78, 83],
  ];
  for (const [name, extra, notes, titleY, tableTop] of cases) {
    await t.test(name, () => {
      const plan = quotePlan({ ...base, ...extra });
      const shown = texts(plan);
      const scaleLine = shown.find((s) => s.text.startsWith('Density scale: '));
      assert.deepEqual(
        [scaleLine.text, scaleLine.x, scaleLine.y, scaleLine.align, scaleLine.fontSize],
        [`Density scale: ${extra.scaleLabel}`, W / 2, 46, 'center', 8],
      );
      const density = shown.findIndex((s) => s.text.startsWith('Density: '));
      const title = shown.findIndex((s) => s.text === 'Shipment Pieces');
      assert.deepEqual(
        shown.slice(density + 1, title).map((s) => [s.text, s.y, s.color]),
        notes,
      );
      for (const note of shown.slice(density + 1, title)) assert.deepEqual(note.within, { left: 14, right: W - 14 });
      assert.equal(shown[title].y, titleY);
      assert.equal(plan.table.startY, tableTop);
    });
  }
});

test("page numbers and the later pages' header", () => {
  assert.equal(pageNumberText(2, 3), 'Page 2 of 3');
  const unnamed = quotePlan({ ...base, branding: { name: '', color: '#2563eb', logo: '' } });
  assert.equal(unnamed.laterPageHeader[0].text, 'Freight Quote');
  assert.equal(texts(unnamed)[0].text, 'Tarnwick');
});

test('texts Helvetica cannot print take the embedded face, with a Helvetica form to fall back on', async (t) => {
  const cases = [
    ['Acme Freight', 'helvetica', 'Acme Freight', undefined],
    ['Müller & Söhne', 'helvetica', 'Müller & Söhne', undefined],
    ['Ñandú SA', 'helvetica', 'Ñandú SA', undefined],
    ['Café “Ltd” – €', 'helvetica', 'Café “Ltd” – €', undefined],
    ['Łódź Spedycja', 'TarnwickSans', 'Łódź Spedycja', '?ód? Spedycja'],
    ['Αθήνα Logistics', 'TarnwickSans', 'Αθήνα Logistics', '????? Logistics'],
    ['Москва Транс', 'TarnwickSans', 'Москва Транс', '?????? ?????'],
    ['東京 Łódź\u202f✓', 'TarnwickSans', '?? Łódź ?', '?? ?ód? ?'],
  ];
  for (const [name, fontFamily, text, fallbackText] of cases) {
    await t.test(name, () => {
      const plan = quotePlan({ ...base, branding: { ...base.branding, name } });
      const shown = texts(plan)[0];
      assert.deepEqual([shown.fontFamily, shown.text, shown.fallbackText], [fontFamily, text, fallbackText]);
      assert.deepEqual(plan.laterPageHeader[0].fontFamily, fontFamily);
      assert.equal(plan.fontNeeded, fontFamily === 'TarnwickSans');
    });
  }
  await t.test('a date line in Greek', () => {
    const plan = quotePlan({ ...base, generated: '31/1/2026, 3:04:05 μ.μ.' });
    assert.equal(texts(plan)[2].fontFamily, 'TarnwickSans');
    assert.equal(plan.fontNeeded, true);
  });
});

test('the plan names the characters of its texts that no face can print, wherever they stand', () => {
  const cases = [
    ['nothing unusual', {}, []],
    ['Cyrillic and Greek the embedded face has', { branding: { ...base.branding, name: 'Москва Αθήνα' } }, []],
    ['the business name', { branding: { ...base.branding, name: '東京 Freight' } }, ['東', '京']],
    ['a shipper', { details: { ...emptyDetails(), shipper: 'Acme ✓' } }, ['✓']],
    ['the notes', { details: { ...emptyDetails(), notes: 'Fragile\n★ top' } }, ['★']],
    ['a line description in the table', { pieces: [{ ...base.pieces[0], Desc: 'Tea 茶' }] }, ['茶']],
    ['a warning under the class', { notes: [{ kind: 'warning', text: 'Check ✓' }] }, ['✓']],
  ];
  for (const [name, change, expected] of cases) {
    assert.deepEqual(quotePlan({ ...base, ...change }).unprintable, expected, name);
  }
});

test('quote plan: empty name prints "Tarnwick"; a bad or empty colour gives the default blue', () => {
  for (const color of ['#abc', '', 'not a colour']) {
    const plan = quotePlan({ ...base, branding: { name: '', color, logo: '' } });
    assert.equal(texts(plan)[0].text, 'Tarnwick');
    assert.deepEqual(plan.shapes[0].fill, [37, 99, 235], color);
    assert.deepEqual(plan.shapes.find((s) => s.kind === 'roundedRect').stroke, [37, 99, 235]);
    assert.deepEqual(plan.table.headStyles.fillColor, [37, 99, 235]);
  }
  const red = quotePlan({ ...base, branding: { name: 'X', color: '#FF0000', logo: '' } });
  assert.deepEqual(texts(red)[3].color, [255, 0, 0]);
  assert.deepEqual(red.table.headStyles.fillColor, [255, 0, 0]);
});

test('quote plan: the logo comes right after the header bar, in a 50 x 20 box at (10, 4) on a white plate', () => {
  const logo = 'data:image/JPG;base64,/9j/';
  const plan = quotePlan({ ...base, branding: { ...base.branding, logo } });
  assert.deepEqual(plan.shapes[1], {
    kind: 'image',
    data: logo,
    format: 'JPEG',
    box: { x: 10, y: 4, width: 50, height: 20 },
    plate: { fill: [255, 255, 255], padding: 1.5, radius: 1.5 },
  });
  // Name and subtitle keep clear of the box and its plate.
  for (const shown of texts(plan).slice(0, 2)) assert.deepEqual(shown.within, { left: 64.5, right: W - 10 });
});

test('quote plan: a logo that is not a data:image URL is left out', async (t) => {
  for (const logo of ['http://127.0.0.1:9/logo.png', 'tarnwick://localhost/logo.png', 'data:text/html,<b>', 'x']) {
    await t.test(logo, () => {
      const plan = quotePlan({ ...base, branding: { ...base.branding, logo } });
      assert.equal(plan.shapes.filter((shape) => shape.kind === 'image').length, 0);
      assert.deepEqual(texts(plan)[0].within, { left: 10, right: W - 10 });
    });
  }
});

const MM_PER_POINT = 25.4 / 72;

// Relations the table keeps with the rest of the quote, whatever its pieces;
// where the writer puts it is checked on rendered files (quote-render).
test('quote plan: the pieces table lines up with the class box, starts below it and ends above the footer', async (t) => {
  const cases = [
    ['one piece in inches', [{ L: '48', W: '40', H: '48', Weight: '500' }], inLbs],
    [
      'three pieces in cm and kg',
      [
        { L: 121.92, W: 101.6, H: 121.92, Weight: 226.8 },
        { L: '', W: '0', H: 'x', Weight: '5' },
        { L: '10', W: '10', H: '10', Weight: '1' },
      ],
      cmKg,
    ],
  ];
  for (const [name, pieces, units] of cases) {
    await t.test(name, () => {
      const plan = quotePlan({ ...base, pieces, units });
      const { table, footer } = plan;
      const box = plan.shapes.find((s) => s.kind === 'roundedRect');
      const header = plan.shapes.find((s) => s.kind === 'rect');
      const title = texts(plan).find((s) => s.text === 'Shipment Pieces');
      const headerTitle = texts(plan)[0];

      // One row per piece in order, then the totals; every row as wide as the head.
      assert.deepEqual(
        table.body,
        pieces.map((piece, i) => pieceRow(piece, i, units)),
      );
      const footTexts = table.foot.map((row) => row.map((cell) => cell.content ?? cell));
      assert.deepEqual(footTexts, [totalsRow(pieces, units)]);
      // The Qty total stands right-aligned under the body's right-aligned quantities.
      const qty = table.head[0].indexOf('Qty');
      assert.equal(table.columnStyles[qty].halign, 'right');
      assert.equal(table.foot[0][qty].styles.halign, 'right');
      for (const row of [...table.body, ...table.foot]) assert.equal(row.length, table.head[0].length);

      // Left and right edges those of the class box; the section title above its left edge.
      assert.equal(table.margin.left, box.x);
      assert.equal(base.pageWidth - table.margin.right, box.x + box.width);
      assert.equal(title.x, table.margin.left);
      assert.ok(table.startY > title.y && title.y > box.y + box.height, 'box, then title, then table');

      // On every page the table stops above the footer line's letters.
      const footerTop = footer.y - footer.fontSize * MM_PER_POINT;
      assert.ok(base.pageHeight - table.margin.bottom < footerTop);

      // The head row wears the header bar's colours; striped rows differ from plain ones.
      assert.deepEqual(table.headStyles.fillColor, header.fill);
      assert.deepEqual(table.headStyles.textColor, headerTitle.color);
      assert.notDeepEqual(table.alternateRowStyles.fillColor, table.bodyStyles.fillColor);

      // The head repeats on every page; the single total comes after the last row only.
      assert.deepEqual([table.showHead, table.showFoot], ['everyPage', 'lastPage']);
    });
  }
});

test('with a quote number the file name ends in it, reduced to letters, digits and "-"', () => {
  const now = new Date(2026, 11, 13, 10);
  const cases = [
    ['', 'freight-class-100-2026-12-13.pdf'],
    ['Q-000124', 'freight-class-100-2026-12-13-Q-000124.pdf'],
    ['ACME/77 b', 'freight-class-100-2026-12-13-ACME-77-b.pdf'],
    [' #12// ', 'freight-class-100-2026-12-13-12.pdf'],
    ['Łódź-7', 'freight-class-100-2026-12-13-d-7.pdf'],
    ['../', 'freight-class-100-2026-12-13.pdf'],
  ];
  for (const [reference, name] of cases) assert.equal(quoteFileName('100', now, reference), name, reference);
});

test('the details block: what is set is drawn, in order, and pushes the table down; nothing empty is drawn', async (t) => {
  const details = {
    reference: 'Q-000124',
    shipper: 'Acme\nDock 4',
    consignee: '',
    origin: '60601',
    destination: '',
    pickupDate: '2026-12-14',
    accessorials: ['residential'],
    notes: 'Call first',
  };
  const dates = { issued: '2026-12-13', validUntil: '2027-01-12' };
  const cases = [
    ['nothing set: as before', {}, [], 78, 0],
    [
      'some set',
      { details, dates },
      [
        'Quote Q-000124 · Date 2026-12-13 · Valid until 2027-01-12',
        'SHIPPER',
        'Acme',
        'Dock 4',
        'From 60601',
        'Pickup date: 2026-12-14',
        'Accessorials: Residential delivery',
      ],
      null,
      2,
    ],
  ];
  for (const [name, extra, drawn, titleY, closing] of cases) {
    await t.test(name, () => {
      const plan = quotePlan({ ...base, ...extra });
      const shown = texts(plan).map((s) => s.text);
      const between = shown.slice(
        shown.indexOf('Generated: 1/31/2026, 3:04:05 PM') + 1,
        shown.indexOf('Shipment Pieces'),
      );
      const detailTexts = between.filter((s) => !/^(Class |Density)/.test(s));
      assert.deepEqual(detailTexts, drawn);
      assert.ok(!shown.some((s) => /CONSIGNEE|^To |Destination/.test(s)), 'no empty consignee or destination');
      const title = texts(plan).find((s) => s.text === 'Shipment Pieces');
      if (titleY !== null) assert.equal(title.y, titleY);
      else assert.ok(title.y > 100, 'the table moves down under the details');
      assert.equal(plan.table.startY, title.y + 5);
      assert.equal(plan.closing.length, closing);
    });
  }
});

test('the piece table says its figures are per piece, and marks a line that cannot be stacked', async (t) => {
  const pallet = { L: '48', W: '40', H: '48', Weight: '500', Qty: '2' };
  const cases = [
    ['a plain table', [pallet], null],
    ['a pallet that cannot be stacked, described by nothing else', [{ ...pallet, Stack: false }], 'not stackable'],
    ['a described line that cannot be stacked', [{ ...pallet, Desc: 'Steel', Stack: false }], 'Steel, not stackable'],
    ['a described line that can', [{ ...pallet, Desc: 'Steel' }], 'Steel'],
  ];
  for (const [name, pieces, description] of cases) {
    await t.test(name, () => {
      const { head, body } = quotePlan({ ...base, pieces, units: inLbs }).table;
      assert.ok(head[0].includes('Weight each') && head[0].includes('Cu Ft each'), head[0].join());
      const at = head[0].indexOf('Description');
      assert.equal(at === -1 ? null : body[0][at], description);
    });
  }
});
