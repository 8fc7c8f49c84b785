// The saved record: its defaults, how stored text becomes the record, and
// the compact JSON text it is stored as.
import { emptyPiece } from './piece.js';
import { isRecord, repairStateShape } from './state-shape.js';
import { defaultUnits } from './units.js';
import { CLASSIC_SCALE } from './density-scales.js';
import { DEFAULT_HISTORY_LIMIT } from './quote-book.js';

export const STATE_KEY = 'tarnwickState';

export const DEFAULT_BRAND_COLOR = '#2563eb';

export const defaultBranding = () => ({ name: '', color: DEFAULT_BRAND_COLOR, logo: '' });

export function defaultState() {
  return {
    theme: 'light',
    branding: defaultBranding(),
    // Always empty once the quote book (IndexedDB) holds the history: a
    // document of before the book carries its entries here, and the first
    // start moves them into the book (see ui/quote-store.js).
    history: [],
    units: defaultUnits(),
    defaults: emptyPiece(),
    // The id of the scale a calculation reads the class from (see
    // density-scales.js); a document written before there was a choice has
    // none and is classic.
    densityScale: CLASSIC_SCALE.id,
    // How many quotes the quote book keeps (one of HISTORY_LIMITS).
    historyLimit: DEFAULT_HISTORY_LIMIT,
  };
}

const KNOWN_FIELDS = Object.keys(defaultState());

// Reads stored text. Returns { state, unreadable, repairs }: `unreadable` is
// true when there was text that is not a saved record (not JSON, or JSON that
// is not an object), and the state then holds the defaults; `repairs` names
// every field or entry of a record that was of the wrong shape and was
// repaired or dropped (see state-shape.js). Either way the stored text is
// worth keeping and the user is owed a notice (`noticeDue`). Blank text
// holds nothing to lose and counts as nothing stored.
export function readStateDocument(storedText) {
  const read = (state, unreadable, repairs = []) => ({
    state,
    unreadable,
    repairs,
    noticeDue: unreadable || repairs.length > 0,
  });
  if (storedText == null || storedText.trim() === '') return read(defaultState(), false);
  let stored;
  try {
    stored = JSON.parse(storedText);
  } catch {
    return read(defaultState(), true);
  }
  if (!stored) return read(defaultState(), false);
  if (!isRecord(stored)) return read(defaultState(), true);
  const state = mergeStateDocument(stored);
  return read(state, false, repairStateShape(state, defaultState()));
}

// The defaults with every stored top-level field put in place of the default
// of the same name (nested records replaced whole); fields the page does not
// know are kept after the known ones. Then `units` and `defaults` are repaired.
export function mergeStateDocument(stored) {
  const state = defaultState();
  for (const [field, value] of Object.entries(stored)) {
    // defineProperty keeps a stored "__proto__" an ordinary field.
    Object.defineProperty(state, field, { value, writable: true, enumerable: true, configurable: true });
  }
  if (!state.units) state.units = defaultUnits();
  if (!state.defaults) state.defaults = emptyPiece();
  return state;
}

// Compact JSON text with the known fields first, in their order, then the
// others (object key order alone would put integer-like names first).
export function serializeStateDocument(state) {
  const unknown = Object.keys(state).filter((field) => !KNOWN_FIELDS.includes(field));
  const members = [...KNOWN_FIELDS, ...unknown]
    .filter((field) => state[field] !== undefined)
    .map((field) => `${JSON.stringify(field)}:${JSON.stringify(state[field])}`);
  return `{${members.join(',')}}`;
}

// The notice after a start from a record that had to be repaired; `key` is
// where the stored text was kept, or null when it could not be.
export function repairedStateNotice(repairs, key) {
  const what = repairs.slice(0, 3).join('; ') + (repairs.length > 3 ? `; and ${repairs.length - 3} more` : '');
  const kept = key
    ? ` The saved text as it was is kept in local storage under "${key}".`
    : ' The next change replaces the saved text.';
  return `Part of the saved settings was damaged and has been repaired (${what}).${kept}`;
}
