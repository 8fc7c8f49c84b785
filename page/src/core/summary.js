// The clipboard summary of the shown result over the current pieces.
import { pieceTexts } from './piece.js';
import { storedQuantity } from './quantity.js';

// A piece of several units says how many; a single unit says nothing more.
function quantityText(piece) {
  const quantity = storedQuantity(piece);
  return quantity === 1 ? '' : `, Qty ${quantity}`;
}

// The carrier's view under its own heading, each line indented like a piece.
const carrierText = (lines) => (lines.length === 0 ? [] : ["Carrier's view:", ...lines.map((line) => `  ${line}`)]);

// `scaleLabel`, when given, names the scale that gave the class under the
// density; `notes` (the hint under the class, warnings) follow the pieces,
// then the `carrier` lines.
export function buildSummary(classText, densityText, pieces, units, { scaleLabel, notes = [], carrier = [] } = {}) {
  const pieceLines = pieces.map((piece, i) => {
    const [l, w, h, weight] = pieceTexts(piece);
    return `  Piece ${i + 1}: ${l}×${w}×${h} ${units.dim}, ${weight} ${units.wt}${quantityText(piece)}`;
  });
  const scaleLines = scaleLabel ? [`Density scale: ${scaleLabel}`] : [];
  return [
    `Freight Class: ${classText}`,
    `Density: ${densityText} lb/ft³`,
    ...scaleLines,
    ...pieceLines,
    ...notes,
    ...carrierText(carrier),
  ].join('\n');
}
