// The history CSV file: writing the history as text and reading entries back.
// The file carries no units: every entry is written in inches and pounds
// (converted when it was recorded in centimetres or kilograms), and every
// entry read back counts as inches and pounds.
import { fieldText, toNumber } from './numbers.js';
import { HISTORY_LIMIT, copyPiece, entryPieces, entryUnits } from './history-entry.js';
import { totalWeightText } from './history-summary.js';
import { pieceInInchesAndPounds } from './units.js';

const HEADER = ['Timestamp', 'Pieces', 'Total Weight (lbs)', 'Density (lb/ft³)', 'Freight Class'];

function quoteField(text) {
  return `"${String(text).replace(/"/g, '""')}"`;
}

function csvLine(fields) {
  return fields.map(quoteField).join(',');
}

function pieceCode(piece, number) {
  const [l, w, h, weight] = [piece.L, piece.W, piece.H, piece.Weight].map(fieldText);
  return `P${number}:${l}x${w}x${h}/${weight}lbs`;
}

function entryLine(entry) {
  const units = entryUnits(entry);
  const pieces = entryPieces(entry).map((piece) => pieceInInchesAndPounds(piece, units));
  return csvLine([
    entry.timestamp ?? '',
    pieces.map((piece, i) => pieceCode(piece, i + 1)).join('; '),
    totalWeightText(pieces),
    fieldText(entry.Density),
    fieldText(entry.Class),
  ]);
}

export function historyToCsv(history) {
  return [csvLine(HEADER), ...history.map(entryLine)].join('\n');
}

// The date is the UTC one, so an export just after local midnight can carry
// yesterday's or tomorrow's date.
export function csvFileName(now) {
  return `freight-history-${now.toISOString().slice(0, 10)}.csv`;
}

// A column is a quoted run (inner quotes doubled) or an unquoted run up to
// the next comma. Commas between columns are skipped, so an empty field gives
// no column, and a lone opening quote falls back to an unquoted column.
const COLUMN = /"(?:[^"]|"")*"|[^,]+/g;

export function splitColumns(line) {
  return (line.match(COLUMN) ?? []).map((column) =>
    column.replace(/^"/, '').replace(/"$/, '').replace(/""/g, '"'),
  );
}

const PIECE = /P\d+:([\d.]+)x([\d.]+)x([\d.]+)\/([\d.]+)lbs/;

function readPieces(text) {
  return text
    .split(';')
    .map((part) => PIECE.exec(part.trim()))
    .filter(Boolean)
    .map(([, L, W, H, Weight]) => ({ L, W, H, Weight }));
}

// One entry from one line, or null for a line that does not fit. A class
// column without a number is unfit too: a class that is not a number would be
// stored as null and break every later reader of the entry.
function readEntry(line) {
  const columns = splitColumns(line);
  if (columns.length < 5) return null;
  const [timestamp, piecesText, , Density, classText] = columns;
  const pieces = readPieces(piecesText);
  const Class = toNumber(classText);
  if (pieces.length === 0 || !Number.isFinite(Class)) return null;
  const [first] = pieces;
  return {
    pieces,
    ...copyPiece(first),
    Density,
    Class,
    timestamp,
  };
}

// Entries in file order. The first line is taken as the header whatever it
// holds.
export function csvToEntries(text) {
  const lines = text.trim().split('\n').slice(1);
  return lines.map(readEntry).filter(Boolean);
}

// The history after an import: the file's entries first, in file order, then
// the existing ones, cut to the limit. Nothing is de-duplicated.
export function withImportedEntries(history, entries) {
  return [...entries, ...history].slice(0, HISTORY_LIMIT);
}
