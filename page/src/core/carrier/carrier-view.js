// The carrier's view of a shown result: what the dock will measure and bill,
// and the size rules that change how the shipment is priced. Worked out
// afresh from the pieces whenever a result is shown, a restored one included.
import { roundedClassLine, unstackableLine } from './dock-measure.js';
import { cubicCapacityLine, volumeQuoteLine } from './size-rules.js';

// What the carrier will bill, in the order the card lists it, for valid
// pieces with their `totals` (shipmentTotals) on `scale`; `settings` as
// carrierSettings gives them.
export function carrierLines(pieces, units, scale, totals, settings) {
  return [
    roundedClassLine(pieces, units, scale, settings.rounding),
    unstackableLine(pieces, units, scale, settings),
    volumeQuoteLine(pieces, units, totals),
    cubicCapacityLine(totals, units),
  ].filter(Boolean);
}
