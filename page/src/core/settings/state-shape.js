// The shape of every field of the saved record, checked when it is read: a
// hand-edited or damaged record must not stop the page from starting. Only
// the field or entry of the wrong shape is repaired or dropped; each repair
// is named so that the user can be told.
import { PIECE_FIELDS } from '../measure/piece.js';
import { fixed, toNumber } from '../measure/numbers.js';
import { DENSITY_SCALES } from '../classes/density-scales.js';
import { QTY_FIELD } from '../measure/quantity.js';
import { EDITOR_UNITS } from '../measure/units.js';
import { TEXT_LIMITS, isTooLong } from '../text/text-limits.js';
import { wrongLineFields } from '../shipment/line-fields.js';
import { setDetails } from '../shipment/quote-details.js';
import { STORED_QUOTE_CHECKS, readQuoteSettings } from '../shipment/quote-number.js';
import { readBolSettings } from '../bol/bol-number.js';
import { DOCK_ROUNDING_MODES, isRatedHeight } from '../carrier/carrier-practice.js';
import { HISTORY_LIMITS } from '../book/quote-book.js';

export const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

const UNIT_NAMES = { dim: 'the dimension unit', wt: 'the weight unit' };

// A piece value is text as typed or a number a unit switch left.
const isPieceValue = (value) =>
  (typeof value === 'string' && value.length <= TEXT_LIMITS.value) ||
  (typeof value === 'number' && Number.isFinite(value));

// Repairs `state` in place (the merged record: stored fields over the
// defaults) and returns the list of repairs, empty when the shape was right.
export function repairStateShape(state, defaults) {
  const repairs = [];
  const note = (text) => repairs.push(text);
  // The limit first: a history of before the quote book is cut to it.
  if (!HISTORY_LIMITS.includes(state.historyLimit)) {
    state.historyLimit = resetTo(defaults.historyLimit, 'the history limit', note);
  }
  if (isTooLong(state.theme, TEXT_LIMITS.theme)) state.theme = resetTo(defaults.theme, 'the theme', note);
  state.branding = repairBranding(state.branding, defaults.branding, note);
  state.history = repairHistory(state.history, state.historyLimit, note);
  state.units = repairUnits(state.units, defaults.units, note);
  state.defaults =
    repairPieceFields(state.defaults, 'the default piece', note) ??
    resetTo(defaults.defaults, 'the default piece', note);
  if (!DENSITY_SCALES.some((scale) => scale.id === state.densityScale)) {
    state.densityScale = resetTo(defaults.densityScale, 'the density scale', note);
  }
  state.quote = repairQuoteSettings(state.quote, note);
  state.bol = repairBolSettings(state.bol, note);
  if (!DOCK_ROUNDING_MODES.some((mode) => mode.id === state.dockRounding)) {
    state.dockRounding = resetTo(defaults.dockRounding, 'the dock rounding', note);
  }
  if (!isRatedHeight(state.unstackableHeight)) {
    state.unstackableHeight = resetTo(defaults.unstackableHeight, 'the height for unstackable freight', note);
  }
  return repairs;
}

function resetTo(value, what, note) {
  note(`${what} replaced by the default`);
  return value;
}

function repairBranding(branding, fallback, note) {
  if (!isRecord(branding)) return resetTo(fallback, 'the branding', note);
  const repaired = { ...branding };
  for (const field of ['name', 'color', 'logo']) {
    const value = branding[field];
    if (typeof value !== 'string') repaired[field] = resetTo(fallback[field], `the branding ${field}`, note);
    else if (isTooLong(value, TEXT_LIMITS[field])) {
      repaired[field] = fallback[field];
      note(`the branding ${field} set aside: ${value.length} characters, more than ${TEXT_LIMITS[field]}`);
    }
  }
  return repaired;
}

function repairBolSettings(bol, note) {
  const repaired = readBolSettings(bol);
  // A document of before stations has none: that is no station, not a fault.
  const record = { station: '', ...(isRecord(bol) ? bol : {}) };
  const wrong = Object.keys(repaired).filter((key) => repaired[key] !== record[key]);
  if (wrong.length > 0) note(`the bill of lading settings: ${wrong.join(', ')} replaced by the default`);
  return repaired;
}

function repairQuoteSettings(quote, note) {
  const repaired = readQuoteSettings(quote);
  const record = isRecord(quote) ? quote : {};
  const wrong = Object.keys(STORED_QUOTE_CHECKS).filter((key) => !STORED_QUOTE_CHECKS[key](record[key]));
  if (wrong.length > 0) note(`the quote settings: ${wrong.join(', ')} replaced by the default`);
  return repaired;
}

function repairUnits(units, fallback, note) {
  if (!isRecord(units)) return resetTo(fallback, 'the units', note);
  const repaired = { ...units };
  for (const field of ['dim', 'wt']) {
    if (!EDITOR_UNITS[field].includes(units[field]))
      repaired[field] = resetTo(fallback[field], UNIT_NAMES[field], note);
  }
  return repaired;
}

// A copy of a record whose four piece values have the right kind (a value
// of any other kind becomes empty text), or null for what is no record. A
// quantity of the wrong kind is removed: the piece then counts once.
function repairPieceFields(piece, what, note) {
  if (!isRecord(piece)) return null;
  const repaired = { ...piece };
  const wrong = PIECE_FIELDS.filter((field) => !isPieceValue(piece[field]));
  for (const field of wrong) repaired[field] = '';
  if (wrong.length > 0) note(`${what}: ${wrong.join(', ')} emptied`);
  if (QTY_FIELD in piece && !isPieceValue(piece[QTY_FIELD])) {
    delete repaired[QTY_FIELD];
    note(`${what}: the quantity was removed`);
  }
  const wrongLines = wrongLineFields(piece);
  for (const field of wrongLines) delete repaired[field];
  if (wrongLines.length > 0) note(`${what}: ${wrongLines.join(', ')} removed`);
  return repaired;
}

// The entry's pieces that are records, their values repaired; empty when
// the entry has the shorter shape or no list.
function repairPieceList(entry, what, note) {
  if (!('pieces' in entry)) return [];
  if (!Array.isArray(entry.pieces)) {
    note(`${what}: the piece list was not a list`);
    return [];
  }
  return entry.pieces
    .map((piece, k) => {
      const name = `${what}, piece ${k + 1}`;
      return repairPieceFields(piece, name, note) ?? dropped(name, 'not a record', note);
    })
    .filter(Boolean);
}

// A document of before the quote book carries its history, which moves into
// the book. Entries past the chosen limit (newest first, so the oldest) are
// cut on reading, where the notice tells it and the stored text is kept, not
// by the book's next change, which would lose them without a word.
function repairHistory(history, limit, note) {
  if (!Array.isArray(history)) return resetTo([], 'the history', note);
  const kept = history.length > limit ? history.slice(0, limit) : history;
  if (kept !== history) note(`the history cut to its newest ${limit} of ${history.length} entries`);
  return kept.map((entry, i) => repairEntry(entry, `history entry ${i + 1}`, note)).filter(Boolean);
}

function dropped(what, why, note) {
  note(`${what} dropped: ${why}`);
  return null;
}

// The entry with its fields of the wrong kind repaired, or null when what
// makes it an entry (a class, a density, a piece) is missing.
function repairEntry(entry, what, note) {
  if (!isRecord(entry)) return dropped(what, 'not a record', note);
  const Class = typeof entry.Class === 'string' ? toNumber(entry.Class) : entry.Class;
  if (!(typeof Class === 'number' && Number.isFinite(Class))) return dropped(what, 'the class is not a number', note);
  // Density is text as shown (an imported one may hold any text).
  const Density = typeof entry.Density === 'number' ? fixed(entry.Density, 2) : entry.Density;
  if (typeof Density !== 'string') return dropped(what, 'no density', note);
  if (isTooLong(Density, TEXT_LIMITS.value)) return dropped(what, 'the density text is too long', note);
  if (JSON.stringify(entry).length > TEXT_LIMITS.entry) return dropped(what, 'larger than a megabyte', note);
  const repaired = { ...entry, Class, Density };
  if (Class !== entry.Class || Density !== entry.Density)
    note(`${what}: class or density rewritten as stored by the page`);

  const pieces = repairPieceList(entry, what, note);
  if (pieces.length > 0) {
    repaired.pieces = pieces;
    // The first-piece copy follows the list it copies.
    const wrong = PIECE_FIELDS.filter((field) => !isPieceValue(entry[field]));
    for (const field of wrong) repaired[field] = pieces[0][field];
    if (wrong.length > 0) note(`${what}: ${wrong.join(', ')} copied from its first piece`);
  } else {
    // The shorter shape: the entry's own four fields are its one piece.
    delete repaired.pieces;
    const piece = repairPieceFields(entry, what, note);
    for (const field of PIECE_FIELDS) repaired[field] = piece[field];
    if (PIECE_FIELDS.every((field) => repaired[field] === '')) return dropped(what, 'no piece', note);
  }
  if ('details' in entry) {
    // Details keep what reads as set; the rest goes, and none at all is no field.
    const details = setDetails(entry.details);
    if (Object.keys(details).length > 0) repaired.details = details;
    else delete repaired.details;
    if (JSON.stringify(details) !== JSON.stringify(entry.details)) note(`${what}: details of the wrong kind removed`);
  }
  if ('timestamp' in entry && (typeof entry.timestamp !== 'string' || isTooLong(entry.timestamp, TEXT_LIMITS.value))) {
    delete repaired.timestamp;
    note(`${what}: the time was removed`);
  }
  // Missing units, or a missing unit inside them, stand for inches and
  // pounds; only units of another kind are removed.
  if ('units' in entry) {
    if (!isRecord(entry.units)) {
      delete repaired.units;
      note(`${what}: the units were removed`);
    } else {
      const units = { ...entry.units };
      const wrong = ['dim', 'wt'].filter((field) => field in units && !EDITOR_UNITS[field].includes(units[field]));
      for (const field of wrong) delete units[field];
      if (wrong.length > 0) note(`${what}: ${wrong.map((field) => UNIT_NAMES[field]).join(' and ')} removed`);
      repaired.units = units;
    }
  }
  return repaired;
}
