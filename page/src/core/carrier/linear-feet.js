// How much trailer floor a shipment takes, in linear feet.
//
// The packing rule: every unit (each of a row's Qty) stands upright on the
// floor of a trailer 96 in wide, nothing stacked on it. Its footprint is
// turned so that the shorter side runs across the trailer and the longer side
// along it, the way pallets load straight (two 48 × 40 pallets side by side
// take 80 in of the width and 48 in of the length). Units are taken longest
// first; each goes into the first row across the floor that still has room
// for its width, or starts a new row when none has. A row is as long as its
// first, longest unit; a unit wider than the floor even turned takes a row of
// its own. The floor used is the sum of the rows' lengths.
import { toNumber } from '../measure/numbers.js';
import { dimFactor } from '../measure/units.js';
import { storedQuantity } from '../measure/quantity.js';
import { TRAILER_WIDTH_INCHES } from './carrier-practice.js';

const INCHES_PER_FOOT = 12;
// Centimetres brought to inches land a hair off the whole inch: two pieces of
// 121.92 cm fill the 96 in exactly.
const FIT_TOLERANCE_INCHES = 1e-6;

// Units of one row of the list share a footprint, so they are placed
// together: as many as fit into each open row, then full new rows.
function footprints(pieces, f) {
  return pieces
    .map((piece) => {
      const [l, w] = [toNumber(piece.L) * f, toNumber(piece.W) * f];
      return { across: Math.min(l, w), along: Math.max(l, w), count: storedQuantity(piece) };
    })
    .sort((a, b) => b.along - a.along);
}

const unitsThatFit = (room, across) => Math.floor((room + FIT_TOLERANCE_INCHES) / across);

export function linearFeet(pieces, units) {
  const groups = footprints(pieces, dimFactor(units));
  const narrowest = Math.min(...groups.map((group) => group.across));
  // Rows with room for no unit at all are left out of the search.
  let openRows = [];
  let inches = 0;
  for (const { across, along, count } of groups) {
    let left = count;
    for (const row of openRows) {
      const placed = Math.min(left, unitsThatFit(row.room, across));
      row.room -= placed * across;
      left -= placed;
      if (left === 0) break;
    }
    const perRow = Math.max(1, unitsThatFit(TRAILER_WIDTH_INCHES, across));
    for (; left > 0; left -= Math.min(left, perRow)) {
      openRows.push({ room: TRAILER_WIDTH_INCHES - Math.min(left, perRow) * across });
      inches += along;
    }
    openRows = openRows.filter((row) => unitsThatFit(row.room, narrowest) > 0);
  }
  return inches / INCHES_PER_FOOT;
}
