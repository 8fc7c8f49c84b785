import { test } from 'node:test';
import assert from 'node:assert/strict';
import { billRefusal, carrierRows, carrierTotals } from '../../page/src/core/bol/carrier-lines.js';
import { basicDescription } from '../../page/src/core/shipment/line-fields.js';
import { readBill } from '../../page/src/core/shipment/bill-fields.js';
import { CLASSIC_SCALE } from '../../page/src/core/classes/density-scales.js';
import { readProductsCsv } from '../../page/src/core/products/products-csv.js';
import { pieceWithProduct } from '../../page/src/core/products/product.js';

const LBS = { dim: 'in', wt: 'lbs' };
const PAINT = { Hazmat: true, UnNumber: 'UN1263', ShippingName: 'Paint', HazardClass: '3', PackingGroup: 'II' };

test("a hazardous line's basic description, in the regulation's order", () => {
  const cases = [
    [PAINT, 'UN1263, Paint, 3, PG II'],
    [
      { UnNumber: 'UN1760', ShippingName: 'Corrosive liquid, n.o.s.', HazardClass: '8', PackingGroup: 'III' },
      'UN1760, Corrosive liquid, n.o.s., 8, PG III',
    ],
    [
      { UnNumber: 'UN1075', ShippingName: 'Petroleum gases, liquefied', HazardClass: '2.1', PackingGroup: '' },
      'UN1075, Petroleum gases, liquefied, 2.1',
    ],
    [
      {
        UnNumber: 'UN2924',
        ShippingName: 'Flammable liquid, corrosive, n.o.s.',
        HazardClass: '3 (8)',
        PackingGroup: 'II',
      },
      'UN2924, Flammable liquid, corrosive, n.o.s., 3 (8), PG II',
    ],
    [
      { UnNumber: 'NA1993', ShippingName: 'Diesel fuel', HazardClass: '3', PackingGroup: 'III' },
      'NA1993, Diesel fuel, 3, PG III',
    ],
  ];
  for (const [fields, text] of cases) assert.equal(basicDescription(fields), text);
});

test("each carrier row: units, packages, the line's weight, HM, the commodity, NMFC and the line's own class", () => {
  const pieces = [
    {
      L: '48',
      W: '40',
      H: '48',
      Weight: '500',
      Qty: '3',
      Packages: '12',
      PackageType: 'carton',
      Desc: 'Bolts',
      Nmfc: '156600',
    },
    {
      L: '40',
      W: '48',
      H: '40',
      Weight: '150',
      Type: 'Drum',
      Packages: '1',
      PackageType: 'drum',
      Desc: 'Latex',
      ...PAINT,
    },
    { L: '48', W: '40', H: '60', Weight: '226.8', Stack: false },
  ];
  assert.deepEqual(carrierRows(pieces, LBS, CLASSIC_SCALE), [
    ['3', 'Pallet', '12', 'carton', '1,500 lbs', '', 'Bolts', '156600', '100'],
    ['1', 'Drum', '1', 'drum', '150 lbs', 'X', 'UN1263, Paint, 3, PG II, Latex', '', '250'],
    ['1', 'Pallet', '', '', '226.8 lbs', '', 'not stackable', '', '250'],
  ]);
  assert.deepEqual(carrierTotals(pieces, LBS), {
    handlingUnits: 5,
    packages: 13,
    pounds: 1876.8,
    weight: '1,876.8 lbs',
  });
});

test("a line's packages are printed as they are counted; text that is no whole number makes no bill", () => {
  const pallet = { L: '48', W: '40', H: '48', Weight: '500' };
  // [packages typed, printed, counted in the total with a line of 8]
  const cases = [
    ['1,250', '1,250', 1258],
    ['1250', '1,250', 1258],
    [' 12 ', '12', 20],
    ['', '', 8],
    ['12 ctn', null],
    ['1,25', null],
    ['2.5', null],
    ['-4', null],
  ];
  for (const [packages, printed, total] of cases) {
    const pieces = [
      { ...pallet, Packages: '8' },
      { ...pallet, Packages: packages },
    ];
    const refusal = billRefusal(readBill({ number: '04000000000000015' }), pieces);
    if (printed === null) {
      assert.deepEqual(refusal, { message: 'Line 2 packages: type a whole number of packages.', line: 1 }, packages);
      continue;
    }
    assert.equal(refusal, null, packages);
    assert.equal(carrierRows(pieces, LBS, CLASSIC_SCALE)[1][2], printed, packages);
    assert.equal(carrierTotals(pieces, LBS).packages, total, packages);
  }
});

test('weights are printed grouped by thousands, to a tenth of a pound', () => {
  const cases = [
    ['500', '1', '500 lbs'],
    ['500', '2', '1,000 lbs'],
    ['11250', '2', '22,500 lbs'],
    ['1234.56', '1', '1,234.6 lbs'],
  ];
  for (const [weight, qty, printed] of cases) {
    const pieces = [{ L: '48', W: '40', H: '48', Weight: weight, Qty: qty }];
    assert.equal(carrierRows(pieces, LBS, CLASSIC_SCALE)[0][4], printed, weight);
    assert.equal(carrierTotals(pieces, LBS).weight, printed, weight);
  }
});

test('kilograms are billed in pounds, the line weighing its units together', () => {
  const pieces = [{ L: '120', W: '100', H: '100', Weight: '100', Qty: '2' }];
  const kg = { dim: 'cm', wt: 'kg' };
  assert.equal(carrierRows(pieces, kg, CLASSIC_SCALE)[0][4], '440.9 lbs');
  assert.equal(carrierTotals(pieces, kg).weight, '440.9 lbs');
});

test('a bill is refused, naming what is missing', () => {
  const pallet = { L: '48', W: '40', H: '48', Weight: '500' };
  const cases = [
    ['third party without bill-to', { terms: 'third-party' }, [pallet], { field: 'bol-bill-to', message: /Bill to/ }],
    ['third party with bill-to', { terms: 'third-party', billTo: 'Freight Pay Co\nBox 1' }, [pallet], null],
    [
      'hazmat without emergency number',
      {},
      [pallet, { ...pallet, ...PAINT }],
      { field: 'bol-emergency-phone', message: /Emergency response telephone number/ },
    ],
    ['hazmat with emergency number', { emergencyPhone: '800-424-9300' }, [{ ...pallet, ...PAINT }], null],
    [
      'hazmat with an emergency number of blanks',
      { emergencyPhone: '   ' },
      [{ ...pallet, ...PAINT }],
      { field: 'bol-emergency-phone', message: /Emergency response telephone number/ },
    ],
    [
      'a hazardous line without its UN number',
      { emergencyPhone: '1' },
      [pallet, { ...pallet, ...PAINT, UnNumber: '1263' }],
      { line: 1, message: /Line 2 is hazardous: give its UN number/ },
    ],
    [
      'a UN number with a digit too many',
      { emergencyPhone: '1' },
      [{ ...pallet, ...PAINT, UnNumber: 'UN12634' }],
      { line: 0, message: /Line 1 is hazardous: give its UN number/ },
    ],
    [
      'a hazardous line without its class',
      { emergencyPhone: '1' },
      [{ ...pallet, ...PAINT, HazardClass: '' }],
      { line: 0, message: /hazard class/ },
    ],
    ['packages not a whole number', {}, [{ ...pallet, Packages: '2.5' }], { line: 0, message: /Line 1 packages/ }],
    ['no number', { number: '' }, [pallet], { field: 'bol-number', message: /BOL number/ }],
    ['a wrong check digit', { number: '04000000000000019' }, [pallet], { field: 'bol-number', message: /is 5, not 9/ }],
    [
      'more orders than page 1 holds',
      { orders: 'PO\n'.repeat(9) },
      [pallet],
      { field: 'bol-orders', message: /room for 8; 9 were given/ },
    ],
    ['as many orders as page 1 holds', { orders: 'PO\n'.repeat(8) }, [pallet], null],
    ['orders that read', { orders: 'PO-1; 1,200; 1,250 lbs\nPO-2; 4; 800' }, [pallet], null],
    [
      'an order whose weight is no number',
      { orders: 'PO-1; 4; 800\nPO-2; 2; about 90' },
      [pallet],
      { field: 'bol-orders', message: /^Customer orders, line 2: type the weight in pounds/ },
    ],
  ];
  for (const [name, bill, pieces, expected] of cases) {
    const refusal = billRefusal(readBill({ number: '04000000000000015', ...bill }), pieces);
    if (expected === null) {
      assert.equal(refusal, null, name);
      continue;
    }
    const { message, ...where } = expected;
    assert.match(refusal?.message ?? '', message, name);
    assert.deepEqual({ ...refusal, message: undefined }, { ...where, message: undefined }, name);
  }
});

test("a product file's packing group other than I, II, III or none makes no bill", () => {
  const header = 'Description,L,W,H,Weight,Hazmat,UN number,Proper shipping name,Hazard class,Packing group';
  const cases = [
    ['II', null],
    ['', null],
    ['IV', /Line 1 is hazardous: its packing group is I, II, III or none/],
    ['2', /Line 1 is hazardous: its packing group is I, II, III or none/],
  ];
  for (const [group, refused] of cases) {
    const { products } = readProductsCsv(`${header}\nPaint,48,40,48,500,yes,UN1263,Paint,3,${group}\n`, LBS);
    const line = pieceWithProduct({ Qty: '1' }, products[0], LBS);
    const refusal = billRefusal(readBill({ number: '04000000000000015', emergencyPhone: '800-424-9300' }), [line]);
    if (refused === null) assert.equal(refusal, null, group);
    else assert.match(refusal?.message ?? '', refused, group);
  }
});

test("a hazardous line's own description is printed only when it adds to the basic description", () => {
  const cases = [
    ['Paint', 'UN1263, Paint, 3, PG II'],
    [' PAINT ', 'UN1263, Paint, 3, PG II'],
    ['Paint, 3', 'UN1263, Paint, 3, PG II'],
    ['Pain', 'UN1263, Paint, 3, PG II, Pain'],
    ['Acrylic paint in 5 gal pails', 'UN1263, Paint, 3, PG II, Acrylic paint in 5 gal pails'],
  ];
  for (const [Desc, printed] of cases) {
    const [row] = carrierRows([{ L: '40', W: '48', H: '40', Weight: '150', Desc, ...PAINT }], LBS, CLASSIC_SCALE);
    assert.equal(row[6], printed, Desc);
  }
});
