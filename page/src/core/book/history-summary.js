// Texts of one history item: the piece summary with its one-decimal weight
// total, and the timestamp line. Piece values appear as stored, unconverted.
import { fixed, grouped, toNumber } from '../measure/numbers.js';
import { entryPieces, entryShipment, entryUnits } from './history-entry.js';
import { pieceTexts } from '../measure/piece.js';
import { sumOverUnits, unitCount } from '../measure/quantity.js';

// Sum of the weights of every unit with one decimal. A weight that reads as
// no number (empty, or an imported "." ) counts as 0 rather than turning the
// sum into NaN.
export function totalWeightText(pieces) {
  const total = sumOverUnits(pieces, (piece) => {
    const weight = toNumber(piece.Weight);
    return Number.isNaN(weight) ? 0 : weight;
  });
  return fixed(total, 1);
}

const dimensionMark = (dim) => (dim === 'in' ? '"' : ' cm');

export function historySummary(entry) {
  const pieces = entryPieces(entry);
  const { dim, wt } = entryUnits(entry);
  const count = unitCount(pieces);
  if (count === 1) {
    const [l, w, h, weight] = pieceTexts(pieces[0]);
    const dims = [l, w, h].map((text) => text + dimensionMark(dim)).join('×');
    return `${dims} · ${weight} ${wt}`;
  }
  return `${count} pieces · ${totalWeightText(pieces)} ${wt} total`;
}

// "Q-000124 · BOL 04000000000000015 · Beta Ltd": the entry's quote number,
// its bill's number and its consignee's first line, those it has; empty
// text for an entry without any.
export function historyQuoteLine(entry) {
  const { reference, consignee, bill } = entryShipment(entry).details;
  const firstLine = consignee.split('\n').find((line) => line.trim() !== '') ?? '';
  const billNumber = bill?.number ? `BOL ${bill.number}` : '';
  return [reference, billNumber, firstLine.trim()].filter(Boolean).join(' · ');
}

// Month abbreviation and day, then two-digit hour and minute, in the user's
// locale and time zone. A timestamp that is no date (possible in an imported
// file) shows its own text instead of "Invalid Date".
export function formatTimestamp(iso, locale = undefined, timeZone = undefined) {
  if (iso == null || iso === '') return '';
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return String(iso);
  const { day, time } = timestampFormats(locale, timeZone);
  return `${day.format(date)} ${time.format(date)}`;
}

// Building a formatter costs far more than using one (toLocaleDateString
// builds one per call), and the history list formats up to 50 timestamps at
// every redraw; so one pair is kept per locale and time zone.
const formatsByPlace = new Map();

function timestampFormats(locale, timeZone) {
  const key = `${locale}|${timeZone}`;
  if (!formatsByPlace.has(key)) {
    formatsByPlace.set(key, {
      day: new Intl.DateTimeFormat(locale, { month: 'short', day: 'numeric', timeZone }),
      time: new Intl.DateTimeFormat(locale, { hour: '2-digit', minute: '2-digit', timeZone }),
    });
  }
  return formatsByPlace.get(key);
}

// The question "Clear All" asks before it empties a history of `count` entries.
export function clearAllQuestion(count) {
  const what = count === 1 ? 'the 1 quote' : `all ${grouped(count)} quotes`;
  return `Clear ${what} from the quote book? This cannot be undone.`;
}
