// Density of a shipment in lb/ft³ and its freight class.
import { toNumber } from './numbers.js';
import { PIECE_FIELDS, cubicFeet } from './piece.js';
import { dimFactor, wtFactor } from './units.js';

// Lowest density (inclusive) of each class, highest first; the lookup takes
// the first row whose `min` the density reaches.
export const densityRanges = [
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

const FALLBACK_CLASS = 500;
const GAUGE_FULL_SCALE_DENSITY = 50;

export const INVALID_PIECES_MESSAGE = 'All pieces need valid dimensions and weight.';
export const OUT_OF_RANGE_MESSAGE = 'These values are too large or too small to calculate. Check the marked fields.';

export function classForDensity(density) {
  const row = densityRanges.find((range) => range.min <= density);
  return row ? row.class : FALLBACK_CLASS;
}

// Marker position in percent of the gauge bar: 0 lb/ft³ at the left end,
// 50 and more at the right end; not-a-number for a density that is none.
export function gaugePercent(density) {
  return Math.min(Math.max(density / GAUGE_FULL_SCALE_DENSITY, 0), 1) * 100;
}

const isPositiveFinite = (x) => Number.isFinite(x) && x > 0;

// Evaluates the working piece list. Either { ok: true, density, cls }, or
// { ok: false, message, marks } where `marks` lists, per piece index, the
// fields whose inputs get the error mark.
//
// A piece is valid when its four values read as numbers greater than zero.
// Beyond that, values so extreme that the volume, the weight or the density
// leave the range of doubles (0, infinity, not-a-number) are refused too:
// they would show "Infinity", "NaN" or class 500 for a real shipment.
export function evaluateShipment(pieces, units) {
  const f = dimFactor(units);
  const wf = wtFactor(units);
  let totalVolume = 0;
  let totalWeight = 0;
  const invalid = [];
  const outOfRange = [];

  pieces.forEach((piece, index) => {
    const values = PIECE_FIELDS.map((field) => toNumber(piece[field]));
    const failing = PIECE_FIELDS.filter((field, k) => !(values[k] > 0));
    if (failing.length > 0) {
      invalid.push({ index, fields: failing });
      return;
    }
    const [l, w, h, weight] = values;
    const volume = cubicFeet(l, w, h, f);
    const pounds = weight * wf;
    const extreme = [
      ...(isPositiveFinite(volume) ? [] : ['L', 'W', 'H']),
      ...(isPositiveFinite(pounds) ? [] : ['Weight']),
    ];
    if (extreme.length > 0) outOfRange.push({ index, fields: extreme });
    totalVolume += volume;
    totalWeight += pounds;
  });

  if (invalid.length > 0) return { ok: false, message: INVALID_PIECES_MESSAGE, marks: invalid };
  if (outOfRange.length > 0) return { ok: false, message: OUT_OF_RANGE_MESSAGE, marks: outOfRange };

  const density = totalWeight / totalVolume;
  if (!isPositiveFinite(density)) {
    // Each piece is within range but the totals or their ratio are not:
    // no single input is at fault, so every value takes part.
    const marks = pieces.map((piece, index) => ({ index, fields: [...PIECE_FIELDS] }));
    return { ok: false, message: OUT_OF_RANGE_MESSAGE, marks };
  }
  return { ok: true, density, cls: classForDensity(density) };
}
