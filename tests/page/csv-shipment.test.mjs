import { test } from 'node:test';
import assert from 'node:assert/strict';
import { historyToCsv, readHistoryCsv } from '../../page/src/core/csv.js';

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

test('the new columns follow the known ones; formulas are guarded and line breaks stay on one line', () => {
  const text = historyToCsv([{ ...ENTRY, details: DETAILS }]);
  const [header, row] = text.split('\n');
  assert.equal(text.split('\n').length, 2);
  assert.equal(
    header,
    '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class","Density Scale",' +
      '"Reference","Shipper","Consignee","Origin","Destination","Pickup Date","Accessorials","Notes","Lines"',
  );
  assert.ok(row.includes('"Acme, Inc.\u2028Dock ""4""\u2028=Unit 7"'), row);
  for (const guarded of ['"\'\'Beta Ltd"', '"\'+Denver; CO"', '"\'-fragile\u2028@night"'])
    assert.ok(row.includes(guarded), guarded);
  assert.ok(row.includes('"Liftgate at pickup; Limited access"'));
  // Today's five columns are as they were.
  assert.ok(row.startsWith('"2026-12-13T10:00:00.000Z","P1:48x40x48/500lbs","500.0","9.38","100","classic",'));
});

test('a file of today, and a history without any details, are as they were', () => {
  assert.equal(historyToCsv([ENTRY]).split('\n')[0].split(',').length, 5);
  const today =
    '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class"\n"t","P1:48x40x48/500lbs","500.0","9.38","100"';
  const [entry] = readHistoryCsv(today).entries;
  assert.deepEqual(entry, { pieces: [PIECE], ...PIECE, Density: '9.38', Class: 100, timestamp: 't' });
});

test('a semicolon file saved by a spreadsheet keeps the details by column name', () => {
  const text = [
    'Timestamp;Pieces;Total Weight (lbs);Density (lb/ft³);Freight Class;Density Scale;Reference;Consignee;Accessorials',
    't;P1:48x40x48/500lbs;500,0;9,38;100;classic;Q-7;Beta;residential; appointment\r',
  ].join('\n');
  const [entry] = readHistoryCsv(text).entries;
  // The unquoted ";" splits the services into columns: only the first is in its place.
  assert.deepEqual(entry.details, { reference: 'Q-7', consignee: 'Beta', accessorials: ['residential'] });
});
