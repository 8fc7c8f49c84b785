// The saved record: its defaults, how stored text becomes the record, and
// the compact JSON text it is stored as.
import { emptyPiece } from './piece.js';
import { defaultUnits } from './units.js';
import { CLASSIC_SCALE } from './density-scales.js';

export const STATE_KEY = 'tarnwickState';

export const DEFAULT_BRAND_COLOR = '#2563eb';

export const defaultBranding = () => ({ name: '', color: DEFAULT_BRAND_COLOR, logo: '' });

export function defaultState() {
  return {
    theme: 'light',
    branding: defaultBranding(),
    history: [],
    units: defaultUnits(),
    defaults: emptyPiece(),
    // The id of the scale a calculation reads the class from (see
    // density-scales.js); a document written before there was a choice has
    // none and is classic.
    densityScale: CLASSIC_SCALE.id,
  };
}

const KNOWN_FIELDS = Object.keys(defaultState());

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// Reads stored text. Returns { state, unreadable }: `unreadable` is true when
// there was text that is not a saved record (not JSON, or JSON that is not an
// object); the state then holds the defaults. Blank text holds nothing to lose
// and counts as nothing stored.
export function readStateDocument(storedText) {
  if (storedText == null || storedText.trim() === '') return { state: defaultState(), unreadable: false };
  let stored;
  try {
    stored = JSON.parse(storedText);
  } catch {
    return { state: defaultState(), unreadable: true };
  }
  if (!stored) return { state: defaultState(), unreadable: false };
  if (!isRecord(stored)) return { state: defaultState(), unreadable: true };
  return { state: mergeStateDocument(stored), unreadable: false };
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
