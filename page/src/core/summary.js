// The clipboard summary of the shown result over the current pieces.
import { pieceTexts } from './piece.js';

export function buildSummary(classText, densityText, pieces, units) {
  const pieceLines = pieces.map((piece, i) => {
    const [l, w, h, weight] = pieceTexts(piece);
    return `  Piece ${i + 1}: ${l}×${w}×${h} ${units.dim}, ${weight} ${units.wt}`;
  });
  return [`Freight Class: ${classText}`, `Density: ${densityText} lb/ft³`, ...pieceLines].join('\n');
}
