import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { htmlTableRows } from '../../page/src/core/text/html-table.js';

test('a LibreOffice Calc copy gives its rows with the cells as shown', () => {
  const html = readFileSync(new URL('fixtures/calc-7.4-copy.html', import.meta.url), 'utf8');
  assert.deepEqual(htmlTableRows(html), [
    ['Item', 'Length (in)', 'Width (in)', 'Height (in)', 'Weight (lbs)', 'Qty', 'Notes'],
    ['Crated engine', '48', '40', '36', '1,250.00', '2', 'fragile'],
    ['Drum', '24', '24', '30', '81.50', '1', ''],
    ['Pallet of tiles', '48', '40', '48', '2,400.00', '3', 'keep dry'],
  ]);
});

test('spans, markup inside cells, entities and what is no table text', () => {
  const cases = [
    // html, rows
    [
      '<table><tr><th colspan="2">Box</th><th>H</th></tr><tr><td>1</td><td>2</td><td>3</td></tr></table>',
      [
        ['Box', '', 'H'],
        ['1', '2', '3'],
      ],
    ],
    // a cell spanning rows keeps the cells beside it in their columns
    [
      '<table><tr><td rowspan=3>Crate</td><td>1</td><td rowspan=2>x</td></tr><tr><td>2</td></tr><tr><td>3</td><td>y</td></tr></table>',
      [
        ['Crate', '1', 'x'],
        ['', '2', ''],
        ['', '3', 'y'],
      ],
    ],
    // upper-case tags, unquoted attributes, no closing tags (Gnumeric, old exports)
    [
      '<TABLE BORDER=1><TR><TD ALIGN=RIGHT>48<TD>40\n<TR><TD>a<TD>b</TABLE>',
      [
        ['48', '40'],
        ['a', 'b'],
      ],
    ],
    // markup and blanks inside a cell as a page shows them
    [
      '<table><tr><td> <b>Crated</b>\n  <font color="red">engine</font> </td><td>a<br>b</td></tr></table>',
      [['Crated engine', 'a b']],
    ],
    [
      '<table><tr><td>A &amp; B &lt;1&gt; &#x41;&#66; &bogus;</td><td>1&nbsp;250</td></tr></table>',
      [['A & B <1> AB &bogus;', '1\u00a0250']],
    ],
    // styles, comments and a ">" in an attribute are no text
    [
      '<!-- <table><tr><td>no</td></tr></table> --><table title="a>b"><tr><td><style>p::after{content:"</p><td>no"}</style>yes</td></tr></table>',
      [['yes']],
    ],
    // only the first table, without the tables inside its cells
    [
      '<table><tr><td>a<table><tr><td>in</td></tr></table></td><td>b</td></tr></table><table><tr><td>second</td></tr></table>',
      [['a', 'b']],
    ],
    ['<p>48 40 36 500</p>', []],
    ['', []],
  ];
  for (const [html, rows] of cases) assert.deepEqual(htmlTableRows(html), rows, html);
});
