// The carrier's view of a shown result: what the dock will measure and bill,
// and the size rules that change how the shipment is priced. Worked out
// afresh from the pieces whenever a result is shown, a restored one included.
import { roundedClassLine, unstackableLine } from './dock-measure.js';
import { cubicCapacityLine, volumeQuoteLine } from './size-rules.js';
import { volumeShareLine } from './volume-share.js';

// The lines in the order the card lists them, for valid pieces with their
// `totals` (shipmentTotals) on `scale`; `settings` as carrierSettings gives them.
export function carrierLines(pieces, units, scale, totals, settings) {
  return [
    roundedClassLine(pieces, units, scale, settings.rounding),
    unstackableLine(pieces, units, scale, settings),
    volumeQuoteLine(pieces, units, totals),
    cubicCapacityLine(totals, units),
    volumeShareLine(pieces, units),
  ].filter(Boolean);
}
