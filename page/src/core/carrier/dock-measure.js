// The shipment as the dock measures it: every side rounded up the way a
// dimensioner records it, and unstackable pieces rated at the height the
// carrier assumes for freight nothing can go on. Each line names the class
// those figures bill, on the scale of the shown result.
import { fixed, round2, shortest, toNumber } from '../measure/numbers.js';
import { classForDensity } from '../classes/density-scales.js';
import { shipmentDensity } from '../classes/shipment-totals.js';
import { CM_PER_INCH, DIMENSION_FIELDS, dimFactor } from '../measure/units.js';
import { METRIC_ROUNDING } from './carrier-practice.js';
import { lineNumbersText } from '../text/word-lists.js';

// The step (`size`) sides are rounded up to in the pieces' own unit and the `words` that
// name it, or null when rounding is off.
export function roundingStep(rounding, units) {
  if (rounding.inchStep === null) return null;
  if (dimFactor(units) === 1) return { size: rounding.inchStep, words: rounding.inchWords };
  return { size: METRIC_ROUNDING.cmStep, words: METRIC_ROUNDING.cmWords };
}

// Up to a whole multiple of `step` (1 or 0.5: dividing and multiplying back
// are exact), so a value already on a step stays as it is.
export function roundUp(value, step) {
  return Math.ceil(value / step) * step;
}

// Copies of the pieces with every side rounded up; everything else as it is.
export function roundedPieces(pieces, step) {
  return pieces.map((piece) => {
    const rounded = { ...piece };
    for (const field of DIMENSION_FIELDS) rounded[field] = roundUp(toNumber(piece[field]), step);
    return rounded;
  });
}

// Density and class of a piece list, by the same totals as the calculation.
export function billedFigures(pieces, units, scale) {
  const density = shipmentDensity(pieces, units);
  return { density, cls: classForDensity(density, scale) };
}

const billedText = ({ density, cls }) => `class ${shortest(cls)} (${fixed(density, 2)} lb/ft³)`;

// "Rounded up to the next inch, as a dock dimensioner records it: class 110
// (8.61 lb/ft³)." Null when rounding is off or changes no class.
export function roundedClassLine(pieces, units, scale, rounding) {
  const step = roundingStep(rounding, units);
  if (!step) return null;
  const billed = billedFigures(roundedPieces(pieces, step.size), units, scale);
  if (billed.cls === billedFigures(pieces, units, scale).cls) return null;
  return `Rounded up to ${step.words}, as a dock dimensioner records it: ${billedText(billed)}.`;
}

export const isUnstackable = (piece) => piece.Stack === false;

// The rated height in the pieces' unit, and as it is written.
function ratedHeight(ratedInches, units) {
  if (dimFactor(units) === 1) return { value: ratedInches, text: `${shortest(ratedInches)} in` };
  const cm = ratedInches * CM_PER_INCH;
  return { value: cm, text: `${shortest(round2(cm))} cm` };
}

// The pieces as billed with unstackable ones at the rated height: measured as
// the dock measures (rounded up, unless rounding is off), an unstackable
// piece lower than the rated height raised to it, a taller one kept. Gives
// { pieces, raised } with the numbers (from 1) of the lines raised.
export function ratedPieces(pieces, units, { rounding, ratedInches }) {
  const step = roundingStep(rounding, units);
  const measured = step ? roundedPieces(pieces, step.size) : pieces;
  const rated = ratedHeight(ratedInches, units).value;
  const raised = [];
  const billed = measured.map((piece, index) => {
    if (!isUnstackable(piece) || !(toNumber(piece.H) < rated)) return piece;
    raised.push(index + 1);
    return { ...piece, H: rated };
  });
  return { pieces: billed, raised };
}

// "Line 3 can't be stacked: rated at 96 in tall, the shipment bills class
// 150 (4.21 lb/ft³)." Null when no unstackable piece is lower than the rated
// height.
export function unstackableLine(pieces, units, scale, settings) {
  const { pieces: billed, raised } = ratedPieces(pieces, units, settings);
  if (raised.length === 0) return null;
  const height = ratedHeight(settings.ratedInches, units).text;
  const billedClass = billedText(billedFigures(billed, units, scale));
  return (
    `${lineNumbersText(raised, { capital: true })} can't be stacked: ` +
    `rated at ${height} tall, the shipment bills ${billedClass}.`
  );
}
