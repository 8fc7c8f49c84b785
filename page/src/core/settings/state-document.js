// The saved record: its defaults, how stored text becomes the record, and
// the compact JSON text it is stored as.
import { emptyPiece } from '../measure/piece.js';
import { isRecord, repairStateShape } from './state-shape.js';
import { defaultUnits } from '../measure/units.js';
import { CLASSIC_SCALE } from '../classes/density-scales.js';
import { DEFAULT_QUOTE_SETTINGS } from '../shipment/quote-number.js';
import { DEFAULT_BOL_SETTINGS } from '../bol/bol-number.js';
import { DEFAULT_DOCK_ROUNDING, UNSTACKABLE_HEIGHT } from '../carrier/carrier-practice.js';
import { DEFAULT_HISTORY_LIMIT, HISTORY_LIMITS } from '../book/quote-book.js';
import { DEFAULT_BRAND_COLOR } from '../quote/layout/palette.js';
import { BYTE_ORDER_MARK } from '../text/separated-values.js';

export const STATE_KEY = 'tarnwickState';

export const defaultBranding = () => ({ name: '', color: DEFAULT_BRAND_COLOR, logo: '' });

export function defaultState() {
  return {
    theme: 'light',
    branding: defaultBranding(),
    // Always empty once the quote book (IndexedDB) holds the history: a
    // document of before the book carries its entries here, and the first
    // start moves them into the book (see actions.js, openQuoteBook).
    history: [],
    units: defaultUnits(),
    defaults: emptyPiece(),
    // The id of the scale a calculation reads the class from (see
    // density-scales.js); a document written before there was a choice has
    // none and is classic.
    densityScale: CLASSIC_SCALE.id,
    // Quote numbers and validity (quote-number.js).
    quote: { ...DEFAULT_QUOTE_SETTINGS },
    // Bill of lading numbers: the GS1 company prefix and the next serial
    // (bol-number.js); a document of before bills has none and takes these.
    bol: { ...DEFAULT_BOL_SETTINGS },
    // How the carrier's view measures (see carrier-practice.js): the dock's
    // rounding mode and the height unstackable freight is rated at, in inches.
    dockRounding: DEFAULT_DOCK_ROUNDING,
    unstackableHeight: UNSTACKABLE_HEIGHT.defaultInches,
    // How many quotes the quote book keeps (one of HISTORY_LIMITS).
    historyLimit: DEFAULT_HISTORY_LIMIT,
  };
}

const KNOWN_FIELDS = Object.keys(defaultState());

// Reads stored text. Returns { state, unreadable, repairs, settingsLimit }:
// `settingsLimit` is the history limit the record holds, or null when it holds
// none (no record, or not a limit), so that the quote book can tell a chosen
// limit from the default. `unreadable` is
// true when there was text that is not a saved record (not JSON, or JSON that
// is not an object), and the state then holds the defaults; `repairs` names
// every field or entry of a record that was of the wrong shape, too long, or
// unknown to the page and was repaired, cut or set aside (see
// state-shape.js). Either way the stored text is worth keeping and the user
// is owed a notice (`noticeDue`). Blank text holds nothing to lose and counts
// as nothing stored. Every step is linear in the text's length.
export function readStateDocument(storedText) {
  const read = (state, unreadable, repairs = [], settingsLimit = null) => ({
    state,
    unreadable,
    repairs,
    noticeDue: unreadable || repairs.length > 0,
    settingsLimit,
  });
  const text = storedText?.startsWith(BYTE_ORDER_MARK) ? storedText.slice(BYTE_ORDER_MARK.length) : storedText;
  if (text == null || text.trim() === '') return read(defaultState(), false);
  let stored;
  try {
    stored = JSON.parse(text);
  } catch {
    return read(defaultState(), true);
  }
  if (!stored) return read(defaultState(), false);
  if (!isRecord(stored)) return read(defaultState(), true);
  const unknown = Object.keys(stored).filter((field) => !KNOWN_FIELDS.includes(field));
  const state = mergeStateDocument(stored);
  const setAside = unknown.map((field) => `${JSON.stringify(field)}, a field this page does not use, set aside`);
  const settingsLimit = HISTORY_LIMITS.includes(stored.historyLimit) ? stored.historyLimit : null;
  return read(state, false, [...setAside, ...repairStateShape(state, defaultState())], settingsLimit);
}

// The defaults with every stored field the page knows put in place of the
// default of the same name (nested records replaced whole). Fields the page
// does not know are left out: carried into every save, a large one would
// sink them all. Then `units`, `defaults`, `quote` and `bol` are repaired.
function mergeStateDocument(stored) {
  const state = defaultState();
  for (const field of KNOWN_FIELDS) {
    if (Object.hasOwn(stored, field)) state[field] = stored[field];
  }
  if (!state.units) state.units = defaultUnits();
  if (!state.defaults) state.defaults = emptyPiece();
  if (!state.quote) state.quote = { ...DEFAULT_QUOTE_SETTINGS };
  if (!state.bol) state.bol = { ...DEFAULT_BOL_SETTINGS };
  return state;
}

// Compact JSON text of the known fields, in their order.
export function serializeStateDocument(state) {
  const members = KNOWN_FIELDS.filter((field) => state[field] !== undefined).map(
    (field) => `${JSON.stringify(field)}:${JSON.stringify(state[field])}`,
  );
  return `{${members.join(',')}}`;
}

// The notice after a start from a record that had to be repaired; `key` is
// where the stored text was kept, or null when it could not be.
export function repairedStateNotice(repairs, key) {
  const what = repairs.slice(0, 3).join('; ') + (repairs.length > 3 ? `; and ${repairs.length - 3} more` : '');
  const kept = key
    ? ` The saved text as it was is kept in local storage under "${key}"; Settings → History saves it to a file.`
    : ' The next change replaces the saved text.';
  return `Part of the saved settings was damaged and has been repaired (${what}).${kept}`;
}
