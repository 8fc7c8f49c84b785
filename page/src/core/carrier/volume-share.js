// Which line of the shipment pulls its density down most: the one whose share
// of the volume most exceeds its share of the weight.
import { fixed } from '../measure/numbers.js';
import { shipmentTotals } from '../classes/shipment-totals.js';

const percentText = (share) => `${fixed(share * 100, 0)} %`;

// "Line 2 is 61 % of the volume and 18 % of the weight." Null for a single
// line, and when no line's shares differ as shown (lines of one density).
// Each line counts with its quantity.
export function volumeShareLine(pieces, units) {
  if (pieces.length < 2) return null;
  const totals = shipmentTotals(pieces, units);
  let pull = null;
  pieces.forEach((piece, index) => {
    const line = shipmentTotals([piece], units);
    const volume = line.cubicFeet / totals.cubicFeet;
    const weight = line.pounds / totals.pounds;
    if (pull === null || volume - weight > pull.volume - pull.weight) pull = { number: index + 1, volume, weight };
  });
  const [volume, weight] = [percentText(pull.volume), percentText(pull.weight)];
  if (!(pull.volume > pull.weight) || volume === weight) return null;
  return `Line ${pull.number} is ${volume} of the volume and ${weight} of the weight.`;
}
