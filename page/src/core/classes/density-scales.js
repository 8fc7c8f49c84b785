// The density scales a class can be read from. A scale is data: its rows give
// each class its lowest density (inclusive), highest first, and the lookup
// takes the first row whose `min` the density reaches. The density is compared
// unrounded on every scale, so one shipment sits on the same side of a
// boundary that two scales share.
import { shortest } from '../measure/numbers.js';

// The classic 18-class table and the default scale. Its last row's `min` is
// −1 so that every density valid pieces can give, zero included, reaches it.
const classicRows = [
  { min: 50, class: 50, desc: 'Heavy machinery' },
  { min: 35, class: 55, desc: 'Bricks, cement' },
  { min: 30, class: 60, desc: 'Car parts' },
  { min: 22.5, class: 65, desc: 'Car parts, books' },
  { min: 15, class: 70, desc: 'Food items' },
  { min: 13.5, class: 77.5, desc: 'Tires' },
  { min: 12, class: 85, desc: 'Crated machinery' },
  { min: 10.5, class: 92.5, desc: 'Computers' },
  { min: 9, class: 100, desc: 'Boat motors' },
  { min: 8, class: 110, desc: 'TVs' },
  { min: 7, class: 125, desc: 'Furniture' },
  { min: 6, class: 150, desc: 'Sheet metal' },
  { min: 5, class: 175, desc: 'Clothing' },
  { min: 4, class: 200, desc: 'Aircraft parts' },
  { min: 3, class: 250, desc: 'Mattresses' },
  { min: 2, class: 300, desc: 'Cabinets' },
  { min: 1, class: 400, desc: 'Deer antlers' },
  { min: -1, class: 500, desc: 'Gold dust' },
];

// Every class of the 13-step scale is also a classic class; its example items
// are the classic ones of the same class.
const exampleOf = (cls) => classicRows.find((row) => row.class === cls).desc;
const step = (min, cls) => ({ min, class: cls, desc: exampleOf(cls) });

export const CLASSIC_SCALE = { id: 'classic', label: 'Classic (18 classes)', rows: classicRows };

export const NMFC_2025_SCALE = {
  id: 'nmfc2025',
  label: 'NMFC 2025 (13 steps)',
  rows: [
    step(50, 50),
    step(35, 55),
    step(30, 60),
    step(22.5, 65),
    step(15, 70),
    step(12, 85),
    step(10, 92.5),
    step(8, 100),
    step(6, 125),
    step(4, 175),
    step(2, 250),
    step(1, 300),
    step(0, 400),
  ],
};

export const DENSITY_SCALES = [CLASSIC_SCALE, NMFC_2025_SCALE];

// The scale of a stored id; a missing or unknown id is the classic scale, so
// every record written before there was a choice reads as it always did.
export function scaleById(id) {
  return DENSITY_SCALES.find((scale) => scale.id === id) ?? CLASSIC_SCALE;
}

// A density that reaches no row (not-a-number) takes the scale's lowest class.
export function classForDensity(density, scale = CLASSIC_SCALE) {
  const row = scale.rows.find((range) => range.min <= density);
  return row ? row.class : lowestClass(scale);
}

export function lowestClass(scale) {
  return scale.rows[scale.rows.length - 1].class;
}

export function highestClass(scale) {
  return scale.rows[0].class;
}

// Marker position in percent of the gauge bar: 0 lb/ft³ at the left end, the
// density of the scale's top class and more at the right end; not-a-number
// for a density that is none.
export function gaugePercent(density, scale = CLASSIC_SCALE) {
  return Math.min(Math.max(density / scale.rows[0].min, 0), 1) * 100;
}

// What a restored entry read from another scale than the chosen one tells
// the user: the shown class is the entry's, a new calculation is not. Null
// when both scales are the same.
export function restoredScaleNotice(entryScale, chosen) {
  if (entryScale.id === chosen.id) return null;
  return (
    `This entry's class is on the ${entryScale.label} scale. ` +
    `Calculate uses the chosen scale, ${chosen.label} (Settings, Defaults).`
  );
}

// The rows of the density reference table: the row id the highlight looks
// for, then the class, its minimum density and its example items. The last
// class takes every density under the one above it; its `min` (−1, 0) is a
// bound for the lookup, not a density to read.
export function referenceRows(scale) {
  const last = scale.rows.length - 1;
  return scale.rows.map((row, index) => ({
    id: `row-${shortest(row.class)}`,
    cells: [
      `Class ${shortest(row.class)}`,
      index === last ? `under ${shortest(scale.rows[index - 1].min)} lbs/ft³` : `${shortest(row.min)}+ lbs/ft³`,
      row.desc,
    ],
  }));
}
