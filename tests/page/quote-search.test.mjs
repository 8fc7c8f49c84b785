import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  markedRanges,
  matchedField,
  matchesQuery,
  queryMarks,
  readQuery,
  searchKey,
} from '../../page/src/core/book/quote-search.js';

// Local times, as the list shows them: 3 March 2026 at 14:05 and 13 March.
const march3 = new Date(2026, 2, 3, 14, 5).toISOString();
const march13 = new Date(2026, 2, 13, 9, 0).toISOString();
const april3 = new Date(2026, 3, 3, 9, 0).toISOString();

const detailed = {
  pieces: [
    { L: '48', W: '40', H: '48', Weight: '500', Desc: 'Machine parts, steel', Nmfc: '114080' },
    { L: '40', W: '40', H: '30', Weight: '120', Desc: 'Crated lamps' },
  ],
  L: '48',
  W: '40',
  H: '48',
  Weight: '500',
  Density: '9.38',
  Class: 85,
  timestamp: march3,
  details: {
    reference: 'Q-000123',
    shipper: 'Nordwind Logistik\nHafenstraße 4, Bremen',
    consignee: 'Société Générale Transports\n12 rue de la Paix, Lyon',
    origin: 'Zürich',
    destination: '90210',
  },
};
// An entry of today: no details, no line fields, the shorter shape.
const plain = { L: '48', W: '40', H: '48', Weight: '500', Density: '13.50', Class: 77.5, timestamp: march13 };

const matches = (entry, typed) => matchesQuery(searchKey(entry), readQuery(typed));

test('the search reads every detail and line field, blind to case and accents', async (t) => {
  const cases = [
    ['reference', 'Q-000123', true],
    ['part of the reference', '000123', true],
    ['shipper, another case', 'NORDWIND', true],
    ['shipper address, typed without its ß', 'hafenstrasse', false],
    ['shipper address with its ß', 'hafenstraße', true],
    ['consignee without accents', 'societe generale', true],
    ['consignee with accents in the query', 'SOCIÉTÉ', true],
    ['consignee address line', 'lyon', true],
    ['origin without its umlaut', 'zurich', true],
    ['destination', '90210', true],
    ['a line description', 'lamps', true],
    ['an NMFC item', '114080', true],
    ['two words in different fields', 'steel lyon', true],
    ['one word that is nowhere', 'steel paris', false],
    ['each word in a field of its own', 'bremen société', true],
    ['nothing typed matches all', '   ', true],
    ['something absent', 'chicago', false],
  ];
  for (const [name, typed, expected] of cases) {
    await t.test(name, () => assert.equal(matches(detailed, typed), expected));
  }
});

test('class and date forms', async (t) => {
  const cases = [
    ['"class 85"', 'class 85', detailed, true],
    ['"Class 85" in capitals', 'CLASS 85', detailed, true],
    ['"class 8" is no class 85', 'class 8', detailed, false],
    ['"85" alone is the class', '85', detailed, true],
    ['a class with a decimal', 'class 77.5', plain, true],
    ['"77.5" alone', '77.5', plain, true],
    ['"class 85" on an entry of class 77.5', 'class 85', plain, false],
    ['a lone "class" still being typed narrows nothing', 'class', plain, true],
    ['year and month', '2026-03', detailed, true],
    ['another month', '2026-04', detailed, false],
    ['the whole day', '2026-03-03', detailed, true],
    ['the day being typed', '2026-03-0', detailed, true],
    ['the year alone', '2026', plain, true],
    ['"Mar 3"', 'Mar 3', detailed, true],
    ['"Mar 3" is not 13 March', 'Mar 3', plain, false],
    ['"Mar 3" is not 3 April', 'Mar 3', { ...plain, timestamp: april3 }, false],
    ['"march 13" spelt out', 'march 13', plain, true],
    ['"mar" alone: the month', 'mar', plain, true],
    ['"apr" alone: another month', 'apr', plain, false],
    ['"Mar 3" with the class', 'class 85 mar 3', detailed, true],
    ['an entry of today by its class', 'class 77.5 2026-03', plain, true],
  ];
  for (const [name, typed, entry, expected] of cases) {
    await t.test(name, () => assert.equal(matches(entry, typed), expected));
  }
  await t.test('an imported time that is no date has no date, and does not break the search', () => {
    const odd = { ...plain, timestamp: 'yesterday' };
    assert.equal(matches(odd, '2026'), false);
    assert.equal(matches(odd, 'class 77.5'), true);
  });
});

test('marks: what of a matching entry is marked', async (t) => {
  const cases = [
    ['a word marks itself', 'lyon', { cls: false, date: false, words: ['lyon'] }],
    ['a number that is also the class marks both', '85', { cls: true, date: false, words: [] }],
    ['"class 85" marks the class only', 'class 85', { cls: true, date: false, words: [] }],
    ['a month marks the date', '2026-03', { cls: false, date: true, words: [] }],
    ['"Mar 3" marks the date', 'mar 3', { cls: false, date: true, words: [] }],
    ['a reference part found in the text', '0001', { cls: false, date: false, words: ['0001'] }],
  ];
  for (const [name, typed, expected] of cases) {
    await t.test(name, () => assert.deepEqual(queryMarks(searchKey(detailed), readQuery(typed)), expected));
  }
});

test('the field a quote was found by, when its title does not show the match', async (t) => {
  const title = 'Q-000123 · Société Générale Transports';
  const withLong = {
    ...detailed,
    details: {
      ...detailed.details,
      destination: 'Distribution centre, 4400 West Industrial Parkway, Phoenix AZ 85004',
    },
  };
  const cases = [
    ['an NMFC item', detailed, '114', { label: 'NMFC ', text: '114080' }],
    ['a line description, named by its line', detailed, 'lamps', { label: 'Line 2: ', text: 'Crated lamps' }],
    [
      'the address line that holds the word',
      detailed,
      'lyon',
      { label: 'Consignee: ', text: '12 rue de la Paix, Lyon' },
    ],
    [
      'the shipper, found without its accents',
      detailed,
      'hafenstraße',
      { label: 'Shipper: ', text: 'Hafenstraße 4, Bremen' },
    ],
    [
      'a long field cut around the match',
      withLong,
      '85004',
      { label: 'Destination: ', text: '…Industrial Parkway, Phoenix AZ 85004' },
    ],
    ['the title shows the match already', detailed, 'societe', null],
    ['the class alone', detailed, '85', null],
  ];
  for (const [name, entry, typed, expected] of cases) {
    await t.test(name, () => {
      const { words } = queryMarks(searchKey(entry), readQuery(typed));
      assert.deepEqual(matchedField(entry, title, words), expected);
    });
  }
});

test('marked ranges stand on the shown text, accents and all', async (t) => {
  const cases = [
    ['a plain word', 'Acme Freight', ['freight'], [[5, 12]]],
    ['accented text found by plain letters', 'Société Générale', ['generale'], [[8, 16]]],
    [
      'every place, in order',
      'abcabc',
      ['bc'],
      [
        [1, 3],
        [4, 6],
      ],
    ],
    ['overlapping words joined', 'Zürich Hbf', ['zur', 'rich'], [[0, 6]]],
    ['a decomposed accent keeps its mark inside the range', 'Cafe\u0301 Lyon', ['cafe'], [[0, 5]]],
    ['nothing to mark', 'Acme', [], []],
  ];
  for (const [name, text, words, expected] of cases) {
    await t.test(name, () => assert.deepEqual(markedRanges(text, words), expected));
  }
});
