// The sizes at which carriers stop pricing a shipment as ordinary LTL: a
// volume quote, and the cubic capacity rule for large light freight.
import { fixed, grouped, shortest } from '../measure/numbers.js';
import { volumeInUnits } from '../measure/units.js';
import { CUBIC_CAPACITY_RULE, VOLUME_QUOTE_THRESHOLDS } from './carrier-practice.js';
import { linearFeet } from './linear-feet.js';
import { lineFields } from '../shipment/line-fields.js';

// Pallets when every line is one, handling units otherwise.
const unitsWord = (pieces) =>
  pieces.every((piece) => lineFields(piece).Type === 'Pallet') ? 'pallets' : 'handling units';

// A volume in the pieces' system: whole cubic feet, cubic metres to one
// decimal (a cubic metre is 35 ft³).
function volumeText(cubicFeet, units) {
  const { amount, unit } = volumeInUnits(cubicFeet, units);
  return `${grouped(fixed(amount, unit === 'ft³' ? 0 : 1))} ${unit}`;
}

// "Large for LTL (8 pallets, 14 linear feet): ask carriers for a volume
// quote." naming each threshold reached; null when none is. `totals` as
// shipmentTotals gives them for the same pieces.
export function volumeQuoteLine(pieces, units, totals) {
  const limits = VOLUME_QUOTE_THRESHOLDS;
  const feet = linearFeet(pieces, units);
  const reached = [
    totals.pieceCount >= limits.handlingUnits && `${grouped(totals.pieceCount)} ${unitsWord(pieces)}`,
    feet >= limits.linearFeet && `${grouped(fixed(feet, 0))} linear feet`,
    totals.pounds >= limits.pounds && `${grouped(fixed(totals.weight, 0))} ${units.wt}`,
    totals.cubicFeet >= limits.cubicFeet && volumeText(totals.cubicFeet, units),
  ].filter(Boolean);
  if (reached.length === 0) return null;
  return `Large for LTL (${reached.join(', ')}): ask carriers for a volume quote.`;
}

// "Over 750 ft³ at under 6 lb/ft³: carriers may apply their cubic capacity
// rule." ("Over 21.2 m³" for centimetres). Null for a smaller or denser
// shipment.
export function cubicCapacityLine(totals, units) {
  const rule = CUBIC_CAPACITY_RULE;
  const density = totals.pounds / totals.cubicFeet;
  if (!(totals.cubicFeet >= rule.cubicFeet && density < rule.densityUnder)) return null;
  return (
    `Over ${volumeText(rule.cubicFeet, units)} at under ${shortest(rule.densityUnder)} lb/ft³: ` +
    'carriers may apply their cubic capacity rule.'
  );
}
