// What an invalid piece field is told: which piece, which field and why.
import { grouped, toNumber } from './numbers.js';
import { MAX_QUANTITY, QTY_FIELD } from './quantity.js';
import { isPastLimit, limitText } from './piece-limits.js';
import { UNIT_NAMES } from './units.js';

// Each measure's and the quantity's name in a sentence.
export const FIELD_NAMES = Object.freeze({
  L: 'length',
  W: 'width',
  H: 'height',
  Weight: 'weight',
  [QTY_FIELD]: 'quantity',
});

export const FIELD_FAULTS = Object.freeze({
  notPositive: 'not-positive',
  decimalComma: 'decimal-comma',
  pastLimit: 'past-limit',
  outOfRange: 'out-of-range',
});

// Why a field failed the check. `badInput` is the number field's own verdict
// on text it could not read (it then reports empty text); `typedComma` says
// that text held a comma, the usual decimal mark where a point is wanted.
// `field` and `units` tell a value past what any piece can be.
export function fieldFault(value, { badInput = false, typedComma = false, field = null, units = null } = {}) {
  if (badInput && typedComma) return FIELD_FAULTS.decimalComma;
  if (!(toNumber(value) > 0)) return FIELD_FAULTS.notPositive;
  return field && units && isPastLimit(value, field, units) ? FIELD_FAULTS.pastLimit : FIELD_FAULTS.outOfRange;
}

// Piece numbers are grouped by thousands, as in a long list ("Piece 4,812").
const pieceNumber = (index) => grouped(index + 1);

export function fieldMessage(index, field, fault, units = null) {
  const subject = `Piece ${pieceNumber(index)}: ${FIELD_NAMES[field]}`;
  // A quantity counts whole units, so "greater than 0" would not say enough.
  if (field === QTY_FIELD) return `${subject} must be a whole number from 1 to ${MAX_QUANTITY}`;
  switch (fault) {
    case FIELD_FAULTS.decimalComma:
      return `${subject} must be a number greater than 0 (use a point for decimals: 48.5, not 48,5)`;
    case FIELD_FAULTS.pastLimit:
      return `${subject} is past what any LTL piece can be: at most ${limitText(field, units)}`;
    case FIELD_FAULTS.outOfRange:
      return `${subject} is too large or too small to calculate with`;
    default:
      return `${subject} must be a number greater than 0`;
  }
}

// The accessible name of a piece field: "Piece 2 height, inches".
export function fieldLabel(index, field, units) {
  const unit = field === 'Weight' ? units.wt : units.dim;
  return `Piece ${pieceNumber(index)} ${FIELD_NAMES[field]}, ${UNIT_NAMES[unit] ?? unit}`;
}
