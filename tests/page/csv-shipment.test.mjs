import { test } from 'node:test';
import assert from 'node:assert/strict';
import { historyToCsv } from '../../page/src/core/book/csv-writing.js';
import { readHistoryCsv } from '../../page/src/core/book/csv-reading.js';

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
    ['a described line only', { ...ENTRY, pieces: [{ ...PIECE, Desc: 'Glass' }] }],
  ];
  for (const [name, entry] of cases) {
    await t.test(name, () => {
      const text = historyToCsv([entry, ENTRY]);
      const { entries, skipped } = readHistoryCsv(text);
      assert.deepEqual(skipped, []);
      assert.deepEqual(entries[0].details, entry.details);
      const units = entry.pieces[0].Qty === undefined ? 1 : Number(entry.pieces[0].Qty);
      // A piece of Qty n is written as n units, each with its line fields.
      const unit = { ...entry.pieces[0] };
      delete unit.Qty;
      assert.deepEqual(
        entries[0].pieces,
        Array.from({ length: units }, () => unit),
      );
      // The entry without any keeps none.
      assert.equal('details' in entries[1], false);
      assert.deepEqual(entries[1].pieces, [PIECE]);
    });
  }
});

test('the new columns follow the known ones; formulas are guarded and line breaks stay inside their field', () => {
  const text = historyToCsv([{ ...ENTRY, details: DETAILS }]);
  const [header] = text.split('\n');
  const row = text.slice(header.length + 1);
  assert.equal(
    header,
    '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class","Density Scale",' +
      '"Reference","Shipper","Consignee","Origin","Destination","Pickup Date","Accessorials","Notes","Lines"',
  );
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
    assert.deepEqual(
      entries.map((entry) => entry.details.consignee),
      ['Beta', 'Beta,'],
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
