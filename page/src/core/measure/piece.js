// One piece of the shipment: its four fields in their stored order, an empty
// piece, a copy, its values as numbers and as shown, and its volume.
import { fieldText, toNumber } from './numbers.js';

export const CUBIC_INCHES_PER_CUBIC_FOOT = 1728;

export const PIECE_FIELDS = ['L', 'W', 'H', 'Weight'];

export const emptyPiece = () => ({ L: '', W: '', H: '', Weight: '' });

// A piece's four fields in their stored order (also the first-piece copy of an entry).
export const copyPiece = (piece) => ({ L: piece.L, W: piece.W, H: piece.H, Weight: piece.Weight });

// The four values read as numbers: [L, W, H, Weight].
export const pieceValues = (piece) => PIECE_FIELDS.map((field) => toNumber(piece[field]));

// The four values as shown: [L, W, H, Weight] texts.
export const pieceTexts = (piece) => PIECE_FIELDS.map((field) => fieldText(piece[field]));

// Volume in cubic feet of a piece whose dimensions become inches when
// multiplied by `toInches`. The products run left to right, each factor right
// after its dimension: another order can round to a neighbouring double, and
// on a class boundary that shows another class.
export function cubicFeet(l, w, h, toInches) {
  return (l * toInches * w * toInches * h * toInches) / CUBIC_INCHES_PER_CUBIC_FOOT;
}
