import { test } from 'node:test';
import assert from 'node:assert/strict';
import { nmfcData, partialMatchesText, searchCommodities, withCommodity } from '../../page/src/core/shipment/nmfc.js';
import { densityRanges } from '../../page/src/core/classes/freight.js';

const codes = (query) => searchCommodities(query).rows.map((row) => row.code);

test('catalogue: 56 rows ascending by code, each class has a reference row', () => {
  assert.equal(nmfcData.length, 56);
  const numeric = nmfcData.map((row) => Number(row.code));
  assert.deepEqual(
    numeric,
    [...numeric].sort((a, b) => a - b),
  );
  assert.deepEqual(nmfcData[0], { code: '16030', desc: 'Automobiles, NOI', cls: 85 });
  assert.deepEqual(nmfcData[46], { code: '160400', desc: 'Tires, Pneumatic, NOI', cls: 77.5 });
  assert.deepEqual(nmfcData[55], { code: '183600', desc: 'Wood Articles, NOI', cls: 100 });
  const classes = new Set(densityRanges.map((range) => range.class));
  for (const row of nmfcData) assert.ok(classes.has(row.cls), row.code);
  const perClass = {};
  for (const row of nmfcData) perClass[row.cls] = (perClass[row.cls] ?? 0) + 1;
  assert.deepEqual(perClass, {
    85: 15,
    70: 12,
    100: 7,
    125: 5,
    150: 4,
    55: 3,
    65: 2,
    50: 1,
    60: 1,
    77.5: 1,
    92.5: 1,
    110: 1,
    175: 1,
    200: 1,
    250: 1,
  });
});

test('noi in any case: the first 20 of the 47 matching rows', () => {
  assert.equal(nmfcData.filter((row) => row.desc.toLowerCase().includes('noi')).length, 47);
  for (const query of ['noi', 'NOI', 'nOi']) {
    const { rows, message } = searchCommodities(query);
    assert.equal(message, null);
    assert.equal(rows.length, 20);
    assert.deepEqual(rows[0], { code: '16030', desc: 'Automobiles, NOI', cls: 85 });
    assert.deepEqual(rows[19], { code: '88685', desc: 'HVAC Equipment, NOI', cls: 85 });
  }
});

test('search cases', () => {
  const cases = [
    ['  tires ', ['160400']],
    ['100', ['68100', '100440', '107100', '125100', '157100']],
    ['1613', ['161320']],
    // Plain substrings anywhere, inner blanks as typed, no word splitting.
    ['ires, pn', ['160400']],
    ['tools  hand', []],
    ['hand tools', []],
    // The class is not searched: 77.5 is only Tires' class.
    ['77.5', []],
    [
      ' / ',
      [
        '38420',
        '40560',
        '46030',
        '49700',
        '64500',
        '72800',
        '84470',
        '93900',
        '97460',
        '100440',
        '108400',
        '122400',
        '137900',
        '157100',
        '162630',
        '168540',
        '178260',
      ],
    ],
  ];
  for (const [query, expected] of cases) assert.deepEqual(codes(query), expected, JSON.stringify(query));
});

test('blank queries and queries without matches give their one line', () => {
  for (const query of ['', '   ', '\t \n']) {
    assert.deepEqual(searchCommodities(query), { rows: [], total: 0, message: 'Type to search commodities' });
  }
  assert.deepEqual(searchCommodities('xyz'), { rows: [], total: 0, message: 'No matching commodities found' });
});

test('how many rows matched in all, and the line for a list cut short', () => {
  const cases = [
    // query, rows listed, matches in all, line under the list
    ['noi', 20, 47, 'Showing 20 of 47 — type more to narrow'],
    ['/', 17, 17, ''],
    ['xyz', 0, 0, ''],
    ['   ', 0, 0, ''],
  ];
  for (const [query, listed, total, line] of cases) {
    const result = searchCommodities(query);
    assert.equal(result.rows.length, listed, query);
    assert.equal(result.total, total, query);
    assert.equal(partialMatchesText(result.rows.length, result.total), line, query);
  }
  assert.equal(partialMatchesText(20, 21), 'Showing 20 of 21 — type more to narrow');
});

test('a commodity used on a piece: its NMFC item always, its description only where none was typed', async (t) => {
  const bolts = { code: '86800', desc: 'Hardware, NOI' };
  const measures = { L: '48', W: '40', H: '48', Weight: '500' };
  const cases = [
    ['an undescribed piece takes both', measures, { ...measures, Nmfc: '86800', Desc: 'Hardware, NOI' }, false],
    [
      'a blank description counts as none',
      { ...measures, Desc: '  ' },
      { ...measures, Nmfc: '86800', Desc: 'Hardware, NOI' },
      false,
    ],
    [
      'a typed description is kept',
      { ...measures, Desc: 'Steel bolts' },
      { ...measures, Desc: 'Steel bolts', Nmfc: '86800' },
      true,
    ],
    [
      'an earlier item is replaced',
      { ...measures, Nmfc: '109740', Desc: 'Bolts' },
      { ...measures, Nmfc: '86800', Desc: 'Bolts' },
      true,
    ],
  ];
  for (const [name, piece, changed, kept] of cases) {
    await t.test(name, () => {
      const before = structuredClone(piece);
      assert.deepEqual(withCommodity(piece, bolts), { piece: changed, kept });
      assert.deepEqual(piece, before, 'the piece itself is not changed');
    });
  }
});
