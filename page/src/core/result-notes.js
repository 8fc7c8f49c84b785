// What the results card shows beside the class and the density: the totals
// line, the line about the next cheaper class, and the warnings. A calculation
// and a history restore take them alike from the pieces and their units.
import { classHint } from './class-hints.js';
import { shipmentTotals, totalsLine } from './shipment-totals.js';
import { shipmentWarnings } from './shipment-warnings.js';
import { lineRangeText } from './line-classes.js';

// { totalsText, hint, warnings, lines }: `lines` says how far apart the
// lines' own classes lie, when they differ. Pieces that give no density
// (possible only for a restored entry read from a file) give none of them.
export function resultNotes(pieces, units, scale) {
  const totals = shipmentTotals(pieces, units);
  const density = totals.pounds / totals.cubicFeet;
  if (!(Number.isFinite(density) && density > 0)) return { totalsText: null, hint: null, warnings: [], lines: null };
  return {
    totalsText: totalsLine(totals, units),
    hint: classHint(totals, units, scale),
    warnings: shipmentWarnings(pieces, units, density),
    lines: lineRangeText(pieces, units, scale),
  };
}
