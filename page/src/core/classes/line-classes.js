// Each freight line's own density and class, and the one line the results
// card gives when the lines would rate apart. The shipment's class stays the
// class of its total weight over its total volume.
import { fixed, grouped, shortest } from '../measure/numbers.js';
import { pieceValues } from '../measure/piece.js';
import { classForDensity } from './density-scales.js';
import { readQuantity } from '../measure/quantity.js';
import { densityOf, rowMeasure, totalsOfMeasures } from './shipment-totals.js';

// { density, cls } of one line, its weight and volume counted as often as its
// quantity; null while a value or the quantity cannot be read.
export function lineClass(piece, units, scale) {
  const values = pieceValues(piece);
  const count = readQuantity(piece.Qty);
  if (count === null || !values.every((value) => value > 0)) return null;
  const density = densityOf(totalsOfMeasures([rowMeasure(values, count, units)]));
  if (!(Number.isFinite(density) && density > 0)) return null;
  return { density, cls: classForDensity(density, scale) };
}

// "9.38 lb/ft³ · class 100", or empty text for a line that gives none.
export function lineClassText(piece, units, scale) {
  const line = lineClass(piece, units, scale);
  return line ? `${grouped(fixed(line.density, 2))} lb/ft³ · class ${shortest(line.cls)}` : '';
}

// "Lines rate from class 85 to 150: …" when the lines' classes differ, else
// null. Lines that give no class take no part.
export function lineRangeText(pieces, units, scale) {
  const classes = pieces.map((piece) => lineClass(piece, units, scale)?.cls).filter((cls) => cls !== undefined);
  if (classes.length < 2) return null;
  const [low, high] = [Math.min(...classes), Math.max(...classes)];
  if (low === high) return null;
  return `Lines rate from class ${shortest(low)} to ${shortest(high)}: carriers may rate each line by its own class.`;
}
