// What a shown result was calculated from: every piece's four values exactly
// as held (text as typed, or a converted number), its quantity, whether it
// can be stacked (the carrier's view rates it by that), its handling unit
// (what the quote and the volume-quote line call it) and the units. A result
// whose basis no longer matches the working pieces is stale and must not be
// handed on.
import { PIECE_FIELDS } from '../measure/piece.js';
import { QTY_FIELD } from '../measure/quantity.js';

const BASIS_FIELDS = [...PIECE_FIELDS, QTY_FIELD, 'Stack', 'Type'];

// A text that is equal for equal inputs only. Values keep their kind, so the
// text "48" and the number 48 (as a unit switch leaves it) differ: any edit
// counts, even one that reads as the same number.
export function calculationBasis(pieces, units) {
  return JSON.stringify([units.dim, units.wt, pieces.map((piece) => BASIS_FIELDS.map((field) => piece[field] ?? ''))]);
}

// Whether the working pieces and units are still what `basis` was taken from;
// no basis (no result shown) never matches.
export function matchesBasis(basis, pieces, units) {
  return basis != null && basis === calculationBasis(pieces, units);
}
