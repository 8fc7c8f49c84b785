import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { htmlTableRows } from '../../page/src/core/text/html-table.js';
import {
  piecesNotice,
  readColumnValues,
  readPastedPieces,
  readTablePieces,
} from '../../page/src/core/shipment/pasted-pieces.js';
import { cellNumber, holdsSeveralCells, isFieldPaste } from '../../page/src/core/shipment/pasted-cells.js';
import { separatorOf, splitCells } from '../../page/src/core/text/separated-values.js';

const calcCopy = readFileSync(new URL('fixtures/calc-7.4-copy.html', import.meta.url), 'utf8');

const measures = (pieces) => pieces.map(({ L, W, H, Weight }) => [L, W, H, Weight]);

test('separators and the number forms each of them allows', () => {
  const cases = [
    // text, the pieces' four measures
    ['48\t40\t36\t500', [['48', '40', '36', '500']]],
    [
      '48,40,36,500\n24,24,24,81',
      [
        ['48', '40', '36', '500'],
        ['24', '24', '24', '81'],
      ],
    ],
    ['48;40;36;500', [['48', '40', '36', '500']]],
    // decimal commas in tab and semicolon text
    ['48,5\t40\t36,25\t500,5', [['48.5', '40', '36.25', '500.5']]],
    ['48,5;40;36;12,75', [['48.5', '40', '36', '12.75']]],
    // a length of "1,250" in tab text is a decimal
    ['1,250\t40\t36\t500', [['1.250', '40', '36', '500']]],
    ['48\t40\t36\t1.250,5', [['48', '40', '36', '1250.5']]],
    ['48\t40\t36\t1 250', [['48', '40', '36', '1250']]],
    // quoted cells of comma text group thousands with commas
    ['48,40,36,"1,250"', [['48', '40', '36', '1250']]],
    // what a number field refuses is written the way it takes it
    ['+48\t40.\t36\t5e2', [['48', '40', '36', '5e2']]],
    // CRLF ends and empty trailing lines
    ['48\t40\t36\t500\r\n\r\n\r\n', [['48', '40', '36', '500']]],
    // blanks around values, typed or inside quotes
    [' 48 , 40 ,36," 500 "', [['48', '40', '36', '500']]],
  ];
  for (const [text, expected] of cases) {
    const read = readPastedPieces(text);
    assert.deepEqual(measures(read.pieces), expected, JSON.stringify(text));
    assert.deepEqual(read.skipped, [], JSON.stringify(text));
  }
});

test('a weight grouped with commas is a thousand and more, pasted or imported, as text or a table', () => {
  const table = (weight) => readTablePieces([['48', '40', '36', weight]]);
  const cases = [
    // what was read, the weight taken
    [readPastedPieces('48\t40\t36\t1,250'), '1250'],
    [readPastedPieces('48\t40\t36\t1,250.00'), '1250.00'],
    [readPastedPieces('48;40;36;1,250'), '1250'],
    [readPastedPieces('48;40;36;1,250.00'), '1250.00'],
    [readPastedPieces('48,40,36,"1,250"'), '1250'],
    [readPastedPieces('48,40,36,"1,250.00"'), '1250.00'],
    // a header puts the weight in another column
    [readPastedPieces('Weight (lbs);Qty;L;W;H\r\n1,250;2;48;40;36\r\n'), '1250'],
    // a spreadsheet's copied table gives the cell as shown
    [table('1,250'), '1250'],
    [table('1,250.00'), '1250.00'],
    [table('1\u00a0250'), '1250'],
    [readTablePieces(htmlTableRows(calcCopy)), '1250.00'],
  ];
  for (const [read, weight] of cases) {
    assert.equal(read.pieces[0]?.Weight, weight, JSON.stringify(read));
    assert.equal(Number(read.pieces[0].Weight), 1250, JSON.stringify(read));
  }
  // a copied column of weights, pasted down the Weight column
  const column = readTablePieces([['1,250'], ['1,250.00']]).column;
  assert.deepEqual(readColumnValues(column, 'Weight').values, ['1250', '1250.00']);
});

test('a table copied from LibreOffice Calc fills rows as its text would, naming the column no field takes', () => {
  const read = readTablePieces(htmlTableRows(calcCopy));
  assert.deepEqual(read.pieces, [
    { L: '48', W: '40', H: '36', Weight: '1250.00', Qty: '2', Desc: 'Crated engine' },
    { L: '24', W: '24', H: '30', Weight: '81.50', Qty: '1', Desc: 'Drum' },
    { L: '48', W: '40', H: '48', Weight: '2400.00', Qty: '3', Desc: 'Pallet of tiles' },
  ]);
  assert.deepEqual(read.units, { dim: 'in', wt: 'lbs' });
  assert.deepEqual(read.ignoredColumns, ['Notes']);
  // a table of one column is values for the field pasted into
  assert.deepEqual(readTablePieces([['48'], ['40,5']]).column, [
    { line: 1, text: '48' },
    { line: 2, text: '40,5' },
  ]);
});

test('a column headed Item, Product, Commodity or Description is the description; others are named', () => {
  for (const name of ['Item', 'Product', 'Commodity', 'Description', 'item description']) {
    const read = readPastedPieces(`${name}\tL\tW\tH\tWeight\tPO number\nBolts\t48\t40\t36\t500\tA-17`);
    assert.deepEqual(read.pieces, [{ L: '48', W: '40', H: '36', Weight: '500', Desc: 'Bolts' }], name);
    assert.deepEqual(read.ignoredColumns, ['PO number'], name);
  }
});

test('a cell is a number only in the forms its separator allows', () => {
  const cases = [
    // cell, rules, number text or null
    ['48,5', { decimalComma: false, thousandsComma: true }, null],
    ['48,5', { decimalComma: true, thousandsComma: false }, '48.5'],
    ['1,250', { decimalComma: true, thousandsComma: true }, '1250'],
    ['1,250', { decimalComma: true, thousandsComma: false }, '1.250'],
    ['1,25', { decimalComma: true, thousandsComma: true }, '1.25'],
    ['12,34,567', { decimalComma: true, thousandsComma: true }, null],
    ['48 in', { decimalComma: true, thousandsComma: true }, null],
    ['-3', { decimalComma: false, thousandsComma: false }, '-3'],
    ['', { decimalComma: true, thousandsComma: true }, null],
    // digits past any measure, as a runaway paste brings them
    ['4'.repeat(101), { decimalComma: true, thousandsComma: true }, null],
  ];
  for (const [cell, rules, expected] of cases) {
    assert.equal(cellNumber(cell, rules), expected, `${cell} ${JSON.stringify(rules)}`);
  }
});

test('cells keep their places; quotes hold separators and doubled quotes', () => {
  const cases = [
    ['48\t\t36\t500', '\t', ['48', '', '36', '500']],
    ['48,40,36,500,2,"Crate, wood"', ',', ['48', '40', '36', '500', '2', 'Crate, wood']],
    ['"say ""hi""";2', ';', ['say "hi"', '2']],
    ['48,', ',', ['48', '']],
    ['"open', ',', ['open']],
    // blanks are the cell's; its readers decide what they mean
    [' 48 ," Crate, wood\n",', ',', [' 48 ', ' Crate, wood\n', '']],
  ];
  for (const [line, separator, expected] of cases) assert.deepEqual(splitCells(line, separator), expected, line);
});

test('the separator: a tab anywhere, else what the first line holds more of outside quotes', () => {
  const cases = [
    ['48,5\t40;1', '\t'],
    ['\n\nName;Address\nAcme, Inc.,1 Main St', ';'],
    ['Bolts, steel;48;40', ';'],
    // commas inside quotes are the cell's: a semicolon file whatever they number
    ['"Acme, Inc.";12 Main St', ';'],
    ['"say ""a, b""";1', ';'],
    ['48,40,36;2', ','],
    ['48', null],
  ];
  for (const [text, separator] of cases) assert.equal(separatorOf(text), separator, JSON.stringify(text));
});

test('a header names its columns in any order, case and blanks aside, with unit words', () => {
  const cases = [
    // header, data line, the first piece, units named
    ['L\tW\tH\tWeight', '48\t40\t36\t500', { L: '48', W: '40', H: '36', Weight: '500' }, { dim: null, wt: null }],
    [
      'Weight kg\tHEIGHT (cm)\tWidth (cm)\tLength (cm)\tPcs',
      '226,8\t121,92\t101,6\t121,92\t2',
      { L: '121.92', W: '101.6', H: '121.92', Weight: '226.8', Qty: '2' },
      { dim: 'cm', wt: 'kg' },
    ],
    [
      'Len,Width,Ht,Gross Weight (lbs),Quantity,Commodity',
      '48,9,36,500,3,Bolts',
      { L: '48', W: '9', H: '36', Weight: '500', Qty: '3', Desc: 'Bolts' },
      { dim: null, wt: 'lbs' },
    ],
    [
      'length in cm;width;height;wt (lbs);Qty (pcs);Desc',
      '10;20;30;40;;Boxes',
      { L: '10', W: '20', H: '30', Weight: '40', Desc: 'Boxes' },
      { dim: 'cm', wt: 'lbs' },
    ],
    [
      'Description\tQty\tL\tW\tH\tWt',
      'Pallet\t1\t48\t40\t48\t500',
      { L: '48', W: '40', H: '48', Weight: '500', Qty: '1', Desc: 'Pallet' },
      { dim: null, wt: null },
    ],
  ];
  for (const [header, line, first, units] of cases) {
    const read = readPastedPieces(`${header}\n${line}`);
    assert.equal(read.refusal, null, header);
    assert.deepEqual(read.pieces, [first], header);
    assert.deepEqual(read.units, units, header);
  }
});

test('headers that cannot be used are refused with the reason', () => {
  const cases = [
    ['L (cm)\tW (in)\tH (cm)\tWeight', /length columns are in different units \(cm and in\)/],
    ['L\tW\tH\tWeight (cm)', /weight column is headed with a length unit \(cm\)/],
    ['L mm\tW mm\tH mm\tWeight', /lengths in mm cannot be entered; use in or cm/],
    ['L\tW\tL\tWeight', /two columns are headed length/],
    // "Wd?" names no column, so no column gives the width
    ['L\tWd?\tH\tWeight', /no column is headed width/],
  ];
  for (const [header, reason] of cases) {
    const read = readPastedPieces(`${header}\n1\t2\t3\t4`);
    assert.match(read.refusal, reason, header);
    assert.deepEqual(read.pieces, []);
  }
});

test('every line that gives no piece is reported with its number and reason', () => {
  const text = [
    'L\tW\tH\tWeight\tQty\tDesc', // line 1: header
    '48\t40\t36\t500', // 2
    '', // 3: blank, nothing to report
    '48\t40\t36\t500\t2', // 4
    '48\t40\t36', // 5: no weight
    '48\t40\t\t500', // 6: no height
    '48\t40\tabc\t500', // 7
    '48\t40\t36\t500\t1000', // 8
    '48\t40\t36\t500\t2.5', // 9
    `48\t40\t36\t500\t1\t${'x'.repeat(101)}`, // 10
    '',
  ].join('\n');
  const read = readPastedPieces(text);
  assert.equal(read.pieces.length, 2);
  assert.deepEqual(read.skipped, [
    { line: 5, reason: 'no weight' },
    { line: 6, reason: 'no height' },
    { line: 7, reason: 'height is not a number' },
    { line: 8, reason: 'quantity is not a whole number from 1 to 999' },
    { line: 9, reason: 'quantity is not a whole number from 1 to 999' },
    { line: 10, reason: 'the description is longer than 100 characters' },
  ]);
});

test('without a header: Qty, then a description; a text fifth column is the description', () => {
  assert.deepEqual(readPastedPieces('48,40,36,500,2,Crate').pieces, [
    { L: '48', W: '40', H: '36', Weight: '500', Qty: '2', Desc: 'Crate' },
  ]);
  const read = readPastedPieces('48\t40\t36\t500\tCrate\n24\t24\t24\t81\t');
  assert.deepEqual(read.pieces, [
    { L: '48', W: '40', H: '36', Weight: '500', Desc: 'Crate' },
    { L: '24', W: '24', H: '24', Weight: '81' },
  ]);
});

test('one value per line is a column for one field', () => {
  const read = readPastedPieces('48\n40,5\nx\n\n');
  assert.deepEqual(read.column, [
    { line: 1, text: '48' },
    { line: 2, text: '40,5' },
    { line: 3, text: 'x' },
  ]);
  assert.deepEqual(readColumnValues(read.column, 'H'), {
    values: ['48', '40.5'],
    skipped: [{ line: 3, reason: 'height is not a number' }],
  });
});

test("one text per line goes down a line field's column as it is, a text past the field's limit skipped", () => {
  const read = readPastedPieces(`Crated engine\n${'x'.repeat(21)}\n4 ctn\n`);
  assert.deepEqual(
    ['Desc', 'PackageType'].map((field) => readColumnValues(read.column, field)),
    [
      { values: ['Crated engine', 'x'.repeat(21), '4 ctn'], skipped: [] },
      {
        values: ['Crated engine', '4 ctn'],
        skipped: [{ line: 2, reason: 'the package type is longer than 20 characters' }],
      },
    ],
  );
});

test('only text of more than one value is taken from the field', () => {
  const cases = [
    ['48', false],
    ['48\n', false],
    ['48\r\n', false],
    ['48\t40', true],
    ['48\n40', true],
    ['48\n40\n', true],
  ];
  for (const [text, several] of cases) assert.equal(holdsSeveralCells(text), several, JSON.stringify(text));
});

test('a number field keeps its own paste only for one value short enough to be a number', () => {
  const cases = [
    ['48', true],
    ['48\n', true],
    ['-1.5e3', true],
    ['48\t40', false],
    // a huge line is read (and refused with a notice), not left to the field
    ['4'.repeat(101), false],
    ['4'.repeat(5_000_000), false],
  ];
  for (const [text, own] of cases) assert.equal(isFieldPaste(text), own, text.slice(0, 20));
});

test('the notice says what was taken and skipped', () => {
  const skipped = [
    { line: 5, reason: 'no weight' },
    { line: 9, reason: 'height is not a number' },
  ];
  const cases = [
    [
      { verb: 'Pasted', taken: 24, skipped },
      'Pasted 24 rows. Skipped 2 lines (line 5: no weight; line 9: height is not a number).',
    ],
    [{ verb: 'Pasted', taken: 1, skipped: [] }, 'Pasted 1 row.'],
    [{ verb: 'Imported', taken: 10000, skipped: [] }, 'Imported 10,000 rows.'],
    [
      { verb: 'Pasted', taken: 0, skipped: skipped.slice(0, 1) },
      'Nothing was pasted: no line holds a piece. Skipped 1 line (line 5: no weight).',
    ],
    [
      { verb: 'Pasted', taken: 3, skipped: [], switchedTo: ['cm', 'kg'] },
      'Switched to centimetres and kilograms, as the columns are headed. Pasted 3 rows.',
    ],
    [
      { verb: 'Pasted', taken: 3, skipped: [], ignoredColumns: ['Notes'] },
      'Pasted 3 rows. Left out the column "Notes": no field takes it.',
    ],
    [
      { verb: 'Imported', taken: 2, skipped: [], ignoredColumns: ['PO', 'Ref', 'Notes'] },
      'Imported 2 rows. Left out the columns "PO", "Ref" and "Notes": no field takes them.',
    ],
    [
      { verb: 'Imported', taken: 0, skipped: [], refusal: 'two columns are headed length' },
      'Nothing was imported: two columns are headed length.',
    ],
    [
      {
        verb: 'Pasted',
        taken: 1,
        skipped: [1, 2, 3, 4, 5].map((line) => ({ line, reason: 'no weight' })),
      },
      'Pasted 1 row. Skipped 5 lines (line 1: no weight; line 2: no weight; line 3: no weight; and 2 more lines).',
    ],
  ];
  for (const [read, text] of cases) assert.equal(piecesNotice(read), text);
});
