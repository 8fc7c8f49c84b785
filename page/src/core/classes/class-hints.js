// The line under the class: how far the next cheaper class (the next lower
// class number) is, or that the density sits just under its boundary, where a
// difference in measuring of a fraction of an inch would change the class.
import { fixed, grouped } from '../measure/numbers.js';
import { CUBIC_METRES_PER_CUBIC_FOOT, dimFactor, wtFactor } from '../measure/units.js';
import { densityOf } from './shipment-totals.js';

// Within this share of the boundary under it, the density is too close to
// trust: a re-measure can land on either side.
const BOUNDARY_MARGIN = 0.02;

// The row of the next cheaper class for a density: the row before the one
// that classifies it. Null on the scale's top class and for a density that is
// no number.
export function nextCheaperRow(density, scale) {
  const index = scale.rows.findIndex((row) => row.min <= density);
  return index > 0 ? scale.rows[index - 1] : null;
}

// `x` rounded up to `decimals`, so that a figure to add or cut always
// reaches the boundary. A hair over a step is the noise of a figure that is
// exact, not a need for one step more.
function roundUpText(x, decimals) {
  const scaled = x * 10 ** decimals;
  return fixed(Math.ceil(scaled - 1e-9 * Math.max(1, scaled)) / 10 ** decimals, decimals);
}

// Weight in the current weight unit, in whole units: "1 lb", "2 lbs", "1 kg".
function weightText(pounds, units) {
  const amount = roundUpText(pounds / wtFactor(units), 0);
  const unit = amount === '1' && units.wt === 'lbs' ? 'lb' : units.wt;
  return `${grouped(amount)} ${unit}`;
}

// Volume in the current dimension unit's system: cubic feet to one decimal
// for inches, cubic metres to two for centimetres.
function volumeText(cubicFeet, units) {
  if (dimFactor(units) === 1) return `${grouped(roundUpText(cubicFeet, 1))} ft³`;
  return `${grouped(roundUpText(cubicFeet * CUBIC_METRES_PER_CUBIC_FOOT, 2))} m³`;
}

// The density shown to three decimals, but never as the boundary it is
// under: 29.9999 reads 29.999, not 30.000.
function densityUnder(density, boundary) {
  return fixed(Math.min(Number(fixed(density, 3)), boundary - 0.001), 3);
}

function shareUnderText(density, boundary) {
  const percent = fixed(((boundary - density) / boundary) * 100, 2);
  return percent === '0.00' ? 'less than 0.01 %' : `${percent} %`;
}

// The hint for a shipment's totals (`pounds` in pounds, `cubicFeet` in cubic
// feet) on a scale, with amounts in `units`; null when the totals give no
// density. Near the boundary the advice is to measure again, not to change
// the freight by a hair.
export function classHint(totals, units, scale) {
  const { pounds, cubicFeet } = totals;
  const density = densityOf(totals);
  if (!(Number.isFinite(density) && density > 0)) return null;
  const next = nextCheaperRow(density, scale);
  if (!next) return `Class ${scale.rows[0].class} is the cheapest density class.`;
  if (density >= next.min * (1 - BOUNDARY_MARGIN)) {
    return (
      `Density ${densityUnder(density, next.min)} lb/ft³ is ${shareUnderText(density, next.min)} ` +
      `under class ${next.class}: measure again before you ship.`
    );
  }
  const poundsToAdd = next.min * cubicFeet - pounds;
  const cubicFeetToCut = cubicFeet - pounds / next.min;
  return (
    `Class ${next.class} needs ${fixed(next.min, 2)} lb/ft³: ` +
    `add ${weightText(poundsToAdd, units)}, or cut ${volumeText(cubicFeetToCut, units)}.`
  );
}
