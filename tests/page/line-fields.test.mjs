import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  lineFields,
  lineTextFault,
  packagesFault,
  putLineField,
  setLineFields,
} from '../../page/src/core/shipment/line-fields.js';
import { entryPieces } from '../../page/src/core/book/history-entry.js';
import { copyListedPiece } from '../../page/src/core/shipment/shipment.js';

const PIECE = { L: '48', W: '40', H: '48', Weight: '500' };
const BILL_DEFAULTS = {
  Packages: '',
  PackageType: '',
  UnNumber: '',
  ShippingName: '',
  HazardClass: '',
  PackingGroup: '',
};
const DEFAULTS = { Desc: '', Type: 'Pallet', Nmfc: '', Hazmat: false, Stack: true, ...BILL_DEFAULTS };

test('a piece reads its line fields; what it lacks or holds wrongly reads as the default', () => {
  const cases = [
    ['a piece of today', PIECE, DEFAULTS],
    [
      'every field set',
      { ...PIECE, Desc: 'Bolts', Type: 'Drum', Nmfc: '156600', Hazmat: true, Stack: false },
      { Desc: 'Bolts', Type: 'Drum', Nmfc: '156600', Hazmat: true, Stack: false, ...BILL_DEFAULTS },
    ],
    ['wrong kinds', { ...PIECE, Desc: 3, Type: 'Barrel', Hazmat: 'yes', Stack: 0 }, DEFAULTS],
  ];
  for (const [name, piece, fields] of cases) assert.deepEqual(lineFields(piece), fields, name);
});

test('copies and entries keep only the line fields that are set, so a piece of today stays as it was', () => {
  const cases = [
    ['a piece of today', PIECE, PIECE],
    ['defaults held explicitly', { ...PIECE, ...DEFAULTS }, PIECE],
    [
      'set fields after the quantity',
      { Stack: false, Hazmat: true, ...PIECE, Qty: '2', Type: 'Crate', Desc: 'Glass' },
      { ...PIECE, Qty: '2', Desc: 'Glass', Type: 'Crate', Hazmat: true, Stack: false },
    ],
  ];
  for (const [name, piece, copy] of cases) {
    assert.equal(JSON.stringify(copyListedPiece(piece)), JSON.stringify(copy), name);
    assert.equal(JSON.stringify(entryPieces({ pieces: [piece] })[0]), JSON.stringify(copy), name);
  }
  assert.deepEqual(setLineFields({ Stack: 'no' }), {}, 'a wrong kind is not set');
});

test('putting a line field: a default value removes it', () => {
  const piece = { ...PIECE };
  putLineField(piece, 'Stack', false);
  putLineField(piece, 'Type', 'Roll');
  assert.deepEqual(piece, { ...PIECE, Stack: false, Type: 'Roll' });
  putLineField(piece, 'Stack', true);
  putLineField(piece, 'Type', 'Pallet');
  putLineField(piece, 'Desc', '');
  assert.deepEqual(piece, PIECE);
});

test('a description past 100 characters or an NMFC item past 20 is refused', () => {
  const cases = [
    ['Desc', 100, null],
    ['Desc', 101, 'Piece 3 description can hold at most 100 characters; 101 were given. Shorten it.'],
    ['Nmfc', 20, null],
    ['Nmfc', 21, 'Piece 3 NMFC item can hold at most 20 characters; 21 were given. Shorten it.'],
  ];
  for (const [field, length, fault] of cases) assert.equal(lineTextFault(field, 'x'.repeat(length), 3), fault);
});

test('packages are a whole number as the page writes one; a kind of package typed with them is refused', () => {
  const refused = 'Piece 2 packages: type a whole number (12 or 1,250); the kind of package goes in Package type.';
  const cases = [
    ['', null],
    ['12', null],
    ['1,250', null],
    ['12 ctn', refused],
    ['1,25', refused],
    ['1,', refused],
    ['2.5', refused],
  ];
  for (const [text, fault] of cases) assert.equal(packagesFault(text, 2), fault, text);
});
