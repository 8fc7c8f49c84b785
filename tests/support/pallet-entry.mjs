// A history entry as the page records it: one 48 × 40 × 48 in pallet of
// 500 lbs, class 100, in inches and pounds, unless a field is given.
export function palletEntry({ L = '48', W = '40', H = '48', Weight = '500', Density = '9.38', Class = 100 } = {}) {
  return {
    pieces: [{ L, W, H, Weight }],
    L,
    W,
    H,
    Weight,
    Density,
    Class,
    timestamp: '2026-05-01T14:34:00.000Z',
    units: { dim: 'in', wt: 'lbs' },
  };
}

// The same entry as a history file gives it back: without units, the file
// being in inches and pounds. `over` replaces fields.
export function filedPalletEntry(over = {}) {
  const entry = palletEntry();
  delete entry.units;
  return { ...entry, ...over };
}
