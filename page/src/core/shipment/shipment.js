// The shipment the user works on: its pieces and the details of its quote,
// one value that calculate, restore, Clear and the quote take and give.
import { copyPiece, emptyPiece } from '../measure/piece.js';
import { setLineFields } from './line-fields.js';
import { emptyDetails } from './quote-details.js';

// A piece of the list with its quantity and line fields, those it has; a
// piece without them stays the four-field record it always was.
export const copyListedPiece = (piece) => ({
  ...copyPiece(piece),
  ...(piece.Qty === undefined ? {} : { Qty: piece.Qty }),
  ...setLineFields(piece),
});

// A new shipment: one empty piece, and no details but the quote number it is
// offered (empty when none).
export function newShipment(reference = '') {
  return { pieces: [emptyPiece()], details: { ...emptyDetails(), reference } };
}
