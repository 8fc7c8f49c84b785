// Density of a shipment in lb/ft³ and its freight class.
import { toNumber } from './numbers.js';
import { dimFactor, wtFactor } from './units.js';
import { CLASSIC_SCALE, classForDensity, gaugePercent } from './density-scales.js';

const CUBIC_INCHES_PER_CUBIC_FOOT = 1728;

// The classic table's rows, the table of the reference card before there was
// a choice of scale.
export const densityRanges = CLASSIC_SCALE.rows;
export { classForDensity, gaugePercent };

export const PIECE_FIELDS = ['L', 'W', 'H', 'Weight'];

export const INVALID_PIECES_MESSAGE = 'All pieces need valid dimensions and weight.';
export const OUT_OF_RANGE_MESSAGE =
  'These values are too large or too small to calculate. Check the marked fields.';

// Volume in cubic feet of one piece given in inches after `f`; the products
// run left to right so that the result is the same double every time.
function pieceVolume(l, w, h, f) {
  return (l * f * w * f * h * f) / CUBIC_INCHES_PER_CUBIC_FOOT;
}

const isPositiveFinite = (x) => Number.isFinite(x) && x > 0;

// Evaluates the working piece list on a density scale (the classic one
// unless given). Either { ok: true, density, cls }, or { ok: false, message,
// marks } where `marks` lists, per piece index, the fields whose inputs get
// the error mark.
//
// A piece is valid when its four values read as numbers greater than zero.
// Beyond that, values so extreme that the volume, the weight or the density
// leave the range of doubles (0, infinity, not-a-number) are refused too:
// they would show "Infinity", "NaN" or class 500 for a real shipment.
export function evaluateShipment(pieces, units, scale = CLASSIC_SCALE) {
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
    const volume = pieceVolume(l, w, h, f);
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
  return { ok: true, density, cls: classForDensity(density, scale) };
}
