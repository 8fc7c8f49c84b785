import { test } from 'node:test';
import assert from 'node:assert/strict';
import { suggestionsFor } from '../../page/src/core/text/suggestions.js';
import { keptParty, partyFromText } from '../../page/src/core/parties/party.js';

const party = (text, usedAt) => keptParty(partyFromText(text), usedAt);
const BOOK = [
  party('Northwind Traders\n5 Oak Ave\nDenver, CO', '2026-01-01'),
  party('Acme Corp\n12 Main St\nChicago, IL', '2026-03-01'),
  party('Zenith Acme Supply\n9 Elm St\nAustin, TX', '2026-05-01'),
  party('Société Générale\nRue Émile 4\nParis', '2026-02-01'),
  party('Paramount\n1 Bigacme Rd\nTulsa, OK', '2026-06-01'),
];
const names = (found) => found.map((item) => item.name);

test('suggestions: every word must match; names that start with the text first, then word starts, then newest', () => {
  const cases = [
    ['blank text offers nothing', '  ', []],
    [
      'name start beats a later word; a word start beats the middle of one',
      'acme',
      ['Acme Corp', 'Zenith Acme Supply', 'Paramount'],
    ],
    ['case and accents do not matter', 'SOCIETE', ['Société Générale']],
    ['several words must all be found', 'acme chicago', ['Acme Corp']],
    ['address words find the party', 'elm st', ['Zenith Acme Supply']],
    ['no match', 'boston', []],
  ];
  for (const [name, typed, expected] of cases) assert.deepEqual(names(suggestionsFor(BOOK, typed)), expected, name);
});

test('suggestions: at most the limit, in the same order as every match', () => {
  assert.deepEqual(names(suggestionsFor(BOOK, 'a', 2)), ['Acme Corp', 'Zenith Acme Supply']);
  assert.deepEqual(names(suggestionsFor(BOOK, 'a', Infinity)), [
    'Acme Corp',
    'Zenith Acme Supply',
    'Northwind Traders',
    'Paramount',
    'Société Générale',
  ]);
});
