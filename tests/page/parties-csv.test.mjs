import { test } from 'node:test';
import assert from 'node:assert/strict';
import { partiesCsv, readPartiesCsv } from '../../page/src/core/parties/parties-csv.js';
import { keptParty, partyFromText } from '../../page/src/core/parties/party.js';

const party = (text) => keptParty(partyFromText(text), '');
const texts = (read) => read.parties.map(({ name, address, contact, phone }) => ({ name, address, contact, phone }));

test('the address book written and read back: every party as it was, a formula-like name kept as text', () => {
  const book = [
    party('Acme Corp\n12 Main St\nChicago, IL 60601\nContact: Jo "JJ" Lee\nPhone: 555-0100'),
    party('Northwind'),
    party('=Sneaky Co\n1 Formula Rd'),
  ];
  const text = partiesCsv(book);
  assert.match(text, /^\uFEFF"Name","Address 1","Address 2","Contact","Phone"\n/);
  assert.match(text, /"'=Sneaky Co"/, 'a formula is guarded for spreadsheets');
  const read = readPartiesCsv(text);
  assert.deepEqual(read.skipped, []);
  assert.deepEqual(read.parties, book);
});

test("another program's file: read by its header, or name then address without one", () => {
  const cases = [
    [
      'header with other columns as address lines',
      'Company;Street;City;Tel;Attn\nAcme;12 Main St;Chicago;555;Jo\n',
      [{ name: 'Acme', address: ['12 Main St', 'Chicago'], contact: 'Jo', phone: '555' }],
    ],
    [
      'no header',
      'Acme,12 Main St,"Chicago, IL"\r\nBeta,,Austin\n',
      [
        { name: 'Acme', address: ['12 Main St', 'Chicago, IL'], contact: '', phone: '' },
        { name: 'Beta', address: ['Austin'], contact: '', phone: '' },
      ],
    ],
  ];
  for (const [name, text, parties] of cases) assert.deepEqual(texts(readPartiesCsv(text)), parties, name);
});

test('rows without a name or too long for a party field are skipped with their line', () => {
  const read = readPartiesCsv(`Name,Address\n,12 Main St\nAcme,${'x'.repeat(300)}\nBeta,1 Elm\n`);
  assert.deepEqual(read.skipped, [
    { line: 2, reason: 'no name' },
    { line: 3, reason: 'it is longer than 300 characters' },
  ]);
  assert.deepEqual(
    texts(read).map(({ name }) => name),
    ['Beta'],
  );
});
