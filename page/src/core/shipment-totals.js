// Totals of a shipment: units, weight and volume, each piece counted as
// often as its quantity.
import { fixed, toNumber } from './numbers.js';
import { dimFactor, wtFactor } from './units.js';
import { sumOverUnits, unitCount } from './quantity.js';

const CUBIC_INCHES_PER_CUBIC_FOOT = 1728;

// Volume in cubic feet of one unit given in inches after `f`; the products
// run left to right so that the result is the same double every time.
export function pieceVolume(l, w, h, f) {
  return (l * f * w * f * h * f) / CUBIC_INCHES_PER_CUBIC_FOOT;
}

// { pieceCount, weight, pounds, cubicFeet }: `weight` in the current weight
// unit as typed, `pounds` and `cubicFeet` the figures density is taken from.
export function shipmentTotals(pieces, units) {
  const f = dimFactor(units);
  const wf = wtFactor(units);
  return {
    pieceCount: unitCount(pieces),
    weight: sumOverUnits(pieces, (piece) => toNumber(piece.Weight)),
    pounds: sumOverUnits(pieces, (piece) => toNumber(piece.Weight) * wf),
    cubicFeet: sumOverUnits(pieces, (piece) =>
      pieceVolume(toNumber(piece.L), toNumber(piece.W), toNumber(piece.H), f),
    ),
  };
}

// The totals line of the results card: "26 pieces · 13000.0 lbs · 1386.667 ft³".
export function totalsLine({ pieceCount, weight, cubicFeet }, units) {
  const count = pieceCount === 1 ? '1 piece' : `${pieceCount} pieces`;
  return `${count} · ${fixed(weight, 1)} ${units.wt} · ${fixed(cubicFeet, 3)} ft³`;
}
