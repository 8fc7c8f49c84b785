// A long shipment kept in less room: runs of identical lines next to each
// other become one line of their summed quantity. Totals add each unit on
// its own in list order (quantity.js), so a run of n identical units gives
// the very same doubles as one line of Qty n: the density and the class of
// the record stay exactly what they were.
import { MAX_QUANTITY, QTY_FIELD, storedQuantity } from '../measure/quantity.js';

// From this many lines on, a history entry is kept collapsed.
export const LONG_ENTRY_LINES = 1000;

// Same fields with the same values (kind included: the text "48" and the
// number 48 differ), the quantity aside. A line's packages count for the
// line, not for each unit: two lines of 16 cartons are 32 cartons, one line
// of Qty 2 and 16 cartons is 16, so lines with packages stay apart.
function sameLine(a, b) {
  if (a.Packages || b.Packages) return false;
  const keys = Object.keys(a).filter((key) => key !== QTY_FIELD);
  const otherKeys = Object.keys(b).filter((key) => key !== QTY_FIELD);
  return keys.length === otherKeys.length && keys.every((key) => Object.hasOwn(b, key) && a[key] === b[key]);
}

// The lines with each run of identical neighbours made one line, as long
// as its quantity stays within MAX_QUANTITY. A line left alone is the very
// line given.
export function collapsedLines(pieces) {
  const lines = [];
  let run = null;
  let units = 0;
  const close = () => {
    if (run) lines.push(units === storedQuantity(run) ? run : { ...run, [QTY_FIELD]: String(units) });
  };
  for (const piece of pieces) {
    const quantity = storedQuantity(piece);
    if (run && sameLine(run, piece) && units + quantity <= MAX_QUANTITY) {
      units += quantity;
      continue;
    }
    close();
    run = piece;
    units = quantity;
  }
  close();
  return lines;
}
