// History entries: the record one calculation writes, and how readers take
// the shorter entry shape (no `pieces`, no `units`) and an entry without
// details or line fields.
import { fixed } from '../measure/numbers.js';
import { copyPiece } from '../measure/piece.js';
import { CLASSIC_SCALE, scaleById } from '../classes/density-scales.js';
import { copyListedPiece } from '../shipment/shipment.js';
import { readDetails, setDetails } from '../shipment/quote-details.js';

// The entry of a successful calculation of `shipment` ({ pieces, details }),
// fields in their stored order. Only a class read from another scale than the
// classic one records its scale, and only details that are set are kept, so a
// classic entry without details is the very record it was before either.
export function buildHistoryEntry({ pieces, details }, density, cls, units, now, scale = CLASSIC_SCALE) {
  const first = pieces[0];
  const kept = setDetails(details);
  return {
    pieces: pieces.map(copyListedPiece),
    ...copyPiece(first),
    Density: fixed(density, 2),
    Class: cls,
    timestamp: now.toISOString(),
    units: { dim: units.dim, wt: units.wt },
    ...(scale === CLASSIC_SCALE ? {} : { scale: scale.id }),
    ...(Object.keys(kept).length > 0 ? { details: kept } : {}),
  };
}

// The entry's pieces; the shorter shape stands for its one first piece.
export function entryPieces(entry) {
  if (Array.isArray(entry.pieces)) return entry.pieces.map(copyListedPiece);
  return [copyPiece(entry)];
}

// The shipment the entry was calculated from, as copies; an entry without
// details has none set.
export function entryShipment(entry) {
  return { pieces: entryPieces(entry), details: readDetails(entry.details) };
}

// The units the entry's values are in; missing ones are inches and pounds.
export function entryUnits(entry) {
  const units = entry.units && typeof entry.units === 'object' ? entry.units : {};
  return { dim: units.dim ?? 'in', wt: units.wt ?? 'lbs' };
}

// The scale that gave the entry's class; an entry without one is classic.
export function entryScale(entry) {
  return scaleById(entry.scale);
}
