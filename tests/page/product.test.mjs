import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  keptProduct,
  pieceWithProduct,
  productFault,
  productFromPiece,
  productKey,
} from '../../page/src/core/products/product.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const CM_KG = { dim: 'cm', wt: 'kg' };
const LINE = {
  L: '120',
  W: '80',
  H: '100',
  Weight: '250',
  Qty: 3,
  Packages: '12',
  Desc: ' Steel bolts ',
  Nmfc: '123',
  Hazmat: true,
  UnNumber: 'UN1263',
  ShippingName: 'Paint',
  HazardClass: '3',
  PackingGroup: 'II',
};
// What a product puts on a line besides its measures: the package count
// goes with the line's quantity, so it is not kept.
const HAZARD = { UnNumber: 'UN1263', ShippingName: 'Paint', HazardClass: '3', PackingGroup: 'II' };

test('a described line makes a product in its units; an undescribed one none', () => {
  assert.deepEqual(productFromPiece(LINE, CM_KG), {
    name: 'Steel bolts',
    units: CM_KG,
    L: '120',
    W: '80',
    H: '100',
    Weight: '250',
    Type: 'Pallet',
    Nmfc: '123',
    Hazmat: true,
    Stack: true,
    PackageType: '',
    UnNumber: 'UN1263',
    ShippingName: 'Paint',
    HazardClass: '3',
    PackingGroup: 'II',
  });
  assert.equal(productFromPiece({ L: '1', W: '1', H: '1', Weight: '1', Desc: '  ' }, IN_LBS), null);
});

test('a product fills a line in the editor units, the quantity kept', () => {
  const product = productFromPiece(LINE, CM_KG);
  const cases = [
    ['same units: as kept', CM_KG, { L: '120', W: '80', H: '100', Weight: '250' }],
    [
      'metric product into inches and pounds: converted as a unit switch',
      IN_LBS,
      { L: 47.24, W: 31.5, H: 39.37, Weight: 551.15 },
    ],
    ['metric lengths, pounds', { dim: 'in', wt: 'kg' }, { L: 47.24, W: 31.5, H: 39.37, Weight: '250' }],
  ];
  for (const [name, units, measures] of cases) {
    const filled = pieceWithProduct({ L: '9', W: '9', H: '9', Weight: '9', Qty: 7, Type: 'Drum' }, product, units);
    assert.deepEqual(filled, { ...measures, Qty: 7, Desc: 'Steel bolts', Nmfc: '123', Hazmat: true, ...HAZARD }, name);
  }
  const withoutQty = pieceWithProduct({ L: '', W: '', H: '', Weight: '' }, product, CM_KG);
  assert.equal('Qty' in withoutQty, false, 'a line without a quantity gets none');
});

test('one product per name, whatever the case and blanks; searched by name and NMFC item', () => {
  assert.equal(productKey({ name: 'Steel  Bolts' }), productKey({ name: 'steel bolts' }));
  const kept = keptProduct(productFromPiece(LINE, CM_KG), 'now');
  assert.equal(kept.folded, 'steel bolts 123');
});

test('a product with a text too long for its line field is refused', () => {
  const product = productFromPiece(LINE, CM_KG);
  assert.equal(productFault(product), null);
  assert.match(productFault({ ...product, name: 'x'.repeat(101) }), /name is longer than 100/);
  assert.match(productFault({ ...product, Nmfc: '1'.repeat(21) }), /NMFC item is longer than 20/);
  // A text as long as its field takes is kept.
  assert.equal(productFault({ ...product, name: 'x'.repeat(100), Nmfc: '1'.repeat(20) }), null);
});
