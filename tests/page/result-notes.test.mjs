import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CLASSIC_SCALE, NMFC_2025_SCALE } from '../../page/src/core/classes/density-scales.js';
import { readFileSync } from 'node:fs';
import { carrierView, notesUnderClass, resultNotes } from '../../page/src/core/carrier/result-notes.js';
import { dockRoundingMode } from '../../page/src/core/carrier/carrier-practice.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };
const piece = (L, W, H, Weight, Qty) => (Qty === undefined ? { L, W, H, Weight } : { L, W, H, Weight, Qty });

test('the notes of a result follow its pieces, units and scale', async (t) => {
  const cases = [
    [
      'one pallet on the classic scale',
      [piece('48', '40', '48', '500')],
      IN_LBS,
      CLASSIC_SCALE,
      {
        totalsText: '1 piece · 500.0 lbs · 53.333 ft³',
        hint: 'Class 92.5 needs 10.50 lb/ft³: add 60 lbs, or cut 5.8 ft³, or restack line 1 from 48 in to 42 in.',
        warnings: [],
        lines: null,
        carrier: [],
        share: null,
      },
    ],
    [
      'the same pallet on the 2025 scale',
      [piece('48', '40', '48', '500')],
      IN_LBS,
      NMFC_2025_SCALE,
      {
        totalsText: '1 piece · 500.0 lbs · 53.333 ft³',
        hint: 'Class 92.5 needs 10.00 lb/ft³: add 34 lbs, or cut 3.4 ft³, or restack line 1 from 48 in to 45 in.',
        warnings: [],
        lines: null,
        carrier: [],
        share: null,
      },
    ],
    [
      'quantities count in the totals and on the floor',
      [piece('48', '40', '48', '500', '26')],
      IN_LBS,
      CLASSIC_SCALE,
      {
        totalsText: '26 pieces · 13,000.0 lbs · 1,386.667 ft³',
        hint: 'Class 92.5 needs 10.50 lb/ft³: add 1,560 lbs, or cut 148.6 ft³, or restack line 1 from 48 in to 42 in.',
        warnings: [
          'About 52 linear feet of trailer (line 1): carriers may rate this by linear foot or cubic capacity.',
        ],
        lines: null,
        carrier: [
          'Large for LTL (26 pallets, 52 linear feet, 13,000 lbs, 1,387 ft³): ask carriers for a volume quote.',
        ],
        share: null,
      },
    ],
    [
      'lines of different classes',
      [piece('48', '40', '48', '1000'), piece('48', '40', '48', '400')],
      IN_LBS,
      CLASSIC_SCALE,
      {
        totalsText: '2 pieces · 1,400.0 lbs · 106.667 ft³',
        hint: 'Class 77.5 needs 13.50 lb/ft³: add 40 lbs, or cut 3.0 ft³, or restack line 1 from 48 in to 45 in.',
        warnings: [],
        lines: 'Lines rate from class 70 to 125: carriers may rate each line by its own class.',
        carrier: [],
        share: 'Line 2 is 50 % of the volume and 29 % of the weight.',
      },
    ],
    [
      'a restored entry whose pieces give no density',
      [piece('48', '', '48', '500')],
      IN_LBS,
      CLASSIC_SCALE,
      { totalsText: null, hint: null, warnings: [], lines: null, carrier: [], share: null },
    ],
  ];
  for (const [name, pieces, units, scale, notes] of cases) {
    await t.test(name, () => assert.deepEqual(resultNotes(pieces, units, scale), notes));
  }
});

test("the carrier's view follows the carrier settings, the line that pulls the density down last", async (t) => {
  // 8.05 lb/ft³ as entered, class 110.
  const pieces = [piece('47.2', '40', '48', '440'), { ...piece('40', '30', '30', '150'), Stack: false }];
  const share = 'Line 2 is 28 % of the volume and 25 % of the weight.';
  const cases = [
    [
      'whole inches, rated at 96 in',
      { rounding: dockRoundingMode('inch'), ratedInches: 96 },
      [
        'Rounded up to the next inch, as a dock dimensioner records it: class 125 (7.96 lb/ft³).',
        "Line 2 can't be stacked: rated at 96 in tall, the shipment bills class 200 (4.92 lb/ft³).",
        share,
      ],
    ],
    [
      'rounding off, rated at 60 in',
      { rounding: dockRoundingMode('off'), ratedInches: 60 },
      ["Line 2 can't be stacked: rated at 60 in tall, the shipment bills class 150 (6.27 lb/ft³).", share],
    ],
  ];
  for (const [name, settings, carrier] of cases) {
    await t.test(name, () =>
      assert.deepEqual(carrierView(resultNotes(pieces, IN_LBS, CLASSIC_SCALE, settings)), carrier),
    );
  }
});

test('the way to the next class is worked out on what the carrier bills, when its view bills another class', async (t) => {
  const inch = { rounding: dockRoundingMode('inch'), ratedInches: 96 };
  const off = { rounding: dockRoundingMode('off'), ratedInches: 96 };
  // 40.5 in a side: 9.11 lb/ft³ as entered (class 100), 8.78 at the dock's 41 in (class 110).
  const cube = [piece('40.5', '40.5', '40.5', '350')];
  // Class 77.5 as entered; the unstackable pallet rated at 96 in bills class 100.
  const unstackable = [{ ...piece('48', '40', '48', '700'), Stack: false }, piece('48', '40', '40', '700')];
  const cases = [
    [
      'rounding that changes the class: the restack reaches the next class on the rounded sides',
      cube,
      inch,
      'As the carrier bills it (class 110), class 100 needs 9.00 lb/ft³: add 9 lbs, or cut 1.0 ft³, or restack line 1 from 40.5 in to 39 in.',
    ],
    [
      'without rounding, the figures as entered',
      cube,
      off,
      'Class 92.5 needs 10.50 lb/ft³: add 54 lbs, or cut 5.2 ft³, or restack line 1 from 40.5 in to 35 in.',
    ],
    [
      'an unstackable pallet: the next class from the billed one, never restacking the unstackable line',
      unstackable,
      off,
      'As the carrier bills it (class 100), class 92.5 needs 10.50 lb/ft³: add 187 lbs, or cut 17.8 ft³, or restack line 2 from 40 in to 24 in.',
    ],
  ];
  for (const [name, pieces, settings, hint] of cases) {
    await t.test(name, () => assert.equal(resultNotes(pieces, IN_LBS, CLASSIC_SCALE, settings).hint, hint));
  }
  await t.test('the restack it suggests does reach that class on the bill', () => {
    const lowered = [{ ...cube[0], H: '39' }];
    assert.equal(resultNotes(lowered, IN_LBS, CLASSIC_SCALE, inch).carrier.length, 0);
    const restacked = [unstackable[0], { ...unstackable[1], H: '24' }];
    assert.match(resultNotes(restacked, IN_LBS, CLASSIC_SCALE, off).carrier[0], /bills class 92\.5 /);
  });
});

test('the notes under the class come in the card’s order: hint, lines, totals, warnings', () => {
  const notes = {
    warnings: ['Unusual density: check the units.', 'Line 1 is 110 in long.'],
    totalsText: '2 pieces · 1000.0 lbs · 106.667 ft³',
    lines: 'The lines range from class 85 to class 125.',
    hint: 'Class 92.5 needs 10.50 lb/ft³.',
    carrier: ['Large for LTL.'],
  };
  assert.deepEqual(notesUnderClass(notes), [
    { kind: 'hint', text: 'Class 92.5 needs 10.50 lb/ft³.' },
    { kind: 'lines', text: 'The lines range from class 85 to class 125.' },
    { kind: 'totals', text: '2 pieces · 1000.0 lbs · 106.667 ft³' },
    { kind: 'warning', text: 'Unusual density: check the units.' },
    { kind: 'warning', text: 'Line 1 is 110 in long.' },
  ]);
  assert.deepEqual(notesUnderClass({ hint: null, lines: null, totalsText: null, warnings: [] }), []);
});

test('the card’s markup holds the notes in that order', () => {
  const markup = readFileSync(new URL('../../page/index.html', import.meta.url), 'utf8');
  const places = ['result-hint', 'result-lines', 'result-totals', 'result-warnings'].map((id) =>
    markup.indexOf(`id="${id}"`),
  );
  assert.ok(
    places.every((place) => place > 0),
    'every note has its place on the card',
  );
  assert.deepEqual(
    places,
    [...places].sort((a, b) => a - b),
  );
});
