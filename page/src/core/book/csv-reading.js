// The quote book CSV file, read back: entries from its lines, in steps.
// Every entry read counts as inches and pounds (the file carries no units).
import { toNumber } from '../measure/numbers.js';
import { copyPiece } from '../measure/piece.js';
import { CLASSIC_SCALE, DENSITY_SCALES } from '../classes/density-scales.js';
import { importedEntryFault, importedTime } from './imported-entry-check.js';
import { finishedSteps } from '../text/sliced-work.js';
import { readShipmentColumns, shipmentLayout } from './csv-shipment.js';
import { withFiledPapers } from './sent-papers.js';
import { linesOfUnits } from './file-lines.js';
import { LINE_END, commaOrSemicolon, quotedRunClose, splitCells } from '../text/separated-values.js';

// How much the reader takes between two reports of its progress: so many
// lines, or lines of so many characters, whichever comes first (the writer
// counts lines only).
export const READ_STEP = Object.freeze({ lines: 256, characters: 256 * 1024 });
const WHOLE = { lines: Infinity, characters: Infinity };

// The piece encoding as this program writes it, and as spreadsheets and
// people also write it: letters in any case, blanks around the numbers, and
// (in files with decimal commas) commas for decimal points. The exact form
// is tried first so that a part holding both reads as it always has.
const EXACT_PIECE = /P\d+:([\d.]+)x([\d.]+)x([\d.]+)\/([\d.]+)lbs/;
const LOOSE_PIECE = /P\s*\d+\s*:\s*([\d.]+)\s*x\s*([\d.]+)\s*x\s*([\d.]+)\s*\/\s*([\d.]+)\s*lbs/i;
const DECIMAL_COMMA_PIECE = /P\s*\d+\s*:\s*([\d.,]+)\s*x\s*([\d.,]+)\s*x\s*([\d.,]+)\s*\/\s*([\d.,]+)\s*lbs/i;

// How a file writes its fields: comma-separated with decimal points (as
// this program writes it), or semicolon-separated with decimal commas (as a
// spreadsheet saves it where the list separator is ";").
const COMMA_FILE = { separator: ',', loosePiece: LOOSE_PIECE, number: (text) => text };
const SEMICOLON_FILE = {
  separator: ';',
  loosePiece: DECIMAL_COMMA_PIECE,
  number: decimalPointNumber,
};

// "9,53" as "9.53". A test and a slice: a replace with groups costs several
// times as much, on every number of a large file.
const DECIMAL_COMMA_NUMBER = /^-?\d*,\d+$/;
function decimalPointNumber(text) {
  const trimmed = text.trim();
  if (!DECIMAL_COMMA_NUMBER.test(trimmed)) return trimmed;
  const comma = trimmed.indexOf(',');
  return `${trimmed.slice(0, comma)}.${trimmed.slice(comma + 1)}`;
}

function readPieces(text, shape) {
  return text
    .split(';')
    .map((part) => part.trim())
    .map((part) => EXACT_PIECE.exec(part) ?? shape.loosePiece.exec(part))
    .filter(Boolean)
    .map(([, ...values]) => {
      const [L, W, H, Weight] = values.map((value) => shape.number(value));
      return { L, W, H, Weight };
    });
}

// A field this long is no part of a history entry (and would not fit the
// page's storage); the line is reported rather than read.
export const MAX_FIELD_LENGTH = 1024 * 1024;

// The entry of one line, or the reason it cannot give one. A class column
// without a number is unfit too: a class that is not a number would be
// stored as null and break every later reader of the entry. So is an entry
// no calculation could have recorded (imported-entry-check.js).
function readLine(line, shape, layout) {
  const columns = splitCells(line, shape.separator);
  if (columns.some((column) => column.length > MAX_FIELD_LENGTH))
    return { reason: 'a field is longer than a megabyte' };
  if (columns.length < 5) return { reason: 'it has fewer than 5 fields' };
  const [timestampText, piecesText, , densityText, classText] = columns;
  const pieces = readPieces(piecesText, shape);
  if (pieces.length === 0) return { reason: 'no piece could be read' };
  const Class = toNumber(shape.number(classText));
  if (!Number.isFinite(Class)) return { reason: 'the class is not a number' };
  const timestamp = importedTime(timestampText.trim());
  if (timestamp === null) return { reason: `the time "${timestampText.slice(0, 40)}" is not a date` };
  const scale = scaleOfColumn(columns[5]);
  const shipment = layout ? readShipmentColumns(columns, layout) : { details: {}, units: [], papers: null };
  const read = {
    pieces: linesOfUnits(pieces, shipment.units),
    ...copyPiece(pieces[0]),
    Density: shape.number(densityText),
    Class,
    timestamp,
    ...(scale === CLASSIC_SCALE ? {} : { scale: scale.id }),
    ...(Object.keys(shipment.details).length > 0 ? { details: shipment.details } : {}),
  };
  const entry = withFiledPapers(read, shipment.papers);
  const fault = importedEntryFault(entry, scale);
  return fault ? { reason: fault } : { entry };
}

// The scale a sixth column names by id or label; anything else (no column,
// the carriage return of a CRLF line end, text of another program) is the
// classic scale.
function scaleOfColumn(column = '') {
  const name = column.trim();
  return DENSITY_SCALES.find((scale) => scale.id === name || scale.label === name) ?? CLASSIC_SCALE;
}

// The header line decides the shape: the separator it holds more of outside
// quotes.
const fileShape = (headerLine) => (commaOrSemicolon(headerLine) === ';' ? SEMICOLON_FILE : COMMA_FILE);

// Rows a spreadsheet writes for empty lines hold nothing to import or report.
const isEmptyRow = (line) => /^[\s,;"]*$/.test(line);

// Whether `line` ends inside a quoted field: one whose quote opens at the
// field's start (a quote inside an unquoted field is a plain character) and
// has not closed. Such a field goes on over the line end.
function endsInQuotedField(line, separator) {
  let at = line.indexOf('"');
  while (at !== -1) {
    if (at === 0 || line[at - 1] === separator) {
      const close = quotedRunClose(line, at);
      if (close === -1) return true;
      at = line.indexOf('"', close + 1);
    } else at = line.indexOf('"', at + 1);
  }
  return false;
}

// A quoted field runs over line ends for at most this many characters (the
// longest text the program writes is a note of 1,000); a quote that stays
// open longer is a stray one, and the line is read on its own.
const QUOTED_FIELD_REACH = 16 * 1024;

// Where the record that starts at `start` (its first line ending at `end`,
// the next line starting at `next`) ends: further lines are taken while a
// quoted field is open. Moves `lineEnds` past the lines it takes.
function recordEnd(body, start, { end, next }, lineEnds, separator) {
  const first = { end, next, lines: 1 };
  let record = first;
  while (endsInQuotedField(body.slice(start, record.end), separator)) {
    if (record.next > body.length || record.end - start > QUOTED_FIELD_REACH) {
      lineEnds.lastIndex = first.next;
      return first;
    }
    const lineEnd = lineEnds.exec(body);
    record = {
      end: lineEnd ? lineEnd.index : body.length,
      next: lineEnd ? lineEnds.lastIndex : body.length + 1,
      lines: record.lines + 1,
    };
  }
  return record;
}

// Reads a history file one step at a time: a generator that yields the part
// of the text read so far (0 to 1) after every step (see READ_STEP), so that
// a caller can let the page draw between steps, and returns what
// readHistoryCsv returns. NUL characters (a file saved as UTF-16 and read as
// UTF-8 has one after every letter) are dropped from every line.
export function* readHistoryCsvInSteps(text, step = READ_STEP) {
  const body = text.trim();
  const leading = text.slice(0, text.length - text.trimStart().length);
  let lineNumber = leading.split(LINE_END).length - 1;
  // A pattern of its own: two files may be read at once, step by step.
  const lineEnds = new RegExp(LINE_END, 'g');
  const entries = [];
  const skipped = [];
  let shape = null;
  let layout = null;
  const takeLine = (line) => {
    let read = readLine(line, shape, layout);
    if (!read.entry && shape !== COMMA_FILE) read = readLine(line, COMMA_FILE, layout);
    if (!read.entry) skipped.push({ line: lineNumber, reason: read.reason });
    else entries.push(read.entry);
  };
  let start = 0;
  let stepLines = 0;
  let stepStart = 0;
  while (start <= body.length && body.length > 0) {
    const lineEnd = lineEnds.exec(body);
    const physical = {
      end: lineEnd ? lineEnd.index : body.length,
      next: lineEnd ? lineEnds.lastIndex : body.length + 1,
      lines: 1,
    };
    // The header line has no field that runs over its end.
    const { end, next, lines } =
      shape === null ? physical : recordEnd(body, start, physical, lineEnds, shape.separator);
    const raw = body.slice(start, end);
    const line = raw.includes('\0') ? raw.replaceAll('\0', '') : raw;
    start = next;
    lineNumber += 1;
    // The header line decides the shape and is not read.
    if (shape === null) {
      shape = fileShape(line);
      layout = shipmentLayout(splitCells(line, shape.separator));
    } else if (!isEmptyRow(line)) takeLine(line);
    lineNumber += lines - 1;
    stepLines += lines;
    if (stepLines >= step.lines || start - stepStart >= step.characters) {
      yield Math.min(start, body.length) / body.length;
      stepLines = 0;
      stepStart = start;
    }
  }
  return { entries, taken: entries.length, skipped };
}

// Reads a history file. Returns { entries, taken, skipped }: the entries in
// file order (the quote book decides how many it keeps), how many lines
// gave an entry, and for every line that held something but gave no
// entry, its line number in the file (from 1) and the reason. The first line
// is taken as the header whatever it holds, and decides how every line is
// read first: a file whose header is comma-separated is read exactly as
// this program writes it; in a semicolon-separated file a line is read in
// that shape, and only a line that gives nothing so is read again as a
// comma line (a line pasted in from an exported file), so no line costs
// two readings unless the first fails.
export function readHistoryCsv(text) {
  return finishedSteps(readHistoryCsvInSteps(text, WHOLE));
}
