// What the results card shows beside the class and the density: the totals
// line, the line about the next cheaper class, the warnings and the
// carrier's view. A calculation and a history restore take them alike from
// the pieces, their units and the carrier settings.
import { classHint } from '../classes/class-hints.js';
import { carrierLines } from './carrier-view.js';
import { volumeShareLine } from './volume-share.js';
import { carrierSettings } from './carrier-practice.js';
import { restackHint } from './restack.js';
import { densityOf, shipmentTotals, totalsLine } from '../classes/shipment-totals.js';
import { shipmentWarnings } from './shipment-warnings.js';
import { lineRangeText } from '../classes/line-classes.js';
import { ratedPieces } from './dock-measure.js';
import { classForDensity } from '../classes/density-scales.js';
import { shortest } from '../measure/numbers.js';

// The restack goes beside the hint's other ways to the next class:
// "… add 60 lbs, or cut 5.8 ft³, or restack line 1 from 48 in to 42 in."
function withRestack(hint, restack) {
  return hint && restack ? `${hint.replace(/\.$/, '')}, ${restack}.` : hint;
}

// The way to the next cheaper class. Where the carrier's view bills another
// class (the dock's rounding, unstackable pieces at the rated height), a
// way worked out on the pieces as entered would not reach it on the bill:
// the hint is then worked out on the pieces as billed, and says so.
function nextClassHint(pieces, units, scale, totals, settings) {
  const own = classForDensity(densityOf(totals), scale);
  const billed = ratedPieces(pieces, units, settings).pieces;
  const billedTotals = shipmentTotals(billed, units);
  const carrier = classForDensity(densityOf(billedTotals), scale);
  if (carrier === own) return withRestack(classHint(totals, units, scale), restackHint(pieces, units, scale));
  const hint = withRestack(classHint(billedTotals, units, scale), restackHint(billed, units, scale, pieces));
  return `As the carrier bills it (class ${shortest(carrier)}), ${hint.charAt(0).toLowerCase()}${hint.slice(1)}`;
}

// { totalsText, hint, warnings, lines, carrier, share }: `lines` says how far
// apart the lines' own classes lie, when they differ; `carrier` is what the
// carrier bills and `share` the line that pulls the density down, together
// the carrier's view. Pieces that give no density (possible only for a restored entry read
// from a file) give none of them. `settings` defaults to the carrier
// settings of a record that has none.
export function resultNotes(pieces, units, scale, settings = carrierSettings({})) {
  const totals = shipmentTotals(pieces, units);
  const density = totals.pounds / totals.cubicFeet;
  if (!(Number.isFinite(density) && density > 0)) {
    return { totalsText: null, hint: null, warnings: [], lines: null, carrier: [], share: null };
  }
  return {
    totalsText: totalsLine(totals, units),
    hint: nextClassHint(pieces, units, scale, totals, settings),
    warnings: shipmentWarnings(pieces, units, density),
    lines: lineRangeText(pieces, units, scale),
    carrier: carrierLines(pieces, units, scale, totals, settings),
    share: volumeShareLine(pieces, units),
  };
}

// The carrier's view as the card and the quote show it: what the carrier
// bills, then which line pulls the density down. That line is advice for the
// shipper (what to pack or measure again), so the copy a carrier reads
// leaves it out.
export const carrierView = ({ carrier, share }) => (share ? [...carrier, share] : carrier);

// The notes under the class in the one order the card shows them (its
// markup) and Copy and the PDF quote follow: the hint about the next class,
// how far apart the lines' classes lie, the totals, then the warnings; the
// carrier's view comes after them as a block of its own. Each { kind, text },
// `kind` one of 'hint', 'lines', 'totals', 'warning'.
export function notesUnderClass({ hint, lines, totalsText, warnings }) {
  return [
    ...(hint ? [{ kind: 'hint', text: hint }] : []),
    ...(lines ? [{ kind: 'lines', text: lines }] : []),
    ...(totalsText ? [{ kind: 'totals', text: totalsText }] : []),
    ...warnings.map((text) => ({ kind: 'warning', text })),
  ];
}
