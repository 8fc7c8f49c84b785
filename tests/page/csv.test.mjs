import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  MAX_FIELD_LENGTH,
  csvExportRefusal,
  csvFileName,
  historyCsvDocument,
  historyToCsv,
  importNotice,
  readHistoryCsv,
  splitColumns,
} from '../../page/src/core/csv.js';
import { evaluateShipment } from '../../page/src/core/freight.js';
import { buildHistoryEntry, entryUnits } from '../../page/src/core/history-entry.js';
import { fixed } from '../../page/src/core/numbers.js';
import { palletEntry } from '../support/pallet-entry.mjs';

// The entries a file gives, as the import keeps them.
const csvToEntries = (text) => readHistoryCsv(text).entries;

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
    entry: {
      pieces: [
        { L: '48', W: '40', H: '48', Weight: '500' },
        { L: '24', W: '24', H: '24', Weight: '250' },
        { L: '10', W: '10', H: '10', Weight: '100.25' },
      ],
      L: '48',
      W: '40',
      H: '48',
      Weight: '500',
      Density: '7.56',
      Class: 77.5,
      timestamp: '2026-05-02T08:00:00.000Z',
      units: { dim: 'in', wt: 'lbs' },
    },
    line: '"2026-05-02T08:00:00.000Z","P1:48x40x48/500lbs; P2:24x24x24/250lbs; P3:10x10x10/100.25lbs","850.3","7.56","77.5"',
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
      Class: 92.5,
      timestamp: '2026-05-03T23:59:59.999Z',
      units: { dim: 'in', wt: 'lbs' },
    },
    line: '"2026-05-03T23:59:59.999Z","P1:47.24x40x48/500.01lbs","500.0","9.53","92.5"',
  },
  {
    name: 'quotes and commas inside fields',
    entry: {
      pieces: [{ L: '48', W: '40', H: '48', Weight: '500' }],
      L: '48',
      W: '40',
      H: '48',
      Weight: '500',
      Density: '9,38 "approx"',
      Class: 100,
      timestamp: 'yesterday, "late"',
    },
    line: '"yesterday, ""late""","P1:48x40x48/500lbs","500.0","9,38 ""approx""","100"',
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

test('entries recorded in centimetres or kilograms are written in inches and pounds', async (t) => {
  const cases = [
    [
      'centimetres and kilograms',
      { dim: 'cm', wt: 'kg' },
      { L: 121.92, W: '100', H: 80, Weight: 226.8 },
      '"P1:48x39.37007874015748x31.496062992125985/500.007816lbs","500.0"',
    ],
    [
      'centimetres only',
      { dim: 'cm', wt: 'lbs' },
      { L: '10', W: '10', H: '10', Weight: '1' },
      '"P1:3.937007874015748x3.937007874015748x3.937007874015748/1lbs","1.0"',
    ],
    [
      'kilograms only',
      { dim: 'in', wt: 'kg' },
      { L: '48', W: '40', H: '48', Weight: 7 },
      '"P1:48x40x48/15.432339999999998lbs","15.4"',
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
        const entry = buildHistoryEntry(pieces, result.density, result.cls, units, new Date(0));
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
    ["'=already", '9.38 = approx', '"\'=already","P1:48x40x48/500lbs","500.0","9.38 = approx","100"'],
    [' =blank first', '9.38', '" =blank first","P1:48x40x48/500lbs","500.0","9.38","100"'],
  ];
  for (const [timestamp, Density, line] of cases) {
    await t.test(JSON.stringify(timestamp), () => {
      assert.equal(historyToCsv([one({ timestamp, Density })]), `${HEADER}\n${line}`);
    });
  }
  await t.test('numbers the program writes stay unchanged, a negative class included', () => {
    const entry = one({ Class: -5, pieces: [{ L: '1', W: '1', H: '1', Weight: '-' }] });
    assert.equal(historyToCsv([entry]), `${HEADER}\n"t1","P1:1x1x1/-lbs","0.0","9.38","-5"`);
  });
});

test('file name carries the UTC date', () => {
  assert.equal(csvFileName(new Date('2026-05-01T23:30:00.000Z')), 'freight-history-2026-05-01.csv');
  assert.equal(csvFileName(new Date('2026-05-02T00:10:00.000-05:00')), 'freight-history-2026-05-02.csv');
});

const one = (over = {}) => ({
  pieces: [{ L: '48', W: '40', H: '48', Weight: '500' }],
  L: '48',
  W: '40',
  H: '48',
  Weight: '500',
  Density: '9.38',
  Class: 100,
  timestamp: 't1',
  ...over,
});

const quirks = [
  ['header only', HEADER, []],
  ['empty file', '', []],
  ['white space only', ' \n\n \t', []],
  [
    'no header: the first line is taken as the header',
    '"t0","P1:1x1x1/1lbs","1.0","1.00","500"\n"t1","P1:48x40x48/500lbs","500.0","9.38","100"',
    [one()],
  ],
  [
    'CRLF line ends',
    `${HEADER}\r\n"t1","P1:48x40x48/500lbs","500.0","9.38","100"\r\n"t2","P1:48x40x48/500lbs","500.0","9.38","100"\r\n`,
    [one(), one({ timestamp: 't2' })],
  ],
  ['CRLF with an unquoted class', `${HEADER}\r\nt1,P1:48x40x48/500lbs,500.0,9.38,100\r\n`, [one()]],
  [
    'byte-order mark and surrounding blank lines',
    `\uFEFF${HEADER}\n"t1","P1:48x40x48/500lbs","500","9.38","100"\n\n`,
    [one()],
  ],
  [
    'a piece with an exponent is dropped',
    `${HEADER}\n"t1","P1:1e3x40x48/500lbs; P2:48x40x48/500lbs","0","9.38","100"`,
    [one({ pieces: [{ L: '48', W: '40', H: '48', Weight: '500' }] })],
  ],
  ['a line left without pieces is skipped', `${HEADER}\n"t1","P1:1e3x40x48/500lbs","0","9.38","100"`, []],
  [
    'pattern anywhere in a part, any letter case, piece number ignored',
    `${HEADER}\n"t1","crate P7:48x40x48/500lbs (blue); p2:1x1x1/1lbs; P3:2x2x2/2LBS","0","9.38","100"`,
    [
      one({
        pieces: [
          { L: '48', W: '40', H: '48', Weight: '500' },
          { L: '1', W: '1', H: '1', Weight: '1' },
          { L: '2', W: '2', H: '2', Weight: '2' },
        ],
      }),
    ],
  ],
  [
    'the exact form wins over a loose one earlier in the same part',
    `${HEADER}\n"t1","p1:1x1x1/1LBS P2:48x40x48/500lbs","0","9.38","100"`,
    [one()],
  ],
  ['a lone opening quote starts an unquoted column', `${HEADER}\n"t1,P1:48x40x48/500lbs,500,9.38,100`, [one()]],
  [
    'an empty field yields no column, moving the rest forward',
    `${HEADER}\n"t1","P1:48x40x48/500lbs",,"9.38","100","7"`,
    [one({ Density: '100', Class: 7 })],
  ],
  ['an empty field on a five-field line leaves too few columns', `${HEADER}\nt1,P1:48x40x48/500lbs,,9.38,100`, []],
  ['fewer than five columns', `${HEADER}\n"t1","P1:48x40x48/500lbs","500","9.38"`, []],
  [
    'a class column without a number is skipped',
    `${HEADER}\n"t1","P1:48x40x48/500lbs","500","9.38","class"\n"t2","P1:48x40x48/500lbs","500","9.38","100"`,
    [one({ timestamp: 't2' })],
  ],
  [
    'class read by its leading number; density and timestamp kept as text',
    `${HEADER}\n"not a date","P1:48x40x48/500lbs","500","about 9","77.5 (NMFC)"`,
    [one({ timestamp: 'not a date', Density: 'about 9', Class: 77.5 })],
  ],
  ['text after a closing quote makes its own column', `${HEADER}\n"t1"x,"P1:48x40x48/500lbs","500","9.38","100"`, []],
  ['columns after the fifth are ignored', `${HEADER}\n"t1","P1:48x40x48/500lbs","500","9.38","100","extra"`, [one()]],
  [
    'markup stays plain text',
    `${HEADER}\n"<img src=x onerror=alert(1)>","P1:48x40x48/500lbs","500","<b>9</b>","100"`,
    [one({ timestamp: '<img src=x onerror=alert(1)>', Density: '<b>9</b>' })],
  ],
];

test('reader quirks', async (t) => {
  for (const [name, text, expected] of quirks) {
    await t.test(name, () => assert.deepEqual(csvToEntries(text), expected));
  }
  await t.test('every line is read, however many (the quote book decides how many it keeps)', () => {
    const lines = Array.from({ length: 60 }, (_, i) => `"t${i}","P1:48x40x48/500lbs","500","9.38","100"`);
    const { entries, taken } = readHistoryCsv([HEADER, ...lines, '"bad"'].join('\n'));
    assert.equal(taken, 60);
    assert.deepEqual(
      entries.map((e) => e.timestamp),
      lines.map((_, i) => `t${i}`),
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
        entryOf('2026-05-02T08:00:00.000Z', [big, small], '7.03', 125),
      ],
      [],
    ],
    [
      'semicolon-decimal-comma.csv',
      [
        entryOf('2026-05-01T14:34:00.000Z', [big], '9.38', 100),
        entryOf('2026-05-02T08:00:00.000Z', [big, small], '7.03', 125),
        entryOf('2026-05-03T09:15:00.000Z', [piece('47.24', '40', '48', '500.01')], '9.53', 92.5),
      ],
      [],
    ],
    ['letter-case-and-blanks.csv', [entryOf('t1', [big], '9.38', 100), entryOf('t2', [big, small], '7.03', 125)], []],
    [
      'three-bad-lines.csv',
      [entryOf('t1', [big], '9.38', 100), entryOf('t4', [big], '9.38', 100)],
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
  const text = 'a;b;c;d;e\n"t1","P1:48x40x48/500lbs","500.0","9,38","100"\nt2;P1:1x1x1/1lbs;1;1,5;500';
  assert.deepEqual(readHistoryCsv(text).entries, [
    entryOf('t1', [piece('48', '40', '48', '500')], '9,38', 100),
    entryOf('t2', [piece('1', '1', '1', '1')], '1.5', 500),
  ]);
});

test('a line with a field over a megabyte is skipped and named; the lines around it are read', () => {
  const long = 'x'.repeat(MAX_FIELD_LENGTH + 1);
  const fits = 'x'.repeat(MAX_FIELD_LENGTH);
  const line = (timestamp) => `"${timestamp}","P1:48x40x48/500lbs","500.0","9.38","100"`;
  const unclosed = `"t3","P1:48x40x48/500lbs","500.0","9.38","100","${long}`;
  const text = [HEADER, line('t1'), line(long), line(fits), unclosed, line('t5')].join('\n');
  const { entries, skipped } = readHistoryCsv(text);
  assert.deepEqual(
    entries.map((e) => e.timestamp.length),
    [2, MAX_FIELD_LENGTH, 2],
  );
  // A header of many megabytes, quotes doubled throughout, still decides the file's shape.
  const header = `"${'x""'.repeat(7 * MAX_FIELD_LENGTH)}";`;
  assert.deepEqual(
    readHistoryCsv(`${header}\nt;P1:1x1x1/1lbs;1;1,5;500`).entries.map((e) => e.Density),
    ['1.5'],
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
    [0, [], 'Nothing was imported: the file holds no history entry this page can read.'],
    [
      0,
      skip(2, 3, 4, 5),
      'Nothing was imported: the file holds no history entry this page can read. Skipped 4 lines ' +
        '(line 2: no piece could be read; line 3: no piece could be read; line 4: no piece could be read; and 1 more line).',
    ],
    [5000, [], 'Imported 5,000 entries.'],
    [5000, [], 'Imported 4,988 entries. Skipped 12 duplicates.', { duplicates: 12 }],
    [
      3,
      [],
      'Nothing new was imported: the book holds every entry of the file. Skipped 3 duplicates.',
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
  assert.equal(csvExportRefusal([]), 'The history is empty: there is nothing to export.');
  assert.equal(csvExportRefusal([one()]), null);
  const document = historyCsvDocument([one()]);
  const bytes = new TextEncoder().encode(document);
  assert.deepEqual([...bytes.slice(0, 3)], [0xef, 0xbb, 0xbf]);
  // Decoding UTF-8 (as reading a file as text does) removes the mark.
  assert.equal(new TextDecoder('utf-8').decode(bytes), historyToCsv([one()]));
  assert.deepEqual(csvToEntries(document), [readBack(one())]);
});

// The scan stands for this pattern; random lines over the characters that
// matter must split alike.
test('column splitting matches the column pattern on random lines', () => {
  const pattern = (separator) => new RegExp(`"(?:[^"]|"")*"|[^${separator}]+`, 'g');
  const clean = (c) => c.replace(/^"/, '').replace(/"$/, '').replace(/""/g, '"');
  let seed = 7;
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  for (let i = 0; i < 5000; i++) {
    const line = Array.from({ length: random(12) }, () => '",;a '[random(5)]).join('');
    for (const separator of [',', ';']) {
      const expected = (line.match(pattern(separator)) ?? []).map(clean);
      assert.deepEqual(splitColumns(line, separator), expected, JSON.stringify([line, separator]));
    }
  }
});

test('column splitting', () => {
  const cases = [
    ['"a","b"', ['a', 'b']],
    ['"a,b",c', ['a,b', 'c']],
    ['"say ""hi""",x', ['say "hi"', 'x']],
    ['a,,b', ['a', 'b']],
    ['"open,b', ['open', 'b']],
    ['"a"tail,b', ['a', 'tail', 'b']],
    ['', []],
  ];
  for (const [line, columns] of cases) assert.deepEqual(splitColumns(line), columns, line);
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
      4,
    ],
    [
      'a quantity in centimetres and kilograms',
      [{ L: '121.92', W: '101.6', H: '121.92', Weight: '100', Qty: 2 }],
      { dim: 'cm', wt: 'kg' },
      '"P1:48x40x48/220.462lbs; P2:48x40x48/220.462lbs","440.9"',
      2,
    ],
    [
      'a quantity that no longer reads counts once',
      [{ ...pallet, Qty: 'x' }],
      undefined,
      '"P1:48x40x48/500lbs","500.0"',
      1,
    ],
  ];
  for (const [name, pieces, units, fields, count] of cases) {
    await t.test(name, () => {
      const entry = { pieces, ...pieces[0], Density: '9.38', Class: 100, timestamp: 't', ...(units ? { units } : {}) };
      const text = historyToCsv([entry]);
      assert.equal(text, `${HEADER}\n"t",${fields},"9.38","100"`);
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
    timestamp: 't',
    ...(scale ? { scale } : {}),
  });
  const history = [entry(85, 'nmfc2025'), entry(77.5)];
  const text = historyToCsv(history);
  assert.equal(
    text,
    [
      `${HEADER},"Density Scale"`,
      '"t","P1:12x12x12/14lbs","14.0","14.00","85","nmfc2025"',
      '"t","P1:12x12x12/14lbs","14.0","14.00","77.5","classic"',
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
  const line = (sixth) => `"t","P1:12x12x12/14lbs","14.0","14.00","85"${sixth}`;
  const cases = [
    ['no sixth column', line(''), undefined],
    ['the id', line(',"nmfc2025"'), 'nmfc2025'],
    ['the label, unquoted', line(',NMFC 2025 (13 steps)'), 'nmfc2025'],
    // A line that is not the file's last keeps its carriage return.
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
      '"Timestamp";"Pieces";"Total";"Density";"Class";"Scale"\n"t";"P1:12x12x12/14lbs";"14,0";"14,00";"85";"nmfc2025"',
    );
    assert.equal(read.scale, 'nmfc2025');
  });
});
