import { test } from 'node:test';
import assert from 'node:assert/strict';
import { productsCsv, readProductsCsv } from '../../page/src/core/products/products-csv.js';
import { keptProduct, productFromPiece } from '../../page/src/core/products/product.js';
import { readPastedPieces } from '../../page/src/core/shipment/pasted-pieces.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const product = (piece, units) => keptProduct(productFromPiece(piece, units), '');
const BOLTS = product(
  {
    L: '48',
    W: '40',
    H: '36.5',
    Weight: '1250',
    Desc: 'Bolts, steel',
    Nmfc: '123',
    Hazmat: true,
    PackageType: 'carton',
    UnNumber: 'UN3077',
    ShippingName: 'Environmentally hazardous substance, solid, n.o.s.',
    HazardClass: '9',
    PackingGroup: 'III',
  },
  IN_LBS,
);
const DRUM = product({ L: '60', W: '60', H: '90', Weight: '200', Desc: 'Solvent', Type: 'Drum', Stack: false }, CM_KG);

test('products written and read back in the same units are as kept', () => {
  const text = productsCsv([BOLTS], IN_LBS);
  assert.match(
    text,
    /^\uFEFF"Description","Length \(in\)","Width \(in\)","Height \(in\)","Weight \(lbs\)","Handling unit","NMFC","Hazmat","Stackable","Package type","UN number","Proper shipping name","Hazard class","Packing group"\n/,
  );
  const read = readProductsCsv(text, CM_KG);
  assert.deepEqual(read.skipped, []);
  assert.deepEqual(read.products, [BOLTS]);
});

test('a product kept in the other units is written converted, and read in the units of the header', () => {
  const [read] = readProductsCsv(productsCsv([DRUM], IN_LBS), CM_KG).products;
  assert.deepEqual(
    { units: read.units, L: read.L, Weight: read.Weight, Type: read.Type, Stack: read.Stack },
    { units: IN_LBS, L: '23.62', Weight: '440.92', Type: 'Drum', Stack: false },
  );
});

test('the file pastes into the editor too: the piece import reads its header words', () => {
  const pasted = readPastedPieces(productsCsv([BOLTS], IN_LBS).slice(1));
  assert.equal(pasted.refusal, null);
  assert.deepEqual(pasted.units, IN_LBS);
  assert.deepEqual(pasted.pieces, [{ L: '48', W: '40', H: '36.5', Weight: '1250', Desc: 'Bolts, steel' }]);
});

test("a spreadsheet's product list: any order, header words and units, faulty lines skipped", () => {
  const text = [
    'NMFC item\tProduct\tWt (kg)\tL cm\tW cm\tH cm\tHazardous\tType',
    '156600\tWidgets\t1.250,5\t120\t80\t100\tx\tcrate',
    '1\tBad weight\tlots\t1\t1\t1\t\t',
    '1\tBarrel thing\t1\t1\t1\t1\t\tBarrel',
    '2\t\t1\t1\t1\t1\t\t',
  ].join('\n');
  const read = readProductsCsv(text, IN_LBS);
  assert.deepEqual(
    read.products.map(({ name, units, L, Weight, Nmfc, Hazmat, Type }) => ({
      name,
      units,
      L,
      Weight,
      Nmfc,
      Hazmat,
      Type,
    })),
    [{ name: 'Widgets', units: CM_KG, L: '120', Weight: '1250.5', Nmfc: '156600', Hazmat: true, Type: 'Crate' }],
  );
  assert.deepEqual(
    read.skipped.map(({ line, reason }) => [line, reason.split(' is')[0]]),
    [
      [3, 'weight'],
      [4, 'the handling unit "Barrel"'],
      [5, 'no description'],
    ],
  );
});

test('blanks around cells are no part of them, as in a typed list', () => {
  const read = readProductsCsv('Description, L , W , H , Weight\n Widgets , 48 ," 40 ", 36 , 500 \n', IN_LBS);
  assert.deepEqual(
    read.products.map(({ name, L, W, Weight }) => ({ name, L, W, Weight })),
    [{ name: 'Widgets', L: '48', W: '40', Weight: '500' }],
  );
});

test('a weight grouped by thousands is one number whatever the separator; a decimal comma where it is no separator', () => {
  const cases = [
    ['semicolons', 'Description;L (in);W (in);H (in);Weight (lbs)\nBolts;48,5;40;36;1,250\n'],
    ['tabs', 'Description\tL (in)\tW (in)\tH (in)\tWeight (lbs)\nBolts\t48,5\t40\t36\t1,250\n'],
    ['commas', 'Description,L (in),W (in),H (in),Weight (lbs)\nBolts,48.5,40,36,"1,250"\n'],
  ];
  for (const [name, text] of cases) {
    const { products, skipped } = readProductsCsv(text, CM_KG);
    assert.deepEqual(skipped, [], name);
    assert.deepEqual(
      products.map(({ L, Weight }) => ({ L, Weight })),
      [{ L: '48.5', Weight: '1250' }],
      name,
    );
  }
});

test('a file that cannot be read as products says why', () => {
  const cases = [
    ['', 'the file is empty'],
    ['Length,Width\n1,2', 'the first line names no Description column'],
    [
      'Description,Length (cm),Width (in)\nA,1,2',
      'the length columns are in different units (cm and in); put them in one unit',
    ],
  ];
  for (const [text, refusal] of cases) assert.equal(readProductsCsv(text, IN_LBS).refusal, refusal, text);
});
