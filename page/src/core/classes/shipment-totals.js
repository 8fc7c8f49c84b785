// Totals of a shipment: units, weight and volume, each piece counted as
// often as its quantity.
import { fixed, grouped } from '../measure/numbers.js';
import { dimFactor, volumeInUnits, wtFactor } from '../measure/units.js';
import { storedQuantity, sumOverUnits } from '../measure/quantity.js';
import { cubicFeet, pieceValues } from '../measure/piece.js';

// One row's figures from its values read as numbers ([L, W, H, Weight]) and
// its quantity: one unit's weight as typed, in pounds and its cubic feet.
export function rowMeasure([l, w, h, weight], count, units) {
  return { count, weight, pounds: weight * wtFactor(units), cubicFeet: cubicFeet(l, w, h, dimFactor(units)) };
}

const countOf = (measure) => measure.count;

// Pounds per cubic foot of figures in pounds and cubic feet (a row measure,
// totals).
export const densityOf = ({ pounds, cubicFeet }) => pounds / cubicFeet;

// { pieceCount, weight, pounds, cubicFeet } of row measures: `weight` in the
// current weight unit as typed, `pounds` and `cubicFeet` the figures density
// is taken from.
export function totalsOfMeasures(measures) {
  const total = (valueOf) => sumOverUnits(measures, valueOf, countOf);
  return {
    pieceCount: total(() => 1),
    weight: total((measure) => measure.weight),
    pounds: total((measure) => measure.pounds),
    cubicFeet: total((measure) => measure.cubicFeet),
  };
}

// The totals of any piece list, a restored one included.
export function shipmentTotals(pieces, units) {
  return totalsOfMeasures(pieces.map((piece) => rowMeasure(pieceValues(piece), storedQuantity(piece), units)));
}

// The totals line of the results card: "26 pieces · 13,000.0 lbs ·
// 1,386.667 ft³", the volume in cubic metres for centimetres.
export function totalsLine({ pieceCount, weight, cubicFeet }, units) {
  const count = pieceCount === 1 ? '1 piece' : `${grouped(pieceCount)} pieces`;
  const volume = volumeInUnits(cubicFeet, units);
  return `${count} · ${grouped(fixed(weight, 1))} ${units.wt} · ${grouped(fixed(volume.amount, 3))} ${volume.unit}`;
}

// Pounds per cubic foot of any piece list, its quantities counted; not a
// positive finite number when its values give none.
export function shipmentDensity(pieces, units) {
  return densityOf(shipmentTotals(pieces, units));
}
