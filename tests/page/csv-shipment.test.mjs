import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { historyToCsv } from '../../page/src/core/book/csv-writing.js';
import { readHistoryCsv } from '../../page/src/core/book/csv-reading.js';
import { buildHistoryEntry } from '../../page/src/core/book/history-entry.js';
import { evaluateShipment } from '../../page/src/core/classes/freight.js';
import { carrierTotals } from '../../page/src/core/bol/carrier-lines.js';
import { splitCells } from '../../page/src/core/text/separated-values.js';
import { setLineFields } from '../../page/src/core/shipment/line-fields.js';
import { paperNumbering, papersOf, withPaper } from '../../page/src/core/book/sent-papers.js';

const PIECE = { L: '48', W: '40', H: '48', Weight: '500' };
const ENTRY = { pieces: [PIECE], ...PIECE, Density: '9.38', Class: 100, timestamp: '2026-12-13T10:00:00.000Z' };
const DETAILS = {
  reference: 'Q-000124',
  shipper: 'Acme, Inc.\nDock "4"\n=Unit 7',
  consignee: "'Beta Ltd",
  origin: '60601',
  destination: '+Denver; CO',
  pickupDate: '2026-12-14',
  accessorials: ['liftgate-pickup', 'limited-access'],
  notes: '-fragile\n@night',
};

test('every detail and line field survives a trip through the file', async (t) => {
  const cases = [
    [
      'details and a described line of two units',
      {
        ...ENTRY,
        details: DETAILS,
        pieces: [
          { ...PIECE, Qty: '2', Desc: 'Bolts, "M8"', Type: 'Crate', Nmfc: '156600', Hazmat: true, Stack: false },
        ],
      },
    ],
    ['details only', { ...ENTRY, details: { consignee: 'Beta' } }],
    [
      'a bill of lading with a hazardous line',
      {
        ...ENTRY,
        details: {
          reference: 'Q-000125',
          bill: {
            number: '04000000000000015',
            scac: 'ODFL',
            terms: 'third-party',
            billTo: 'Pay Co\nBox 1',
            codCustomerCheck: true,
          },
        },
        pieces: [
          {
            ...PIECE,
            Hazmat: true,
            Packages: '4',
            PackageType: 'pail',
            UnNumber: 'UN1263',
            ShippingName: 'Paint',
            HazardClass: '3',
            PackingGroup: 'II',
          },
        ],
      },
    ],
    ['a bill only', { ...ENTRY, details: { bill: { number: 'ODFL-778812' } } }],
    ['a described line only', { ...ENTRY, pieces: [{ ...PIECE, Desc: 'Glass' }] }],
    [
      'texts with blanks and line breaks at their ends, as typed',
      {
        ...ENTRY,
        details: { reference: 'Q-7 ', consignee: 'Beta Supply\n455 Elm St\n', notes: '\n back door' },
        pieces: [{ ...PIECE, Desc: ' Glass ' }],
      },
    ],
  ];
  for (const [name, entry] of cases) {
    await t.test(name, () => {
      const text = historyToCsv([entry, ENTRY]);
      const { entries, skipped } = readHistoryCsv(text);
      assert.deepEqual(skipped, []);
      assert.deepEqual(entries[0].details, entry.details);
      assert.deepEqual(entries[0].pieces, entry.pieces);
      // The entry without any keeps none.
      assert.equal('details' in entries[1], false);
      assert.deepEqual(entries[1].pieces, [PIECE]);
    });
  }
});

test('the new columns follow the known ones; formulas are guarded and line breaks stay inside their field', () => {
  const bill = { number: '04000000000000015', carrier: '=Old Dominion', pro: '0012345678', terms: 'third-party' };
  const text = historyToCsv([{ ...ENTRY, details: { ...DETAILS, bill } }]);
  const [header] = text.split('\n');
  const row = text.slice(header.length + 1);
  assert.equal(
    header,
    '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class","Density Scale",' +
      '"Reference","Shipper","Consignee","Origin","Destination","Pickup Date","Accessorials","Notes","Lines","Bill of Lading",' +
      '"BOL Number","Carrier","SCAC","PRO","Freight Terms","Papers"',
  );
  // The bill's plain columns, for a clerk's filter, after its object.
  assert.ok(row.endsWith(',"04000000000000015","\'=Old Dominion","","0012345678","Third party",""'), row);
  // A spreadsheet shows the shipper's address lines one under another.
  assert.ok(row.includes('"Acme, Inc.\nDock ""4""\n=Unit 7"'), row);
  assert.ok(!row.includes('\u2028'), row);
  for (const guarded of ['"\'\'Beta Ltd"', '"\'+Denver; CO"', '"\'-fragile\n@night"'])
    assert.ok(row.includes(guarded), guarded);
  assert.ok(row.includes('"Liftgate at pickup; Limited access"'));
  // Today's five columns are as they were.
  assert.ok(row.startsWith('"2026-12-13T10:00:00.000Z","P1:48x40x48/500lbs","500.0","9.38","100","classic",'));
});

test("address lines read back from a line break in the field, a spreadsheet's CRLF, or an older file's line separator", async (t) => {
  const header =
    '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class","Density Scale","Consignee","Notes"';
  const start = '"2026-12-13T10:00:00.000Z","P1:48x40x48/500lbs","500.0","9.38","100","classic"';
  const next = '"2026-12-14T10:00:00.000Z","P1:48x40x48/500lbs","500.0","9.38","100","classic","Beta",""';
  const consignee = 'Lone Star Motors LLC\n455 Elm St';
  const cases = [
    ['a line break inside the quotes', 'Lone Star Motors LLC\n455 Elm St', '\n'],
    ['CRLF inside the quotes of a CRLF file', 'Lone Star Motors LLC\r\n455 Elm St', '\r\n'],
    ['the line separator of older files', 'Lone Star Motors LLC\u2028455 Elm St', '\n'],
  ];
  for (const [name, written, lineEnd] of cases) {
    await t.test(name, () => {
      const text = [header, `${start},"${written}","two\nlines, ""quoted"""`, next].join(lineEnd);
      const { entries, skipped } = readHistoryCsv(text);
      assert.deepEqual(skipped, []);
      assert.deepEqual(
        entries.map((entry) => entry.details),
        [{ consignee, notes: 'two\nlines, "quoted"' }, { consignee: 'Beta' }],
      );
    });
  }
  await t.test('a quote that never closes is a stray one: its line is read alone', () => {
    const text = [header, next, `${start},"Beta,""`].join('\n');
    const { entries, skipped } = readHistoryCsv(text);
    assert.deepEqual(skipped, []);
    // Its quoted cell runs to the line's end, as a quote that never closes does in any cell.
    assert.deepEqual(
      entries.map((entry) => entry.details.consignee),
      ['Beta', 'Beta,"'],
    );
  });
  await t.test('a skipped line after a field over two lines is named by its own line number', () => {
    const text = [header, `${start},"Beta\nDock 4",""`, '"yesterday","P1:48x40x48/500lbs","500.0","9.38","100"'].join(
      '\n',
    );
    assert.deepEqual(
      readHistoryCsv(text).skipped.map(({ line }) => line),
      [4],
    );
  });
});

test('a file of today, and a history without any details, are as they were', () => {
  assert.equal(historyToCsv([ENTRY]).split('\n')[0].split(',').length, 5);
  const today =
    '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class"\n"2026-12-13T10:00:00.000Z","P1:48x40x48/500lbs","500.0","9.38","100"';
  const [entry] = readHistoryCsv(today).entries;
  assert.deepEqual(entry, ENTRY);
});

test('a semicolon file saved by a spreadsheet keeps the details by column name', () => {
  const text = [
    'Timestamp;Pieces;Total Weight (lbs);Density (lb/ft³);Freight Class;Density Scale;Reference;Consignee;Accessorials',
    '2026-12-13T10:00:00.000Z;P1:48x40x48/500lbs;500,0;9,38;100;classic;Q-7;Beta;residential; appointment\r',
  ].join('\n');
  const [entry] = readHistoryCsv(text).entries;
  // The unquoted ";" splits the services into columns: only the first is in its place.
  assert.deepEqual(entry.details, { reference: 'Q-7', consignee: 'Beta', accessorials: ['residential'] });
});

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const CARTONS = { Desc: 'Hand tools', Packages: '22', PackageType: 'carton' };
const DRUMS = { Type: 'Drum', Desc: 'Cutting oil', Packages: '3', PackageType: 'drum' };
const SMALL = { L: '24', W: '24', H: '24', Weight: '250' };

// The entry a calculation of `pieces` records.
function calculated(pieces, units = IN_LBS) {
  const { density, cls } = evaluateShipment(pieces, units);
  return buildHistoryEntry({ pieces, details: {} }, density, cls, units, new Date(ENTRY.timestamp));
}

// The header and the row of a one-entry file, as split cells.
function fileCells(text) {
  const [header, row] = text.split('\n').map((line) => splitCells(line, ','));
  return (name) => row[header.indexOf(name)];
}

test("a line's packages come back once, with the line's quantity, as the bill counts them", async (t) => {
  const cases = [
    // name, lines, units, the lines read back (null: as written), packages on the bill
    [
      'a line of Qty 2 with 22 cartons beside one of 3 drums',
      [
        { ...PIECE, Qty: '2', ...CARTONS },
        { ...SMALL, ...DRUMS },
      ],
      IN_LBS,
      null,
      25,
    ],
    [
      'two lines alike of 16 cartons each stay two',
      [
        { ...PIECE, Packages: '16' },
        { ...PIECE, Packages: '16' },
      ],
      IN_LBS,
      null,
      32,
    ],
    [
      'a line of Qty 3 without fields beside a described one',
      [
        { ...PIECE, Qty: '3' },
        { ...SMALL, ...DRUMS },
      ],
      IN_LBS,
      null,
      3,
    ],
    [
      'a converted line whose last unit takes up the rounding',
      [{ L: '101', W: '86', H: '77', Weight: '250', Qty: '3', ...CARTONS }],
      CM_KG,
      [
        { L: '39.7638', W: '33.8583', H: '30.315', Weight: '551.155', Qty: '2', ...CARTONS },
        { L: '39.7638', W: '33.8583', H: '30.315', Weight: '551.1596', Desc: 'Hand tools' },
      ],
      22,
    ],
  ];
  for (const [name, pieces, units, readBack, packages] of cases) {
    await t.test(name, () => {
      const entry = calculated(pieces, units);
      const text = historyToCsv([entry]);
      const { entries, skipped } = readHistoryCsv(text);
      assert.deepEqual(skipped, []);
      const [read] = entries;
      assert.deepEqual(read.pieces, readBack ?? pieces);
      assert.equal([read.Density, read.Class].join(' '), [entry.Density, entry.Class].join(' '));
      assert.equal(carrierTotals(read.pieces, IN_LBS).packages, packages);
      // A reader that pairs each written unit with its object counts them once too.
      const written = JSON.parse(fileCells(text)('Lines'));
      assert.equal(
        written.reduce((sum, unit) => sum + Number(unit.Packages ?? 0), 0),
        packages,
      );
    });
  }
});

// Version 1.3.0 wrote each unit of a line with the line's fields, packages
// included, and no Qty.
test('a file of version 1.3.0 reads each line once: identical neighbouring units are one line', async (t) => {
  const header = '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class","Density Scale","Lines"';
  const olderFile = (units) => {
    const { Density, Class } = calculated(units);
    const parts = units.map(({ L, W, H, Weight }, i) => `P${i + 1}:${L}x${W}x${H}/${Weight}lbs`).join('; ');
    const lines = JSON.stringify(units.map(setLineFields)).replaceAll('"', '""');
    return `${header}\n"${ENTRY.timestamp}","${parts}","0","${Density}","${Class}","classic","${lines}"`;
  };
  const cases = [
    [
      'a line of Qty 3 and 16 cartons, then another line',
      [...Array(3).fill({ ...PIECE, Packages: '16' }), { ...SMALL, ...DRUMS }],
      [
        { ...PIECE, Qty: '3', Packages: '16' },
        { ...SMALL, ...DRUMS },
      ],
    ],
    [
      'never more units than a line holds',
      Array(1000).fill({ ...PIECE, Packages: '16' }),
      [
        { ...PIECE, Qty: '999', Packages: '16' },
        { ...PIECE, Packages: '16' },
      ],
    ],
    [
      'the same measures with other fields are other lines',
      [{ ...PIECE, ...CARTONS }, { ...PIECE, ...CARTONS, Packages: '4' }, PIECE],
      [{ ...PIECE, ...CARTONS }, { ...PIECE, ...CARTONS, Packages: '4' }, PIECE],
    ],
    [
      'the same fields with other measures are other lines',
      [
        { ...PIECE, ...CARTONS },
        { ...SMALL, ...CARTONS },
      ],
      [
        { ...PIECE, ...CARTONS },
        { ...SMALL, ...CARTONS },
      ],
    ],
  ];
  for (const [name, units, lines] of cases) {
    await t.test(name, () => {
      const { entries, skipped } = readHistoryCsv(olderFile(units));
      assert.deepEqual(skipped, []);
      assert.deepEqual(entries[0].pieces, lines);
    });
  }
});

// Our own export of one quote whose quote number is empty, opened and saved
// again by LibreOffice Calc 7.4 as Calc's "Save As… Text CSV" does:
//   soffice --headless --infilter="CSV:44,34,76,1" --convert-to ods FILE.csv
//   soffice --headless --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1" FILE.ods
// Calc leaves the empty cells unquoted (",,"), writes numbers as numbers
// ("10.9", 4000000000000015 for the plain BOL number) and drops the byte
// order mark. The quote: a line of Qty 2 with 22 cartons and one of 3 drums
// (25 packages), consignee "Beta Supply", a bill. The "-1.3" file is the
// export of version 1.3.0, which wrote every unit its packages and had no
// plain bill columns; the other is this version's.
test('a quote book file saved again by LibreOffice Calc reads into the right fields', async (t) => {
  const quote = {
    pieces: [
      { ...PIECE, Qty: '2', ...CARTONS },
      { ...SMALL, ...DRUMS },
    ],
    ...PIECE,
    Density: '10.9',
    Class: 92.5,
    timestamp: '2026-12-13T10:00:00.000Z',
    details: {
      shipper: 'Acme Tools\n12 Mill Rd',
      consignee: 'Beta Supply',
      destination: 'Denver, CO',
      pickupDate: '2026-12-14',
      accessorials: ['liftgate-delivery'],
      bill: { number: '04000000000000015', carrier: 'Old Dominion', scac: 'ODFL', pro: '0012345678', terms: 'collect' },
    },
  };
  for (const name of ['calc-7.4-resaved-book-1.3.csv', 'calc-7.4-resaved-book.csv']) {
    await t.test(name, () => {
      const text = readFileSync(new URL(`fixtures/${name}`, import.meta.url), 'utf8');
      assert.deepEqual(readHistoryCsv(text), { entries: [quote], taken: 1, skipped: [] });
      assert.equal(carrierTotals(quote.pieces, IN_LBS).packages, 25);
    });
  }
});

test("the bill's plain columns fill what its object leaves unset, as the file's header names them", async (t) => {
  const PLAIN = ['BOL Number', 'Carrier', 'SCAC', 'PRO', 'Freight Terms'];
  const file = (headers, cells) =>
    [
      ['Timestamp', 'Pieces', 'Total Weight (lbs)', 'Density (lb/ft³)', 'Freight Class', ...headers],
      [ENTRY.timestamp, 'P1:48x40x48/500lbs', '500.0', '9.38', '100', ...cells],
    ]
      .map((line) => line.map((cell) => `"${cell.replaceAll('"', '""')}"`).join(','))
      .join('\n');
  const cases = [
    [
      'a file with the plain columns alone',
      PLAIN,
      ['ODFL-778812', "'=Acme Freight", 'ODFL', '778812', 'third party'],
      { number: 'ODFL-778812', carrier: '=Acme Freight', scac: 'ODFL', pro: '778812', terms: 'third-party' },
    ],
    [
      "the object's number over a spreadsheet's; a PRO typed into the sheet later",
      ['Bill of Lading', ...PLAIN],
      ['{"number":"04000000000000015","terms":"collect"}', '4000000000000015', '', '', '778812', 'Prepaid'],
      { number: '04000000000000015', pro: '778812', terms: 'collect' },
    ],
    ["cells the bill's fields would refuse", PLAIN, ['B-1', 'C'.repeat(61), 'odfl', '', 'Paid'], { number: 'B-1' }],
    ['the terms of a new bill alone are no bill', PLAIN, ['', '', '', '', 'Prepaid'], undefined],
    ['a file without them', ['Bill of Lading'], ['{"pro":"778812"}'], { pro: '778812' }],
  ];
  for (const [name, headers, cells, bill] of cases) {
    await t.test(name, () => {
      const { entries, skipped } = readHistoryCsv(file(headers, cells));
      assert.deepEqual(skipped, []);
      assert.deepEqual(entries[0].details?.bill, bill);
    });
  }
});

test('the papers a quote sent come back from its file, keyed by what the file says, even saved again by a spreadsheet', () => {
  const at = new Date('2026-12-14T15:00:00Z');
  const bill = { number: '04000000000000015', carrier: 'Old Dominion' };
  const entry = withPaper(
    withPaper({ ...ENTRY, details: { ...DETAILS, bill } }, 'quote', DETAILS.reference, at),
    'bill',
    bill.number,
    at,
  );
  const text = historyToCsv([entry]);
  assert.ok(text.includes('"Papers"'));
  assert.ok(!text.includes('"key'), 'no key in the file');
  // A spreadsheet rewrites numbers ("500.0" as 500); the papers still name
  // what the file holds.
  const resaved = text.replace('"500.0"', '500');
  const [read] = readHistoryCsv(resaved).entries;
  assert.deepEqual(
    papersOf(read).map(([kind, paper]) => [kind, paper.number, paper.at]),
    [
      ['quote', DETAILS.reference, at.toISOString()],
      ['bill', bill.number, at.toISOString()],
    ],
  );
  for (const [kind, paper] of papersOf(read)) assert.equal(paperNumbering(kind, paper, read).how, 'reprint', kind);
});
