// Whether an entry read from a history file is one a calculation could have
// recorded: its time is a date, its class is a class of its scale, its
// density and class are what its pieces give (the file is in inches and
// pounds), and its pieces are within what any piece can be. A line that fails is
// skipped with the reason rather than shown with a class nobody calculated.
import { fixed, shortest } from '../measure/numbers.js';
import { PIECE_FIELDS } from '../measure/piece.js';
import { classForDensity } from '../classes/density-scales.js';
import { shipmentDensity } from '../classes/shipment-totals.js';
import { isPastFileLimit } from '../measure/piece-limits.js';
import { defaultUnits } from '../measure/units.js';
import { TEXT_LIMITS, isTooLong } from '../text/text-limits.js';
import { DETAIL_TEXT_FIELDS } from '../shipment/quote-details.js';
import { LINE_FIELD_NAMES, LINE_TEXT_LIMITS } from '../shipment/line-fields.js';

// A date as the program writes it (2026-05-01T14:34:00.000Z), and the
// shorter ISO 8601 forms a spreadsheet or a person writes: the date alone,
// a blank for the "T", no seconds, no fraction, an offset or none.
const ISO_TIME = /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d{1,9})?)?(Z|[+-]\d{2}:?\d{2})?)?$/;

// The time of an imported line as the program writes times (ISO 8601 in
// UTC, so every reader shows it alike), '' for none, or null for a text that
// is no date of the calendar (2026-02-30, 25:00, "yesterday"). A time
// without an offset is local time, as ECMAScript reads it.
const WRITTEN_TIME = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

export function importedTime(text) {
  if (text === '') return '';
  // The form the program writes, in one test: most lines of most files.
  if (WRITTEN_TIME.test(text)) {
    const date = new Date(text);
    if (!Number.isNaN(date.getTime()) && date.toISOString() === text) return text;
  }
  const parts = ISO_TIME.exec(text);
  if (!parts) return null;
  const [year, month, day, hour = 0, minute = 0, second = 0] = parts.slice(1, 7).map((part) => Number(part ?? 0));
  const offset = parts[7];
  const fraction = /\.(\d{1,3})/.exec(text.slice(16))?.[1] ?? '0';
  const ms = Number(fraction.padEnd(3, '0'));
  const utc = Date.UTC(year, month - 1, day, hour, minute, second, ms);
  const date = new Date(utc);
  const exists =
    date.getUTCMonth() === month - 1 && date.getUTCDate() === day && hour < 24 && minute < 60 && second < 60;
  if (!exists) return null;
  if (offset === undefined && parts[4] === undefined) return date.toISOString();
  if (offset === undefined) return new Date(year, month - 1, day, hour, minute, second, ms).toISOString();
  return new Date(utc - offsetMinutes(offset) * 60_000).toISOString();
}

function offsetMinutes(offset) {
  if (offset === 'Z') return 0;
  const digits = offset.replace(':', '');
  const minutes = Number(digits.slice(1, 3)) * 60 + Number(digits.slice(3, 5));
  return digits[0] === '-' ? -minutes : minutes;
}

// The leading decimal number of a density text and its count of decimals.
const DENSITY_NUMBER = /^\s*(\d+)(?:\.(\d+))?/;

// Whether `value` could be written as `written` with `decimals`: within
// half a unit of the last decimal, either way, since programs round a
// value halfway between the other way (0.625 is 0.63 here, 0.62 rounded
// half to even). A hair of slack keeps the exact halfway value in, which
// doubles put a hair either side.
function writtenAs(value, written, decimals) {
  if (fixed(value, decimals) === fixed(written, decimals)) return true;
  const halfUnit = 0.5 * 10 ** -decimals;
  return Math.abs(value - written) <= halfUnit * (1 + 1e-9);
}

// Every detail and line text is held to what its field takes when typed: a
// longer one would come back on the page as a field the page refuses (a
// quote number too long to save as a PDF).
function tooLongText(entry) {
  for (const { key, label, limit } of DETAIL_TEXT_FIELDS) {
    if (isTooLong(entry.details?.[key], limit))
      return `the ${label.toLowerCase()} field is longer than ${limit} characters`;
  }
  for (const piece of entry.pieces) {
    for (const [field, limit] of Object.entries(LINE_TEXT_LIMITS)) {
      if (isTooLong(piece[field], limit))
        return `a line's ${LINE_FIELD_NAMES[field]} is longer than ${limit} characters`;
    }
  }
  return null;
}

// The reason the entry is unfit, or null. `entry` as the reader makes it:
// piece values and the density as texts, the class a number; `scale` the
// one its line names. Its time is checked on its own (importedTime).
export function importedEntryFault(entry, scale) {
  if (!scale.rows.some((row) => row.class === entry.Class)) {
    return `class ${shortest(entry.Class)} is not on the ${scale.label} scale`;
  }
  const tooLong = tooLongText(entry);
  if (tooLong) return tooLong;
  // Longer texts would be set aside as damaged when the history is next read.
  if (isTooLong(entry.Density, TEXT_LIMITS.value)) return `the density is longer than ${TEXT_LIMITS.value} characters`;
  for (const piece of entry.pieces) {
    for (const field of PIECE_FIELDS) {
      const value = piece[field];
      if (isTooLong(value, TEXT_LIMITS.value)) return `a piece value is longer than ${TEXT_LIMITS.value} characters`;
      if (!(Number(value) > 0)) return 'a piece has a value that is not greater than 0';
      if (isPastFileLimit(value, field)) return 'a piece is larger than any LTL piece can be';
    }
  }
  const density = shipmentDensity(entry.pieces, defaultUnits());
  if (!(Number.isFinite(density) && density > 0)) return 'its pieces give no density';
  const written = DENSITY_NUMBER.exec(entry.Density);
  if (!written) return 'the density is not a number';
  // Compared at the decimals written (a spreadsheet may drop the second);
  // more than ten say nothing more.
  const decimals = Math.min(written[2]?.length ?? 0, 10);
  if (!writtenAs(density, Number(written[0]), decimals)) {
    return `the density ${entry.Density.trim()} is not what its pieces give (${fixed(density, 2)})`;
  }
  const cls = classForDensity(density, scale);
  if (cls !== entry.Class) {
    return `class ${shortest(entry.Class)} is not what its pieces give (class ${shortest(cls)})`;
  }
  return null;
}
