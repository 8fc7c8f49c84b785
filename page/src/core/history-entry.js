// History entries: the record one calculation writes, and how readers take
// the shorter entry shape (no `pieces`, no `units`).
import { fixed } from './numbers.js';
import { copyPiece } from './piece.js';

export const HISTORY_LIMIT = 50;

// The entry of a successful calculation, fields in their stored order.
export function buildHistoryEntry(pieces, density, cls, units, now) {
  const first = pieces[0];
  return {
    pieces: pieces.map(copyPiece),
    ...copyPiece(first),
    Density: fixed(density, 2),
    Class: cls,
    timestamp: now.toISOString(),
    units: { dim: units.dim, wt: units.wt },
  };
}

// Puts `entry` at the front of `history` (newest first) and keeps at most
// HISTORY_LIMIT entries, dropping the oldest.
export function recordHistoryEntry(history, entry) {
  history.unshift(entry);
  if (history.length > HISTORY_LIMIT) history.length = HISTORY_LIMIT;
}

// The entry's pieces; the shorter shape stands for its one first piece.
export function entryPieces(entry) {
  if (Array.isArray(entry.pieces)) return entry.pieces.map(copyPiece);
  return [copyPiece(entry)];
}

// The units the entry's values are in; missing ones are inches and pounds.
export function entryUnits(entry) {
  const units = entry.units && typeof entry.units === 'object' ? entry.units : {};
  return { dim: units.dim ?? 'in', wt: units.wt ?? 'lbs' };
}
