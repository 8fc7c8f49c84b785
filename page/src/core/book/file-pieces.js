// The pieces of a history entry as the history file writes them: in inches
// and pounds, each unit of a quantity a piece of its own. Values recorded in
// inches and pounds are written as stored. Converted ones (from centimetres
// or kilograms) are written with at most four decimals, not the 16 digits
// of the exact conversion, and so that reading the file back gives the
// density text and class the recorded pieces give.
import { fixed } from '../measure/numbers.js';
import { CUBIC_INCHES_PER_CUBIC_FOOT, cubicFeet, pieceValues } from '../measure/piece.js';
import { classForDensity } from '../classes/density-scales.js';
import { entryPieces, entryScale, entryUnits } from './history-entry.js';
import { expandQuantities } from '../measure/quantity.js';
import { shipmentDensity, shipmentTotals } from '../classes/shipment-totals.js';
import { DIMENSION_FIELDS, WEIGHT_FIELDS, defaultUnits, pieceInInchesAndPounds } from '../measure/units.js';

const DECIMALS = 4;
const STEP = 10 ** -DECIMALS;
const IN_LBS = defaultUnits();

const rounded = (x) => Number(fixed(x, DECIMALS));

function roundedPiece(piece) {
  const copy = { ...piece };
  for (const field of [...DIMENSION_FIELDS, ...WEIGHT_FIELDS]) {
    if (typeof piece[field] === 'number') copy[field] = rounded(piece[field]);
  }
  return copy;
}

const outcome = (density, scale) => `${fixed(density, 2)} ${classForDensity(density, scale)}`;

// Rounding each value to the nearest can move the density across a
// two-decimal step or a class boundary. The last piece then takes up the
// difference: its weight when weights were converted (the total weight the
// exact density asks of the written volume), else its longest side (the
// volume the written weight asks of it; a step of the longest side moves the
// volume least); the value so found and its neighbours one and two steps
// away are tried.
function adjustedLast(written, density, weightsConverted) {
  const others = written.slice(0, -1);
  const piece = written[written.length - 1];
  const [l, w, h, weight] = pieceValues(piece);
  const totals = shipmentTotals(written, IN_LBS);
  let field = 'Weight';
  let ideal = density * totals.cubicFeet - (totals.pounds - weight);
  if (!weightsConverted) {
    const volume = (totals.pounds / density - (totals.cubicFeet - cubicFeet(l, w, h, 1))) * CUBIC_INCHES_PER_CUBIC_FOOT;
    const longest = Math.max(l, w, h);
    field = DIMENSION_FIELDS[[l, w, h].indexOf(longest)];
    ideal = (volume * longest) / (l * w * h);
  }
  return [0, 1, -1, 2, -2].map((k) => [...others, { ...piece, [field]: rounded(ideal + k * STEP) }]);
}

export function filePieces(entry) {
  const units = entryUnits(entry);
  const recorded = expandQuantities(entryPieces(entry));
  if (units.dim === 'in' && units.wt === 'lbs') return recorded;
  const exact = recorded.map((piece) => pieceInInchesAndPounds(piece, units));
  const written = exact.map(roundedPiece);
  const density = shipmentDensity(recorded, units);
  if (!(Number.isFinite(density) && density > 0)) return written;
  const scale = entryScale(entry);
  const wanted = outcome(density, scale);
  const candidates = [written, ...adjustedLast(written, density, units.wt === 'kg')];
  // Only tiny pieces denser than about 500 lb/ft³ find no candidate in
  // practice; they are written exact.
  return candidates.find((pieces) => outcome(shipmentDensity(pieces, IN_LBS), scale) === wanted) ?? exact;
}
