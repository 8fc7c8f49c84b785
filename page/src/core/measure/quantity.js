// How many identical units one piece row stands for ("Qty"), and the sums
// and lists that count each unit.
import { toNumber } from './numbers.js';
import { copyPiece } from './piece.js';

export const QTY_FIELD = 'Qty';
export const MAX_QUANTITY = 999;

// A quantity as entered: nothing entered means one unit; otherwise a whole
// number from 1 to MAX_QUANTITY, or null for anything else.
export function readQuantity(value) {
  if (value === undefined || value === null || value === '') return 1;
  const n = toNumber(value);
  return Number.isInteger(n) && n >= 1 && n <= MAX_QUANTITY ? n : null;
}

// The quantity of a stored piece: one without a quantity, or with one that is
// no longer readable, counts as a single unit.
export function storedQuantity(piece) {
  return readQuantity(piece[QTY_FIELD]) ?? 1;
}

// The sum of `valueOf(row)` over every unit, in list order; `countOf` gives
// a row's units (a stored piece's quantity unless told). Each unit is added on
// its own, so a row of Qty n gives the very same double as n rows typed one
// by one.
export function sumOverUnits(rows, valueOf, countOf = storedQuantity) {
  let sum = 0;
  for (const row of rows) {
    const value = valueOf(row);
    for (let unit = countOf(row); unit > 0; unit -= 1) sum += value;
  }
  return sum;
}

export function unitCount(pieces) {
  return sumOverUnits(pieces, () => 1);
}

// Each piece as many times as its quantity, each copy a plain piece of four
// fields: the list a reader that knows no quantities takes the same totals from.
export function expandQuantities(pieces) {
  return pieces.flatMap((piece) => Array.from({ length: storedQuantity(piece) }, () => copyPiece(piece)));
}
