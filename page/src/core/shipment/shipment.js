// The shipment the user works on: its pieces and the details of its quote,
// one value that calculate, restore, Clear and the quote take and give.
import { emptyPiece } from '../measure/piece.js';
import { copyListedPiece } from '../book/history-entry.js';
import { emptyDetails, readDetails } from './quote-details.js';

// A new shipment: one empty piece, and no details but the quote number it is
// offered (empty when none).
export function newShipment(reference = '') {
  return { pieces: [emptyPiece()], details: { ...emptyDetails(), reference } };
}

// A copy to work on or to keep: later edits of one never reach the other.
export function copyShipment({ pieces, details }) {
  return { pieces: pieces.map(copyListedPiece), details: readDetails(details) };
}
