// The papers a quote sent out (its PDF, its bill of lading) as the book
// keeps them. Once a paper goes out, the quote's entry holds the shipment
// as it went, and `papers` names each paper's number, a key of what it said
// and when it was made: { quote: { number, key, at }, bill: { … } }. A paper
// made again with the same number and the same key is a reprint (same
// number, same date); a shipment changed since takes the next number, so a
// number never names two different papers.
import { copyPiece } from '../measure/piece.js';
import { copyListedPiece } from '../shipment/shipment.js';
import { setDetails } from '../shipment/quote-details.js';
import { LONG_ENTRY_LINES, collapsedLines } from './collapsed-lines.js';

export const PAPER_KINDS = ['quote', 'bill'];

// A long shipment is kept with its identical neighbouring lines collapsed:
// the same class and density in far less of the book.
export const keptPieces = (pieces) => (pieces.length >= LONG_ENTRY_LINES ? collapsedLines(pieces) : pieces);

// `entry` (the quote's calculation) holding `shipment` as it went out: its
// lines with their fields and its details, the bill with its number. The
// result, its time and its units stay the calculation's.
export function entryAsSent(entry, { pieces, details }) {
  const lines = keptPieces(pieces).map(copyListedPiece);
  const calculation = { ...entry };
  delete calculation.details;
  delete calculation.papers;
  const set = setDetails(details);
  return {
    ...calculation,
    pieces: lines,
    ...copyPiece(lines[0]),
    ...(Object.keys(set).length > 0 ? { details: set } : {}),
    ...(entry.papers ? { papers: entry.papers } : {}),
  };
}

// The paper's number as the shipment gives it: the quote number, or the
// bill's number.
export const numberIn = (kind, details) => (kind === 'quote' ? details.reference : (details.bill?.number ?? ''));

// The details with `number` as the paper's number.
export function withNumber(kind, details, number) {
  if (kind === 'quote') return { ...details, reference: number };
  return { ...details, bill: { ...details.bill, number } };
}

// A short text that differs for papers that say different things: the
// entry's result, units and shipment, but for its times, the papers and the
// paper's own number. The quote does not print the bill's fields.
function paperContent(kind, entry) {
  const content = { ...entry };
  delete content.timestamp;
  delete content.papers;
  const details = { ...entry.details };
  if (kind === 'quote') {
    delete details.reference;
    delete details.bill;
  } else if (details.bill) {
    details.bill = { ...details.bill };
    delete details.bill.number;
  }
  return JSON.stringify({ ...content, details });
}

// cyrb53: a fast 53-bit string hash; a key names content, it guards nothing.
function hash53(text) {
  let h1 = 0xdeadbeef;
  let h2 = 0x41c6ce57;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    h1 = Math.imul(h1 ^ code, 2654435761);
    h2 = Math.imul(h2 ^ code, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  return (4294967296 * (2097151 & h2) + (h1 >>> 0)).toString(36);
}

export const paperKey = (kind, entry) => hash53(paperContent(kind, entry));

// The entry with a paper of `kind` recorded as gone out with `number` at `at`.
export function withPaper(entry, kind, number, at) {
  const paper = { number, key: paperKey(kind, entry), at: at.toISOString() };
  return { ...entry, papers: { ...entry.papers, [kind]: paper } };
}

// Where a paper going out from the quote `kept` (an entry of the book)
// with the shipment `sent` (entryAsSent of it) is recorded: in its place
// while every paper it already sent still says what `sent` says, else as a
// new quote of its own, made at `at`, so the book never loses what went
// out. { replaces, entry }: whether it takes the quote's place, and the
// entry before the new paper is added (the papers still true kept).
export function paperHome(kept, sent, at) {
  const papers = papersOf(kept);
  const stillTrue = papers.filter(([kind, paper]) => paperKey(kind, sent) === paper.key);
  if (stillTrue.length === papers.length) return { replaces: true, entry: sent };
  const entry = { ...sent, timestamp: at.toISOString() };
  delete entry.papers;
  if (stillTrue.length > 0) entry.papers = Object.fromEntries(stillTrue);
  return { replaces: false, entry };
}

// A number and a time, as a file gives a paper; a kept paper has its key too.
const isFiledPaper = (paper) =>
  typeof paper?.number === 'string' && paper.number !== '' && !Number.isNaN(Date.parse(paper?.at));
const isPaper = (paper) => isFiledPaper(paper) && typeof paper.key === 'string';

// The papers an entry records, as [kind, paper]; anything malformed (an
// imported file's) is passed over.
export function papersOf(entry) {
  const papers = entry?.papers;
  if (typeof papers !== 'object' || papers === null) return [];
  return PAPER_KINDS.filter((kind) => isPaper(papers[kind])).map((kind) => [kind, papers[kind]]);
}

// `entry` read from a file with the papers it names ({ kind: { number, at } }),
// each keyed by what the entry says: the file holds the quote as it went out.
export function withFiledPapers(entry, papers) {
  let kept = entry;
  for (const kind of PAPER_KINDS) {
    const paper = papers?.[kind];
    if (isFiledPaper(paper)) kept = withPaper(kept, kind, paper.number, new Date(paper.at));
  }
  return kept;
}

export const paperIndexKey = (kind, number) => `${kind} ${number}`;

// How a paper of `kind` about to go out with `number` is numbered, given
// the paper the book holds under that number (`known`, or undefined) and
// the entry it would record (`entry`, or null when the quote is not in the
// book): 'new' (the number is free), 'reprint' (the same paper again, made
// at `known.at`) or 'renumber' (the number went out on another paper).
export function paperNumbering(kind, known, entry) {
  if (!known) return { how: 'new' };
  if (entry && paperKey(kind, entry) === known.key) return { how: 'reprint', at: new Date(known.at) };
  return { how: 'renumber' };
}
