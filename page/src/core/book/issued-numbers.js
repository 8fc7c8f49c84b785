// The highest quote and BOL numbers handed out, kept in the quote book
// beside the quotes ({ quote: { [prefix]: number }, bill: { [start]: serial } })
// and moved in the same transaction that records a paper: numbering never
// starts again below them, whatever became of the settings.
import { numberStart, serialOf } from '../bol/bol-number.js';
import { quoteNumberOf } from '../shipment/quote-number.js';
import { papersOf } from './sent-papers.js';

// Where each kind's numbers are counted, and how a number reads there.
const COUNTERS = {
  quote: { scope: (settings) => settings.prefix, read: quoteNumberOf },
  bill: { scope: numberStart, read: serialOf },
};

// `issued` with `number` of `kind`, handed out under `settings`, counted.
export function withIssued(issued, kind, number, settings) {
  const { scope, read } = COUNTERS[kind];
  const value = read(settings, number);
  const counts = { ...issued?.[kind] };
  const where = scope(settings);
  if (value === null || (counts[where] ?? 0) >= value) return issued ?? {};
  return { ...issued, [kind]: { ...counts, [where]: value } };
}

// The numbers of `kind` an entry shows went out: its papers', and a bill's
// number kept in its details (a bill holds one only once it went out, or
// when typed, as in quotes kept before papers were). A quote number in the
// details proves nothing: every quote is calculated with the one offered.
function numbersIn(kind, entry) {
  const sent = papersOf(entry)
    .filter(([paperKind]) => paperKind === kind)
    .map(([, paper]) => paper.number);
  const billNumber = kind === 'bill' ? entry?.details?.bill?.number : undefined;
  return [billNumber, ...sent].filter((number) => typeof number === 'string');
}

// The lowest next number of `kind` under `settings` that the book allows:
// one past the highest it has counted or any of its `entries` holds.
export function nextFloor(kind, settings, issued, entries) {
  const { scope, read } = COUNTERS[kind];
  let highest = issued?.[kind]?.[scope(settings)] ?? 0;
  for (const entry of entries) {
    for (const number of numbersIn(kind, entry)) {
      const value = read(settings, number);
      if (value !== null && value > highest) highest = value;
    }
  }
  return highest + 1;
}
