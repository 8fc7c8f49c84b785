import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { csvExportRefusal, historyCsvDocument, historyToCsv } from '../../page/src/core/book/csv-writing.js';
import {
  MAX_FIELD_LENGTH,
  READ_STEP,
  readHistoryCsv,
  readHistoryCsvInSteps,
} from '../../page/src/core/book/csv-reading.js';
import { importNotice, readingNotice } from '../../page/src/core/book/csv-notices.js';
import { evaluateShipment } from '../../page/src/core/classes/freight.js';
import { buildHistoryEntry, entryUnits } from '../../page/src/core/book/history-entry.js';
import { fixed } from '../../page/src/core/measure/numbers.js';
import { filedPalletEntry, palletEntry } from '../support/pallet-entry.mjs';
import { threePiecesEntry } from '../support/three-pieces.mjs';

// The entries a file gives, as the import keeps them.
const csvToEntries = (text) => readHistoryCsv(text).entries;

// Times as the program writes them.
const T1 = '2026-05-01T14:34:00.000Z';
const T2 = '2026-05-02T08:00:00.000Z';

const HEADER = '"Timestamp","Pieces","Total Weight (lbs)","Density (lb/ft³)","Freight Class"';

// What an entry becomes after a trip through the file: piece values as texts,
// no units, the first piece copied to the top-level fields.
function readBack(entry) {
  const pieces = (entry.pieces ?? [entry]).map((p) => ({
    L: String(p.L),
    W: String(p.W),
    H: String(p.H),
    Weight: String(p.Weight),
  }));
  const [f] = pieces;
  return {
    pieces,
    L: f.L,
    W: f.W,
    H: f.H,
    Weight: f.Weight,
    Density: entry.Density,
    Class: entry.Class,
    timestamp: entry.timestamp,
  };
}

const roundTrips = [
  {
    name: 'one piece in inches and pounds',
    entry: palletEntry(),
    line: '"2026-05-01T14:34:00.000Z","P1:48x40x48/500lbs","500.0","9.38","100"',
  },
  {
    name: 'three pieces, total with one decimal',
    entry: threePiecesEntry('2026-05-02T08:00:00.000Z'),
    line: '"2026-05-02T08:00:00.000Z","P1:48x40x48/500lbs; P2:24x24x24/250lbs; P3:10x10x10/100.25lbs","850.3","13.73","77.5"',
  },
  {
    name: 'numbers a unit switch left, in inches and pounds',
    entry: {
      pieces: [{ L: 47.24, W: '40', H: 48, Weight: 500.01 }],
      L: 47.24,
      W: '40',
      H: 48,
      Weight: 500.01,
      Density: '9.53',
      Class: 100,
      timestamp: '2026-05-03T23:59:59.999Z',
      units: { dim: 'in', wt: 'lbs' },
    },
    line: '"2026-05-03T23:59:59.999Z","P1:47.24x40x48/500.01lbs","500.0","9.53","100"',
  },
  {
    name: 'quotes and commas inside fields',
    entry: {
      pieces: [{ L: '48', W: '40', H: '48', Weight: '500' }],
      L: '48',
      W: '40',
      H: '48',
      Weight: '500',
      Density: '9.38, "approx"',
      Class: 100,
      timestamp: '2026-05-04T12:00:00.000Z',
    },
    line: '"2026-05-04T12:00:00.000Z","P1:48x40x48/500lbs","500.0","9.38, ""approx""","100"',
  },
];

test('export writes the header and one fully quoted line per entry, read back unchanged', async (t) => {
  for (const { name, entry, line } of roundTrips) {
    await t.test(name, () => {
      const text = historyToCsv([entry]);
      assert.equal(text, `${HEADER}\n${line}`);
      assert.deepEqual(csvToEntries(text), [readBack(entry)]);
    });
  }
  await t.test('whole list keeps its order and ends without a line feed', () => {
    const history = roundTrips.map((r) => r.entry);
    const text = historyToCsv(history);
    assert.equal(text, [HEADER, ...roundTrips.map((r) => r.line)].join('\n'));
    assert.deepEqual(csvToEntries(text), history.map(readBack));
  });
  await t.test('shorter entry shape is written as its one piece', () => {
    const entry = {
      L: 7,
      W: 3,
      H: 48,
      Weight: 17.5,
      Density: '30.00',
      Class: 65,
      timestamp: '2026-01-01T00:00:00.000Z',
    };
    assert.equal(
      historyToCsv([entry]),
      `${HEADER}\n"2026-01-01T00:00:00.000Z","P1:7x3x48/17.5lbs","17.5","30.00","65"`,
    );
  });
  await t.test('an entry without timestamp writes an empty field', () => {
    const entry = { L: '1', W: '1', H: '1', Weight: '', Density: '0.00', Class: 500 };
    assert.equal(historyToCsv([entry]), `${HEADER}\n"","P1:1x1x1/lbs","0.0","0.00","500"`);
  });
});

test('entries recorded in centimetres or kilograms are written in inches and pounds, to at most 4 decimals', async (t) => {
  const cases = [
    [
      'centimetres and kilograms',
      { dim: 'cm', wt: 'kg' },
      { L: 121.92, W: '100', H: 80, Weight: 226.8 },
      '"P1:48x39.3701x31.4961/500.0078lbs","500.0"',
    ],
    [
      'centimetres only',
      { dim: 'cm', wt: 'lbs' },
      { L: '10', W: '10', H: '10', Weight: '1' },
      '"P1:3.937x3.937x3.937/1lbs","1.0"',
    ],
    [
      'kilograms only',
      { dim: 'in', wt: 'kg' },
      { L: '48', W: '40', H: '48', Weight: 7 },
      '"P1:48x40x48/15.4323lbs","15.4"',
    ],
    [
      'units without a weight unit count as pounds',
      { dim: 'cm' },
      { L: 2.54, W: '5.08', H: '254', Weight: '3' },
      '"P1:1x2x100/3lbs","3.0"',
    ],
    [
      'an empty weight stays empty',
      { dim: 'cm', wt: 'kg' },
      { L: '254', W: '254', H: '254', Weight: '' },
      '"P1:100x100x100/lbs","0.0"',
    ],
  ];
  for (const [name, units, piece, fields] of cases) {
    await t.test(name, () => {
      const entry = { pieces: [piece], ...piece, Density: '1.00', Class: 400, timestamp: 't', units };
      assert.equal(historyToCsv([entry]), `${HEADER}\n"t",${fields},"1.00","400"`);
    });
  }
  await t.test('every piece of an entry and the shorter shape', () => {
    const units = { dim: 'cm', wt: 'kg' };
    const entry = {
      pieces: [
        { L: 2.54, W: 2.54, H: 2.54, Weight: 1 },
        { L: 5.08, W: 5.08, H: 5.08, Weight: 2 },
      ],
      L: 2.54,
      W: 2.54,
      H: 2.54,
      Weight: 1,
      Density: '1.00',
      Class: 400,
      timestamp: 't',
      units,
    };
    const shorter = { L: 2.54, W: 2.54, H: 2.54, Weight: 1, Density: '1.00', Class: 400, timestamp: 't', units };
    assert.equal(
      historyToCsv([entry, shorter]),
      [
        HEADER,
        '"t","P1:1x1x1/2.20462lbs; P2:2x2x2/4.40924lbs","6.6","1.00","400"',
        '"t","P1:1x1x1/2.20462lbs","2.2","1.00","400"',
      ].join('\n'),
    );
  });
});

// On a class boundary the nearest four decimals of every value cross it
// (101 x 97 x 100 cm at 141.24 kg is 9.000015 lb/ft³, class 100; rounded to
// the nearest it reads 8.999999, class 110): the last piece's weight, or its
// longest side when the weight was typed in pounds, takes up the difference.
test('converted values keep the density text and class on a class boundary', async (t) => {
  const cases = [
    ['centimetres and kilograms: the weight moves', { dim: 'cm', wt: 'kg' }, ['101', '97', '100', '141.24']],
    ['centimetres and pounds: the longest side moves', { dim: 'cm', wt: 'lbs' }, ['101', '92', '100', '295.33']],
    [
      'two pieces, the last one moves',
      { dim: 'cm', wt: 'kg' },
      ['101', '97', '100', '141.24'],
      ['50', '40', '30', '10'],
    ],
  ];
  for (const [name, units, ...rows] of cases) {
    await t.test(name, () => {
      const pieces = rows.map(([L, W, H, Weight]) => ({ L, W, H, Weight }));
      const result = evaluateShipment(pieces, units);
      const entry = buildHistoryEntry({ pieces }, result.density, result.cls, units, new Date(0));
      const text = historyToCsv([entry]);
      const written = /"P1:[^"]*"/.exec(text)[0];
      for (const value of written.match(/[\d.]+(?=[x/])/g)) assert.match(value, /^\d+(\.\d{1,4})?$/, written);
      const { entries, skipped } = readHistoryCsv(text);
      assert.deepEqual(skipped, []);
      const again = evaluateShipment(entries[0].pieces, entryUnits(entries[0]));
      assert.equal(fixed(again.density, 2), entry.Density);
      assert.equal(again.cls, entry.Class);
    });
  }
});

// Export, import and a new calculation from what was read (as inches and
// pounds) give the class and the two-decimal density the entry had.
test('the class and density of an entry survive a trip through the file in every unit combination', async (t) => {
  const shipments = [
    ['48 x 40 x 48 in, 500 lbs', [{ L: '48', W: '40', H: '48', Weight: '500' }]],
    ['a 10 cm cube of 1 kg (two-decimal inches would read 62.16)', [{ L: '10', W: '10', H: '10', Weight: '1' }]],
    [
      'two odd pieces',
      [
        { L: '55', W: '45.5', H: '35', Weight: '120.3' },
        { L: 30, W: 20, H: 15, Weight: 7.77 },
      ],
    ],
  ];
  const unitSets = [
    { dim: 'in', wt: 'lbs' },
    { dim: 'cm', wt: 'lbs' },
    { dim: 'in', wt: 'kg' },
    { dim: 'cm', wt: 'kg' },
  ];
  for (const [name, pieces] of shipments) {
    for (const units of unitSets) {
      await t.test(`${name} as ${units.dim}/${units.wt}`, () => {
        const result = evaluateShipment(pieces, units);
        const entry = buildHistoryEntry({ pieces }, result.density, result.cls, units, new Date(0));
        const [read] = csvToEntries(historyToCsv([entry]));
        const again = evaluateShipment(read.pieces, entryUnits(read));
        assert.equal(fixed(again.density, 2), entry.Density);
        assert.equal(again.cls, entry.Class);
        assert.equal(read.Class, entry.Class);
      });
    }
  }
});

test('export writes imported text that a spreadsheet would run with a leading apostrophe', async (t) => {
  const cases = [
    ['=HYPERLINK("http://x")', '-1.00', '"\'=HYPERLINK(""http://x"")","P1:48x40x48/500lbs","500.0","\'-1.00","100"'],
    ['+1', '@SUM(A1)', '"\'+1","P1:48x40x48/500lbs","500.0","\'@SUM(A1)","100"'],
    ['\tt', '\r9', '"\'\tt","P1:48x40x48/500lbs","500.0","\'\r9","100"'],
    ["'=already", '9.38 = approx', '"\'\'=already","P1:48x40x48/500lbs","500.0","9.38 = approx","100"'],
    [' =blank first', '9.38', '" =blank first","P1:48x40x48/500lbs","500.0","9.38","100"'],
  ];
  for (const [timestamp, Density, line] of cases) {
    await t.test(JSON.stringify(timestamp), () => {
      assert.equal(historyToCsv([one({ timestamp, Density })]), `${HEADER}\n${line}`);
    });
  }
  await t.test('numbers the program writes stay unchanged, a negative class included', () => {
    const entry = one({ Class: -5, pieces: [{ L: '1', W: '1', H: '1', Weight: '-' }] });
    assert.equal(historyToCsv([entry]), `${HEADER}\n"${T1}","P1:1x1x1/-lbs","0.0","9.38","-5"`);
  });
});

const one = filedPalletEntry;

// A line of the file for one 48 x 40 x 48 in pallet of 500 lbs (9.38, class
// 100) at time `time`, with `rest` in place of its last three fields.
const pallet = (time = T1, rest = '"500.0","9.38","100"') => `"${time}","P1:48x40x48/500lbs",${rest}`;

const quirks = [
  ['header only', HEADER, []],
  ['empty file', '', []],
  ['white space only', ' \n\n \t', []],
  ['no header: the first line is taken as the header', `${pallet('2026-04-30T00:00:00.000Z')}\n${pallet()}`, [one()]],
  ['CRLF line ends', `${HEADER}\r\n${pallet()}\r\n${pallet(T2)}\r\n`, [one(), one({ timestamp: T2 })]],
  ['CR-only line ends', `${HEADER}\r${pallet()}\r${pallet(T2)}\r`, [one(), one({ timestamp: T2 })]],
  ['CRLF with an unquoted class', `${HEADER}\r\n${T1},P1:48x40x48/500lbs,500.0,9.38,100\r\n`, [one()]],
  ['NUL characters are dropped (a UTF-16 file read as UTF-8)', `${HEADER}\n${[...pallet()].join('\0')}\0`, [one()]],
  ['byte-order mark and surrounding blank lines', `\uFEFF${HEADER}\n${pallet(T1, '"500","9.38","100"')}\n\n`, [one()]],
  [
    'a piece with an exponent is dropped',
    `${HEADER}\n"${T1}","P1:1e3x40x48/500lbs; P2:48x40x48/500lbs","0","9.38","100"`,
    [one({ pieces: [{ L: '48', W: '40', H: '48', Weight: '500' }] })],
  ],
  ['a line left without pieces is skipped', `${HEADER}\n"${T1}","P1:1e3x40x48/500lbs","0","9.38","100"`, []],
  [
    'pattern anywhere in a part, any letter case, piece number ignored',
    `${HEADER}\n"${T1}","crate P7:48x40x48/500lbs (blue); p2:1x1x1/1lbs; P3:2x2x2/2LBS","0","9.43","100"`,
    [
      one({
        pieces: [
          { L: '48', W: '40', H: '48', Weight: '500' },
          { L: '1', W: '1', H: '1', Weight: '1' },
          { L: '2', W: '2', H: '2', Weight: '2' },
        ],
        Density: '9.43',
      }),
    ],
  ],
  [
    'the exact form wins over a loose one earlier in the same part',
    `${HEADER}\n"${T1}","p1:1x1x1/1LBS P2:48x40x48/500lbs","0","9.38","100"`,
    [one()],
  ],
  ['a quote that never closes holds the rest of the line', `${HEADER}\n"${T1},P1:48x40x48/500lbs,500,9.38,100`, []],
  // A spreadsheet leaves an empty cell unquoted; the total weight is not read.
  ['an empty field keeps its place', `${HEADER}\n${T1},P1:48x40x48/500lbs,,9.38,100`, [one()]],
  ['fewer than five columns', `${HEADER}\n"${T1}","P1:48x40x48/500lbs","500","9.38"`, []],
  [
    'a class column without a number is skipped',
    `${HEADER}\n${pallet(T1, '"500","9.38","class"')}\n${pallet(T2, '"500","9.38","100"')}`,
    [one({ timestamp: T2 })],
  ],
  [
    'class and density read by their leading numbers; the density kept as text',
    `${HEADER}\n${pallet(T1, '"500","9.38 lb/ft³","100 (NMFC)"')}`,
    [one({ Density: '9.38 lb/ft³' })],
  ],
  [
    'a density with fewer decimals is compared at those',
    `${HEADER}\n${pallet(T1, '"500","9.4","100"')}\n${pallet(T2, '"500","9","100"')}`,
    [one({ Density: '9.4' }), one({ timestamp: T2, Density: '9' })],
  ],
  [
    'shorter ISO forms of a time are read and written as the program writes times',
    `${HEADER}\n${pallet('2026-05-01 14:34')}\n${pallet('2026-05-01T16:34:00+02:00')}\n${pallet('2026-05-01')}`,
    [one(), one(), one({ timestamp: '2026-05-01T00:00:00.000Z' })],
  ],
  ['an empty time stays empty', `${HEADER}\n${pallet('')}`, [one({ timestamp: '' })]],
  [
    'text after a closing quote is no part of the cell, nor a cell of its own',
    `${HEADER}\n"${T1}"x,"P1:48x40x48/500lbs","500","9.38","100"`,
    [one()],
  ],
  ['columns after the fifth are ignored', `${HEADER}\n${pallet(T1, '"500","9.38","100","extra"')}`, [one()]],
  [
    'markup stays plain text',
    `${HEADER}\n${pallet(T1, '"500","9.38 <img src=x onerror=alert(1)>","100"')}`,
    [one({ Density: '9.38 <img src=x onerror=alert(1)>' })],
  ],
];

// Lines no calculation could have recorded are skipped with the reason.
test('lines whose class, density, pieces or time no calculation gives are skipped with the reason', async (t) => {
  const cases = [
    ['a class of no scale', pallet(T1, '"500","9.38","9.5"'), 'class 9.5 is not on the Classic (18 classes) scale'],
    [
      'a class the 2025 scale does not have',
      pallet(T1, '"500","9.38","77.5","nmfc2025"'),
      'class 77.5 is not on the NMFC 2025 (13 steps) scale',
    ],
    [
      'a class its pieces do not give',
      pallet(T1, '"500","9.38","55"'),
      'class 55 is not what its pieces give (class 100)',
    ],
    [
      'a density its pieces do not give',
      pallet(T1, '"500","7.56","100"'),
      'the density 7.56 is not what its pieces give (9.38)',
    ],
    ['a density that is no number', pallet(T1, '"500","about 9","100"'), 'the density is not a number'],
    [
      'an empty class cell, the scale named after it',
      `"${T1}","P1:48x40x48/500lbs",,"9.38",,"nmfc2025"`,
      'the class is not a number',
    ],
    ['a time that is no date', pallet('x'), 'the time "x" is not a date'],
    [
      'a day the calendar does not have',
      pallet('2026-02-30T10:00:00Z'),
      'the time "2026-02-30T10:00:00Z" is not a date',
    ],
    [
      'a piece of zero',
      `"${T1}","P1:48x0x48/500lbs","500","9.38","100"`,
      'a piece has a value that is not greater than 0',
    ],
    [
      'a piece past what any piece can be',
      `"${T1}","P1:1000.1x40x48/50000lbs","500","9.38","100"`,
      'a piece is larger than any LTL piece can be',
    ],
  ];
  for (const [name, line, reason] of cases) {
    await t.test(name, () => {
      assert.deepEqual(readHistoryCsv(`${HEADER}\n${pallet(T2)}\n${line}`), {
        entries: [one({ timestamp: T2 })],
        taken: 1,
        skipped: [{ line: 3, reason }],
      });
    });
  }
});

test('a density another program rounded half to even is read when the class agrees', async (t) => {
  // One cubic foot of 0.625 lbs: 0.625 lb/ft³, halfway between 0.62 and 0.63.
  const cube = (density, cls = '500') => `"${T1}","P1:12x12x12/0.625lbs","0.625","${density}","${cls}"`;
  const cases = [
    ['rounded half away from zero, as this program writes it', cube('0.63'), null],
    ['rounded half to even', cube('0.62'), null],
    ['one decimal', cube('0.6'), null],
    ['more than half a unit off', cube('0.61'), 'the density 0.61 is not what its pieces give (0.63)'],
    ['within half a unit, but another class', cube('0.62', '400'), 'class 400 is not what its pieces give (class 500)'],
  ];
  for (const [name, line, reason] of cases) {
    await t.test(name, () => {
      const { taken, skipped } = readHistoryCsv(`${HEADER}\n${line}`);
      assert.deepEqual(skipped, reason === null ? [] : [{ line: 2, reason }]);
      assert.equal(taken, reason === null ? 1 : 0);
    });
  }
});

// A detail or a line text past what its field takes would come back on the
// page as a field the page refuses: the line is skipped; at the limit it is
// read.
test("lines whose details or line texts pass their fields' limits are skipped with the reason", async (t) => {
  const header = `${HEADER},"Density Scale","Reference","Shipper","Origin","Notes","Lines"`;
  const line = (fields) =>
    pallet(T1, `"500.0","9.38","100","classic",${fields.map((field) => `"${field.replaceAll('"', '""')}"`).join(',')}`);
  const lines = (field, text) => JSON.stringify([{ [field]: text }]);
  const cases = [
    [
      'a quote number of 300 characters',
      ['A'.repeat(300), '', '', '', ''],
      'the quote number field is longer than 40 characters',
    ],
    [
      'a shipper past 300 characters',
      ['', 'S'.repeat(301), '', '', ''],
      'the shipper field is longer than 300 characters',
    ],
    ['an origin past 40 characters', ['', '', 'O'.repeat(41), '', ''], 'the origin field is longer than 40 characters'],
    [
      'notes past 1,000 characters',
      ['', '', '', 'N'.repeat(1001), ''],
      'the notes field is longer than 1000 characters',
    ],
    [
      "a line's description past 100 characters",
      ['', '', '', '', lines('Desc', 'D'.repeat(101))],
      "a line's description is longer than 100 characters",
    ],
    [
      "a line's NMFC item past 20 characters",
      ['', '', '', '', lines('Nmfc', '1'.repeat(21))],
      "a line's NMFC item is longer than 20 characters",
    ],
  ];
  for (const [name, fields, reason] of cases) {
    await t.test(name, () => {
      const { entries, skipped } = readHistoryCsv(`${header}\n${line(fields)}`);
      assert.deepEqual({ entries, skipped }, { entries: [], skipped: [{ line: 2, reason }] });
    });
  }
  await t.test('texts at their limits are read', () => {
    const fields = ['A'.repeat(40), 'S'.repeat(300), 'O'.repeat(40), 'N'.repeat(1000), lines('Desc', 'D'.repeat(100))];
    const { entries, skipped } = readHistoryCsv(`${header}\n${line(fields)}`);
    assert.deepEqual(skipped, []);
    assert.equal(entries[0].details.reference, 'A'.repeat(40));
    assert.equal(entries[0].pieces[0].Desc, 'D'.repeat(100));
  });
});

test('reader quirks', async (t) => {
  for (const [name, text, expected] of quirks) {
    await t.test(name, () => assert.deepEqual(csvToEntries(text), expected));
  }
  await t.test('every line is read, however many (the quote book decides how many it keeps)', () => {
    const time = (i) => `2026-05-01T14:${String(i).padStart(2, '0')}:00.000Z`;
    const lines = Array.from({ length: 60 }, (_, i) => pallet(time(i)));
    const { entries, taken } = readHistoryCsv([HEADER, ...lines, '"bad"'].join('\n'));
    assert.equal(taken, 60);
    assert.deepEqual(
      entries.map((e) => e.timestamp),
      lines.map((_, i) => time(i)),
    );
  });
});

const fixture = (name) => readFileSync(new URL(`fixtures/${name}`, import.meta.url), 'utf8');
const piece = (L, W, H, Weight) => ({ L, W, H, Weight });
const entryOf = (timestamp, pieces, Density, Class) => ({ pieces, ...pieces[0], Density, Class, timestamp });

test('files as spreadsheets save them are read, with every skipped line named', async (t) => {
  const big = piece('48', '40', '48', '500');
  const small = piece('24', '24', '24', '250');
  const cases = [
    [
      'bom-crlf.csv',
      [
        entryOf('2026-05-01T14:34:00.000Z', [big], '9.38', 100),
        entryOf('2026-05-02T08:00:00.000Z', [big, small], '12.23', 85),
      ],
      [],
    ],
    [
      'semicolon-decimal-comma.csv',
      [
        entryOf('2026-05-01T14:34:00.000Z', [big], '9.38', 100),
        entryOf('2026-05-02T08:00:00.000Z', [big, small], '12.23', 85),
        entryOf('2026-05-03T09:15:00.000Z', [piece('47.24', '40', '48', '500.01')], '9.53', 100),
      ],
      [],
    ],
    [
      'letter-case-and-blanks.csv',
      [entryOf(T1, [big], '9.38', 100), entryOf('2026-05-02T08:00:00.000Z', [big, small], '12.23', 85)],
      [],
    ],
    [
      'three-bad-lines.csv',
      [
        entryOf('2026-05-01T10:00:00.000Z', [big], '9.38', 100),
        entryOf('2026-05-04T10:00:00.000Z', [big], '9.38', 100),
      ],
      [
        { line: 3, reason: 'it has fewer than 5 fields' },
        { line: 4, reason: 'no piece could be read' },
        { line: 7, reason: 'the class is not a number' },
      ],
    ],
  ];
  for (const [name, entries, skipped] of cases) {
    await t.test(name, () =>
      assert.deepEqual(readHistoryCsv(fixture(name)), { entries, taken: entries.length, skipped }),
    );
  }
});

test('line numbers count from the start of the file', async (t) => {
  const bad = '"t","no piece","1","1","1"';
  const cases = [
    ['blank lines before the header', `\n\n${HEADER}\n${bad}`, [4]],
    ['a byte-order mark and CRLF', `\uFEFF${HEADER}\r\n\r\n${bad}\r\n${bad}`, [3, 4]],
    ['empty spreadsheet rows are neither read nor reported', `${HEADER}\n,,,,\n;;;;\n"","","","",""\n${bad}`, [5]],
  ];
  for (const [name, text, lines] of cases) {
    await t.test(name, () =>
      assert.deepEqual(
        readHistoryCsv(text).skipped.map((s) => s.line),
        lines,
      ),
    );
  }
});

test('in a semicolon-separated file a line that reads in the comma form is read that way', () => {
  const text = `a;b;c;d;e\n"${T1}","P1:48x40x48/500lbs","500.0","9.38","100"\n${T2};P1:12x12x12/1,5lbs;1,5;1,50;400`;
  assert.deepEqual(readHistoryCsv(text).entries, [
    entryOf(T1, [piece('48', '40', '48', '500')], '9.38', 100),
    entryOf(T2, [piece('12', '12', '12', '1.5')], '1.50', 400),
  ]);
});

test('a line with a field over a megabyte is skipped and named; the lines around it are read', () => {
  const long = 'x'.repeat(MAX_FIELD_LENGTH + 1);
  const fits = 'x'.repeat(MAX_FIELD_LENGTH);
  // The long field is a last column of another program's, which is not read.
  const line = (time, extra) => `"${time}","P1:48x40x48/500lbs","500.0","9.38","100","${extra}"`;
  const unclosed = `"${T1}","P1:48x40x48/500lbs","500.0","9.38","100","${long}`;
  const text = [HEADER, line(T1, 'x'), line(T1, long), line(T2, fits), unclosed, line(T1, 'x')].join('\n');
  const { entries, skipped } = readHistoryCsv(text);
  assert.deepEqual(
    entries.map((e) => e.timestamp),
    [T1, T2, T1],
  );
  // A header of many megabytes, quotes doubled throughout, still decides the file's shape.
  const header = `"${'x""'.repeat(7 * MAX_FIELD_LENGTH)}";`;
  assert.deepEqual(
    readHistoryCsv(`${header}\n${T1};P1:12x12x12/1,5lbs;1,5;1,50;400`).entries.map((e) => e.Density),
    ['1.50'],
  );
  assert.deepEqual(skipped, [
    { line: 3, reason: 'a field is longer than a megabyte' },
    { line: 5, reason: 'a field is longer than a megabyte' },
  ]);
});

test('the import notice says what was taken and what was skipped', async (t) => {
  const skip = (...lines) => lines.map((line) => ({ line, reason: 'no piece could be read' }));
  const cases = [
    [1, [], 'Imported 1 entry.'],
    [3, [], 'Imported 3 entries.'],
    [2, skip(4), 'Imported 2 entries. Skipped 1 line (line 4: no piece could be read).'],
    [
      2,
      [...skip(4), { line: 7, reason: 'the class is not a number' }],
      'Imported 2 entries. Skipped 2 lines (line 4: no piece could be read; line 7: the class is not a number).',
    ],
    [
      1,
      skip(2, 3, 4, 5, 6),
      'Imported 1 entry. Skipped 5 lines (line 2: no piece could be read; line 3: no piece could be read; ' +
        'line 4: no piece could be read; and 2 more lines).',
    ],
    [0, [], 'Nothing was imported: the file holds no entry this page can read.'],
    [
      0,
      skip(2, 3, 4, 5),
      'Nothing was imported: the file holds no entry this page can read. Skipped 4 lines ' +
        '(line 2: no piece could be read; line 3: no piece could be read; line 4: no piece could be read; and 1 more line).',
    ],
    [5000, [], 'Imported 5,000 entries.'],
    [5000, [], 'Imported 4,988 entries. Skipped 12 duplicates.', { duplicates: 12 }],
    [
      3,
      [],
      'Nothing new was imported: the quote book holds every entry of the file. Skipped 3 duplicates.',
      { duplicates: 3 },
    ],
    [
      60,
      skip(9),
      'Imported 59 entries. Skipped 1 duplicate. The book keeps the last 50 quotes: 9 older quotes were not kept. ' +
        'Skipped 1 line (line 9: no piece could be read).',
      { duplicates: 1, dropped: 9, limit: 50 },
    ],
    [
      51,
      [],
      'Imported 51 entries. The book keeps the last 50 quotes: 1 older quote was not kept.',
      { dropped: 1, limit: 50 },
    ],
  ];
  for (const [taken, skipped, notice, kept = {}] of cases) {
    await t.test(notice, () => assert.equal(importNotice({ taken, skipped, ...kept }), notice));
  }
});

test('export: nothing to export for an empty history; the file starts with a byte-order mark every reader drops', () => {
  assert.equal(csvExportRefusal([]), 'The quote book is empty: there is nothing to export.');
  assert.equal(csvExportRefusal([one()]), null);
  const document = historyCsvDocument([one()]);
  const bytes = new TextEncoder().encode(document);
  assert.deepEqual([...bytes.slice(0, 3)], [0xef, 0xbb, 0xbf]);
  // Decoding UTF-8 (as reading a file as text does) removes the mark.
  assert.equal(new TextDecoder('utf-8').decode(bytes), historyToCsv([one()]));
  assert.deepEqual(csvToEntries(document), [readBack(one())]);
});

test('quantities are written as that many pieces, so a reader of five columns takes the same totals', async (t) => {
  const pallet = { L: '48', W: '40', H: '48', Weight: '500' };
  const cases = [
    [
      'a row of Qty 3 and a single piece',
      [
        { ...pallet, Qty: '3' },
        { L: '1', W: '2', H: '3', Weight: '4' },
      ],
      { dim: 'in', wt: 'lbs' },
      '"P1:48x40x48/500lbs; P2:48x40x48/500lbs; P3:48x40x48/500lbs; P4:1x2x3/4lbs","1504.0"',
      ['9.40', 100],
      4,
    ],
    [
      'a quantity in centimetres and kilograms',
      [{ L: '121.92', W: '101.6', H: '121.92', Weight: '100', Qty: 2 }],
      { dim: 'cm', wt: 'kg' },
      '"P1:48x40x48/220.462lbs; P2:48x40x48/220.462lbs","440.9"',
      ['4.13', 200],
      2,
    ],
    [
      'a quantity that no longer reads counts once',
      [{ ...pallet, Qty: 'x' }],
      undefined,
      '"P1:48x40x48/500lbs","500.0"',
      ['9.38', 100],
      1,
    ],
  ];
  for (const [name, pieces, units, fields, [Density, Class], count] of cases) {
    await t.test(name, () => {
      const entry = { pieces, ...pieces[0], Density, Class, timestamp: T1, ...(units ? { units } : {}) };
      const text = historyToCsv([entry]);
      assert.equal(text, `${HEADER}\n"${T1}",${fields},"${Density}","${Class}"`);
      const [read] = csvToEntries(text);
      assert.equal(read.pieces.length, count);
    });
  }
});

test("a class from the 2025 scale adds a last column naming each entry's scale; reading it back keeps the scale", () => {
  const entry = (Class, scale) => ({
    pieces: [{ L: '12', W: '12', H: '12', Weight: '14' }],
    L: '12',
    W: '12',
    H: '12',
    Weight: '14',
    Density: '14.00',
    Class,
    timestamp: T1,
    ...(scale ? { scale } : {}),
  });
  const history = [entry(85, 'nmfc2025'), entry(77.5)];
  const text = historyToCsv(history);
  assert.equal(
    text,
    [
      `${HEADER},"Density Scale"`,
      `"${T1}","P1:12x12x12/14lbs","14.0","14.00","85","nmfc2025"`,
      `"${T1}","P1:12x12x12/14lbs","14.0","14.00","77.5","classic"`,
    ].join('\n'),
  );
  assert.deepEqual(
    csvToEntries(text).map((read) => [read.Class, read.scale]),
    [
      [85, 'nmfc2025'],
      [77.5, undefined],
    ],
  );
  // A classic history writes the five columns it always did.
  assert.equal(historyToCsv([entry(77.5)]).split('\n')[0], HEADER);
});

test('the sixth column names a scale by id or label; anything else, or none, reads classic', async (t) => {
  // 9.38 lb/ft³ is class 100 on both scales.
  const line = (sixth) => `${pallet()}${sixth}`;
  const cases = [
    ['no sixth column', line(''), undefined],
    ['the id', line(',"nmfc2025"'), 'nmfc2025'],
    ['the label, unquoted', line(',NMFC 2025 (13 steps)'), 'nmfc2025'],
    // A CRLF line end leaves no carriage return on the line.
    ['the id before a CRLF line end', `${line(',"nmfc2025"')}\r\n${line('')}`, 'nmfc2025'],
    ['unquoted before a CRLF line end', `${line(',nmfc2025')}\r\n${line('')}`, 'nmfc2025'],
    ['the carriage return of a five-column CRLF line', `${line('')}\r\n${line('')}`, undefined],
    ['classic by name', line(',"classic"'), undefined],
    ['a scale this program does not know', line(',"nmfc2030"'), undefined],
    ["another program's column", line(',"extra"'), undefined],
  ];
  for (const [name, text, scale] of cases) {
    await t.test(name, () => {
      const [read] = csvToEntries(`${HEADER}\n${text}`);
      assert.equal(read.scale, scale);
      assert.equal('scale' in read, scale !== undefined);
    });
  }
  await t.test('a semicolon file', () => {
    const [read] = csvToEntries(
      `"Timestamp";"Pieces";"Total";"Density";"Class";"Scale"\n"${T1}";"P1:12x12x12/14lbs";"14,0";"14,00";"85";"nmfc2025"`,
    );
    assert.equal(read.scale, 'nmfc2025');
  });
});

// A file of every kind of line: entries, skipped lines, blank rows, a CRLF,
// a lone CR, NULs and a long field, over the history limit.
function mixedFile() {
  const lines = [HEADER];
  for (let i = 0; i < 120; i++) {
    const time = `2026-05-01T14:${String(i % 60).padStart(2, '0')}:00.000Z`;
    lines.push([pallet(time), '"x","no piece","1","1","1"', ',,,,', `${pallet(time)},"${'y'.repeat(i * 100)}"`][i % 4]);
  }
  return lines.map((line, i) => line + ['\n', '\r\n', '\r', '\0\n'][i % 4]).join('');
}

test('reading in steps gives what reading at once gives, the progress rising to the end', async (t) => {
  const text = mixedFile();
  const whole = readHistoryCsv(text);
  assert.equal(whole.taken, 60);
  assert.equal(whole.skipped.length, 30);
  const steps = [
    ['one line a step', { lines: 1, characters: Infinity }, 121],
    ['seven lines or 2,000 characters a step', { lines: 7, characters: 2000 }, null],
    ['the default steps: a small file in one', READ_STEP, 0],
  ];
  for (const [name, step, yields] of steps) {
    await t.test(name, () => {
      const reading = readHistoryCsvInSteps(text, step);
      const progress = [];
      let next = reading.next();
      for (; !next.done; next = reading.next()) progress.push(next.value);
      assert.deepEqual(next.value, whole);
      if (yields === null) assert.ok(progress.length > 10, String(progress.length));
      else assert.equal(progress.length, yields);
      assert.ok(
        progress.every((part, i) => part > (progress[i - 1] ?? 0) && part <= 1),
        String(progress),
      );
    });
  }
  await t.test('a step never holds more than its lines, blank rows counted', () => {
    const blank = `${HEADER}\n${',,,,\n'.repeat(1000)}${pallet()}`;
    const reading = readHistoryCsvInSteps(blank, { lines: 10, characters: Infinity });
    let yields = 0;
    let next = reading.next();
    for (; !next.done; next = reading.next()) yields += 1;
    assert.equal(yields, 100);
    assert.deepEqual(next.value.entries, [one()]);
  });
});

test('the notice while a file is read says how far it got', () => {
  assert.equal(readingNotice('big.csv', 0.456), 'Reading big.csv: 45 %');
});
