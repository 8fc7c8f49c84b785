// History entries: the record one calculation writes, and how readers take
// the shorter entry shape (no `pieces`, no `units`).
import { fixed } from './numbers.js';
import { copyPiece } from './piece.js';
import { CLASSIC_SCALE, scaleById } from './density-scales.js';

// A piece of the list with its quantity, when it has one; a piece without
// one stays the four-field record it always was.
export const copyListedPiece = (piece) =>
  piece.Qty === undefined ? copyPiece(piece) : { ...copyPiece(piece), Qty: piece.Qty };

// The entry of a successful calculation, fields in their stored order. Only
// a class read from another scale than the classic one records its scale, so
// a classic entry is the very record it was before there was a choice.
export function buildHistoryEntry(pieces, density, cls, units, now, scale = CLASSIC_SCALE) {
  const first = pieces[0];
  return {
    pieces: pieces.map(copyListedPiece),
    ...copyPiece(first),
    Density: fixed(density, 2),
    Class: cls,
    timestamp: now.toISOString(),
    units: { dim: units.dim, wt: units.wt },
    ...(scale === CLASSIC_SCALE ? {} : { scale: scale.id }),
  };
}

// The entry's pieces; the shorter shape stands for its one first piece.
export function entryPieces(entry) {
  if (Array.isArray(entry.pieces)) return entry.pieces.map(copyListedPiece);
  return [copyPiece(entry)];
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
