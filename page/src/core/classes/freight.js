// Density of a shipment in lb/ft³ and its freight class.
import { PIECE_FIELDS, pieceValues } from '../measure/piece.js';
import { CLASSIC_SCALE, classForDensity, gaugePercent } from './density-scales.js';
import { MAX_QUANTITY, QTY_FIELD, readQuantity } from '../measure/quantity.js';
import { densityOf, rowMeasure, totalsOfMeasures } from './shipment-totals.js';
import { isPastLimit, limitText } from '../measure/piece-limits.js';

// The classic table's rows, the table of the reference card before there was
// a choice of scale.
export const densityRanges = CLASSIC_SCALE.rows;
export { classForDensity, gaugePercent };

export const INVALID_PIECES_MESSAGE = 'All pieces need valid dimensions and weight.';
export const INVALID_QUANTITY_MESSAGE = `Qty must be a whole number from 1 to ${MAX_QUANTITY}.`;
export const OUT_OF_RANGE_MESSAGE = 'These values are too large or too small to calculate. Check the marked fields.';
export const pastLimitMessage = (units) =>
  `No LTL piece is that large: a side is at most ${limitText('L', units)} and a piece weighs at most ` +
  `${limitText('Weight', units)}. Check the marked fields.`;

const isPositiveFinite = (x) => Number.isFinite(x) && x > 0;

// The fields of a piece whose values are unusable: values that are no
// number greater than zero, and a quantity that is no whole number in range.
function failingFields(values, piece) {
  const failing = PIECE_FIELDS.filter((field, k) => !(values[k] > 0));
  return readQuantity(piece[QTY_FIELD]) === null ? [...failing, QTY_FIELD] : failing;
}

// Evaluates the working piece list on a density scale (the classic one
// unless given). Either { ok: true, density, cls, totals } (totals as
// shipmentTotals gives them), or { ok: false, message, marks } where `marks`
// lists, per piece index, the fields whose inputs get the error mark.
//
// A piece is valid when its four values read as numbers greater than zero
// and its quantity, when entered, is a whole number from 1 to MAX_QUANTITY.
// A value past what any LTL piece can be (piece-limits.js) is refused next.
// Beyond that, values so extreme that the volume, the weight or the density
// leave the range of doubles (0, infinity, not-a-number) are refused too:
// they would show "Infinity", "NaN" or class 500 for a real shipment.
export function evaluateShipment(pieces, units, scale = CLASSIC_SCALE) {
  const invalid = [];
  const pastLimit = [];
  const outOfRange = [];
  const measures = [];

  pieces.forEach((piece, index) => {
    const values = pieceValues(piece);
    const failing = failingFields(values, piece);
    if (failing.length > 0) {
      invalid.push({ index, fields: failing });
      return;
    }
    const beyond = PIECE_FIELDS.filter((field) => isPastLimit(piece[field], field, units));
    if (beyond.length > 0) {
      pastLimit.push({ index, fields: beyond });
      return;
    }
    const measure = rowMeasure(values, readQuantity(piece[QTY_FIELD]), units);
    const extreme = [
      ...(isPositiveFinite(measure.cubicFeet) ? [] : ['L', 'W', 'H']),
      ...(isPositiveFinite(measure.pounds) ? [] : ['Weight']),
    ];
    if (extreme.length > 0) outOfRange.push({ index, fields: extreme });
    measures.push(measure);
  });

  if (invalid.length > 0) {
    const onlyQuantities = invalid.every(({ fields }) => fields.length === 1 && fields[0] === QTY_FIELD);
    return { ok: false, message: onlyQuantities ? INVALID_QUANTITY_MESSAGE : INVALID_PIECES_MESSAGE, marks: invalid };
  }
  if (pastLimit.length > 0) return { ok: false, message: pastLimitMessage(units), marks: pastLimit };
  if (outOfRange.length > 0) return { ok: false, message: OUT_OF_RANGE_MESSAGE, marks: outOfRange };

  const totals = totalsOfMeasures(measures);
  const density = densityOf(totals);
  if (!isPositiveFinite(density)) {
    // Each piece is within range but the totals or their ratio are not:
    // no single input is at fault, so every value takes part.
    const marks = pieces.map((piece, index) => ({ index, fields: [...PIECE_FIELDS] }));
    return { ok: false, message: OUT_OF_RANGE_MESSAGE, marks };
  }
  return { ok: true, density, cls: classForDensity(density, scale), totals };
}
