import { test } from 'node:test';
import assert from 'node:assert/strict';
import { partiesCsv, readPartiesCsv } from '../../page/src/core/parties/parties-csv.js';
import { readProductsCsv } from '../../page/src/core/products/products-csv.js';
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
      'columns no header word names are address lines too',
      'Name,Building,Dock,Phone\nAcme,Unit 4,Door 12,555\n',
      [{ name: 'Acme', address: ['Unit 4', 'Door 12'], contact: '', phone: '555' }],
    ],
    [
      'no header',
      'Acme,12 Main St,"Chicago, IL"\r\nBeta,,Austin\n',
      [
        { name: 'Acme', address: ['12 Main St', 'Chicago, IL'], contact: '', phone: '' },
        { name: 'Beta', address: ['Austin'], contact: '', phone: '' },
      ],
    ],
    [
      'no header, semicolons, a comma quoted in a name',
      '"Acme, Inc.";12 Main St\n',
      [{ name: 'Acme, Inc.', address: ['12 Main St'], contact: '', phone: '' }],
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

test('separate city, state and ZIP columns make one address line, where the first of them stands', () => {
  const cases = [
    [
      'as other programs export them',
      'Company,Street,City,State,ZIP,Phone\nAcme,12 Main St,Dallas,TX,75201,555\n',
      [{ name: 'Acme', address: ['12 Main St', 'Dallas TX 75201'], contact: '', phone: '555' }],
    ],
    [
      'in another order, with a country after and a state left empty',
      'Name;Address 1;Zip Code;City;State/Province;Country\nBeta;1 Elm;H2X 1Y4;Montreal;;Canada\n',
      [{ name: 'Beta', address: ['1 Elm', 'Montreal H2X 1Y4', 'Canada'], contact: '', phone: '' }],
    ],
    [
      'none of them filled in',
      'Name,Street,City,State,ZIP\nGamma,9 Oak Ave,,,\n',
      [{ name: 'Gamma', address: ['9 Oak Ave'], contact: '', phone: '' }],
    ],
  ];
  for (const [name, text, parties] of cases) assert.deepEqual(texts(readPartiesCsv(text)), parties, name);
});

test('a file of the other kind is refused, naming what it is', () => {
  const products = 'Description,Length (in),Width (in),Height (in),Weight (lbs)\nSteel bolts,48,40,36,500\n';
  const addresses = 'Name,Address 1,Address 2,Contact,Phone\nAcme,12 Main St,Dallas TX 75201,Jo,555\n';
  assert.deepEqual(readPartiesCsv(products), {
    parties: [],
    skipped: [],
    refusal:
      'the file is a list of products (its first line names "Description", "Length (in)"…): import it under Products',
  });
  assert.equal(
    readProductsCsv(addresses, { dim: 'in', wt: 'lbs' }).refusal,
    'the file is a list of addresses (its first line names "Name", "Address 1"…): import it under Addresses',
  );
  assert.equal(readPartiesCsv(addresses).refusal, null, 'each reads its own kind');
});
