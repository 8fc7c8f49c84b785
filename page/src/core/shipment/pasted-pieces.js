// Pieces read from text copied out of a spreadsheet or a packing list: one
// line per piece, columns separated by tabs (spreadsheets), semicolons or
// commas (CSV text). Columns go L, W, H, Weight, then Qty and a description,
// unless a first line names them. What each line gave, or why it gave
// nothing, is told back so that nothing is dropped in silence.
import { LINE_TEXT_LIMITS } from './line-fields.js';
import { MAX_QUANTITY, readQuantity } from '../measure/quantity.js';
import { countOf, skippedLinesSentence } from '../text/skipped-lines.js';
import { finishedSteps } from '../text/sliced-work.js';

export const DESC_FIELD = 'Desc';

const MEASURE_FIELDS = ['L', 'W', 'H', 'Weight'];
const POSITIONAL_COLUMNS = [...MEASURE_FIELDS, 'Qty', DESC_FIELD];
const FIELD_NAMES = {
  L: 'length',
  W: 'width',
  H: 'height',
  Weight: 'weight',
  Qty: 'quantity',
  [DESC_FIELD]: 'description',
};

// Column names as a header writes them, lower case and without blanks.
const HEADER_NAMES = new Map([
  ...['l', 'length', 'len'].map((name) => [name, 'L']),
  ...['w', 'width'].map((name) => [name, 'W']),
  ...['h', 'height', 'ht'].map((name) => [name, 'H']),
  ...['weight', 'wt', 'grossweight', 'grosswt'].map((name) => [name, 'Weight']),
  ...['qty', 'quantity', 'pcs', 'pieces'].map((name) => [name, 'Qty']),
  ...['description', 'desc', 'commodity', 'item', 'product'].map((name) => [name, DESC_FIELD]),
]);

// Unit words a header may carry, and the unit each stands for; units the
// editor has no switch for are named so that the refusal can say why.
const UNIT_WORDS = new Map([
  ...['in', 'inch', 'inches'].map((word) => [word, { kind: 'dim', unit: 'in' }]),
  ...['cm', 'centimetre', 'centimetres', 'centimeter', 'centimeters'].map((word) => [
    word,
    { kind: 'dim', unit: 'cm' },
  ]),
  ...['mm', 'm', 'ft', 'feet'].map((word) => [word, { kind: 'dim', unit: word }]),
  ...['lb', 'lbs', 'pound', 'pounds'].map((word) => [word, { kind: 'wt', unit: 'lbs' }]),
  ...['kg', 'kgs', 'kilogram', 'kilograms', 'kilo', 'kilos'].map((word) => [word, { kind: 'wt', unit: 'kg' }]),
  ...['g', 't', 'oz'].map((word) => [word, { kind: 'wt', unit: word }]),
]);
const EDITOR_UNITS = { dim: ['in', 'cm'], wt: ['lbs', 'kg'] };
const KIND_OF_FIELD = { L: 'dim', W: 'dim', H: 'dim', Weight: 'wt' };
const KIND_NAMES = { dim: 'length', wt: 'weight' };

// ---- lines and cells ---------------------------------------------------------

// The lines of a text, one by one (a long text is not split at once).
function* textLines(text) {
  const lineBreak = /\r\n|\r|\n/g;
  let start = 0;
  for (;;) {
    const match = lineBreak.exec(text);
    yield text.slice(start, match ? match.index : text.length);
    if (!match) return;
    start = match.index + match[0].length;
  }
}

// The separator of the text: a tab anywhere makes it spreadsheet text;
// otherwise the first line's semicolons or commas, whichever it holds more
// of outside quotes; text with neither is one column.
function separatorOf(text) {
  if (text.includes('\t')) return '\t';
  let first = '';
  for (const line of textLines(text)) {
    if (line.trim() === '') continue;
    first = line;
    break;
  }
  const counts = { ',': 0, ';': 0 };
  let quoted = false;
  for (const ch of first) {
    if (ch === '"') quoted = !quoted;
    else if (!quoted && ch in counts) counts[ch] += 1;
  }
  if (counts[';'] > counts[',']) return ';';
  return counts[','] > 0 ? ',' : null;
}

// The cells of a line, empty ones kept in their place (a missing weight is
// an empty cell, not a shift of the columns). A cell that starts with a
// quote runs to its closing quote, doubled quotes inside standing for one.
export function splitCells(line, separator) {
  if (separator === null) return [line.trim()];
  const cells = [];
  let at = 0;
  for (;;) {
    let cell;
    if (line[at] === '"') {
      let end = at + 1;
      cell = '';
      for (;;) {
        const quote = line.indexOf('"', end);
        if (quote === -1) {
          cell += line.slice(end);
          end = line.length;
          break;
        }
        cell += line.slice(end, quote);
        if (line[quote + 1] !== '"') {
          end = quote + 1;
          break;
        }
        cell += '"';
        end = quote + 2;
      }
      const next = line.indexOf(separator, end);
      at = next === -1 ? line.length + 1 : next + 1;
    } else {
      const next = line.indexOf(separator, at);
      cell = line.slice(at, next === -1 ? line.length : next);
      at = next === -1 ? line.length + 1 : next + 1;
    }
    cells.push(cell.trim());
    if (at > line.length) return cells;
  }
}

// ---- numbers -----------------------------------------------------------------

// No number a field takes is longer than this.
const LONGEST_FIELD_VALUE = 100;

// A number as the editor's number fields take it: a point for decimals, no
// grouping, no leading plus, no dangling point.
const PLAIN_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;
const COMMA_THOUSANDS = /^[+-]?\d{1,3}(?:,\d{3})+(?:\.\d+)?$/;
const POINT_THOUSANDS_DECIMAL_COMMA = /^[+-]?\d{1,3}(?:\.\d{3})+,\d+$/;
const DECIMAL_COMMA = /^[+-]?\d*,\d+$/;
// Blanks a spreadsheet groups digits with: space, no-break and thin spaces.
const DIGIT_GROUP_BLANKS = /(?<=\d)[\u0020\u00a0\u2009\u202f](?=\d{3}(?:\D|$))/g;

// How a cell's commas are read: `decimalComma` in tab and semicolon text
// ("48,5"); `thousandsComma` where a comma before exactly three digits
// groups them ("1,250" as a weight in any text, any quoted number in comma
// text). Returns the number's text, or null when the cell holds no number.
export function cellNumber(cell, { decimalComma, thousandsComma }) {
  if (cell.length > LONGEST_FIELD_VALUE) return null;
  const text = cell.replace(DIGIT_GROUP_BLANKS, '');
  let plain = null;
  if (PLAIN_NUMBER.test(text)) plain = text;
  else if (thousandsComma && COMMA_THOUSANDS.test(text)) plain = text.replaceAll(',', '');
  else if (decimalComma && POINT_THOUSANDS_DECIMAL_COMMA.test(text)) plain = text.replaceAll('.', '').replace(',', '.');
  else if (decimalComma && DECIMAL_COMMA.test(text)) plain = text.replace(',', '.');
  if (plain === null) return null;
  return plain.replace(/^\+/, '').replace(/\.(?=$|[eE])/, '');
}

// ---- the header --------------------------------------------------------------

function headerWords(cell) {
  return cell
    .toLowerCase()
    .replace(/["″]/g, ' in ')
    .split(/[\s()[\].,:/_-]+/)
    .filter(Boolean);
}

// The field a header cell names and the unit words it carries. "in" beside
// another unit word is the preposition ("Length in cm").
function readHeaderCell(cell) {
  const words = headerWords(cell);
  let units = words.filter((word) => UNIT_WORDS.has(word));
  if (units.length > 1) units = units.filter((word) => word !== 'in');
  const nameWords = words.filter((word) => !UNIT_WORDS.has(word) || !units.includes(word));
  const named = nameWords.filter((word) => word !== 'in');
  let field = HEADER_NAMES.get(named.join(''));
  if (!field) {
    const fields = new Set(named.map((word) => HEADER_NAMES.get(word)).filter(Boolean));
    if (fields.size === 1) [field] = fields;
  }
  // A lone unit word is no name ("in" or "kg" alone names no column).
  return { field: field ?? null, units: units.map((word) => UNIT_WORDS.get(word)) };
}

// A first line whose cells hold no number and name at least one column.
function readHeader(cells, numberOf) {
  if (cells.some((cell, k) => cell !== '' && numberOf(cell, k) !== null)) return null;
  const read = cells.map(readHeaderCell);
  return read.some(({ field }) => field) ? read : null;
}

// The unit of each kind the header names, or the reason it cannot be used.
function headerUnits(header) {
  const found = { dim: new Set(), wt: new Set() };
  for (const { field, units } of header) {
    for (const { kind, unit } of units) {
      const fieldKind = KIND_OF_FIELD[field];
      if (fieldKind && fieldKind !== kind) {
        return { refusal: `the ${FIELD_NAMES[field]} column is headed with a ${KIND_NAMES[kind]} unit (${unit})` };
      }
      found[kind].add(unit);
    }
  }
  const units = { dim: null, wt: null };
  for (const kind of ['dim', 'wt']) {
    const named = [...found[kind]];
    if (named.length > 1) {
      return {
        refusal: `the ${KIND_NAMES[kind]} columns are in different units (${named.join(' and ')}); put them in one unit`,
      };
    }
    if (named.length === 1 && !EDITOR_UNITS[kind].includes(named[0])) {
      return {
        refusal: `${KIND_NAMES[kind]}s in ${named[0]} cannot be entered; use ${EDITOR_UNITS[kind].join(' or ')}`,
      };
    }
    units[kind] = named[0] ?? null;
  }
  return { units };
}

// Which field each column fills: the header's names, or else the positions.
function headerColumns(header) {
  const columns = header.map(({ field }) => field);
  const seen = new Set();
  for (const field of columns) {
    if (!field) continue;
    if (seen.has(field)) return { refusal: `two columns are headed ${FIELD_NAMES[field]}` };
    seen.add(field);
  }
  const missing = MEASURE_FIELDS.filter((field) => !seen.has(field));
  if (missing.length > 0) {
    return { refusal: `no column is headed ${missing.map((field) => FIELD_NAMES[field]).join(', ')}` };
  }
  return { columns };
}

// ---- lines into pieces -------------------------------------------------------

// The piece of one line, or the first reason (in column order) it gives none.
function readLine(cells, columns, numberOf) {
  const piece = {};
  for (const [k, field] of columns.entries()) {
    if (!field) continue;
    const cell = cells[k] ?? '';
    if (field === DESC_FIELD) {
      // Refused rather than cut, as the description field does with typing.
      const limit = LINE_TEXT_LIMITS[DESC_FIELD];
      if (cell.length > limit) return { reason: `the description is longer than ${limit} characters` };
      if (cell !== '') piece[DESC_FIELD] = cell;
      continue;
    }
    if (field === 'Qty' && cell === '') continue;
    if (cell === '') return { reason: `no ${FIELD_NAMES[field]}` };
    const number = numberOf(cell, k);
    if (number === null) return { reason: `${FIELD_NAMES[field]} is not a number` };
    if (field === 'Qty' && readQuantity(number) === null) {
      return { reason: `quantity is not a whole number from 1 to ${MAX_QUANTITY}` };
    }
    piece[field] = number;
  }
  return { piece: { L: piece.L, W: piece.W, H: piece.H, Weight: piece.Weight, ...piece } };
}

// Positions without a header: L, W, H, Weight, Qty, description. A fifth
// column that holds no number on any line is the description.
function positionalColumns(rows, numberOf) {
  const width = rows.reduce((widest, { cells }) => Math.max(widest, cells.length), 0);
  const columns = POSITIONAL_COLUMNS.slice(0, Math.min(width, POSITIONAL_COLUMNS.length));
  const fifthIsText =
    width === 5 && rows.every(({ cells }) => (cells[4] ?? '') === '' || numberOf(cells[4], 4) === null);
  if (fifthIsText) columns[4] = DESC_FIELD;
  return columns;
}

const isBlank = (cells) => cells.every((cell) => cell === '');

// True for pasted text that is more than one value: a tab, or a line break
// before the last line's end (a single copied cell comes with one at its end).
export function holdsSeveralCells(text) {
  return /\t|[\r\n]/.test(text.replace(/[\r\n]+$/, ''));
}

// True for pasted text a number field takes as its own paste: one value,
// short enough to be a number. Anything else is read here, so that a huge
// line gets a notice rather than the field's slow refusal.
export function isFieldPaste(text) {
  return text.length <= LONGEST_FIELD_VALUE && !holdsSeveralCells(text);
}

// Lines read between two steps of a long read.
const LINES_PER_STEP = 500;

// Reads pasted or imported text. Returns { pieces, skipped, units, refusal,
// column, ignoredColumns }: the pieces in line order (number
// texts as the editor's fields take them, Qty and Desc where given), every
// line that held something but gave no piece as { line (from 1), reason },
// the units the header names ({ dim, wt }, each null when not named), the
// reason nothing can be taken (or null), `column` for text of one value per
// line (values for one field down the rows), whether any line carried a
// description, and the header's names of the columns no field takes.
export function readPastedPieces(text) {
  return finishedSteps(readPastedPiecesInSteps(text));
}

// The same read in steps (see sliced-work.js), yielding the lines read.
export function* readPastedPiecesInSteps(text) {
  const separator = separatorOf(text);
  function* lineCells() {
    for (const line of textLines(text)) yield splitCells(line, separator);
  }
  return yield* readRowsInSteps(lineCells(), separator);
}

// Reads the rows of a table copied from a spreadsheet (arrays of the cells'
// shown texts), as spreadsheet text of tab-separated lines is read; a row
// is a line.
export function readTablePieces(tableRows) {
  return finishedSteps(readTablePiecesInSteps(tableRows));
}

export function* readTablePiecesInSteps(tableRows) {
  const width = tableRows.reduce((widest, cells) => Math.max(widest, cells.length), 0);
  const lineCells = tableRows.map((cells) => cells.map((cell) => cell.trim()));
  return yield* readRowsInSteps(lineCells, width > 1 ? '\t' : null);
}

// The rows' cells are taken in one pass and read in a second (the columns
// of text without a header depend on every row); each yields how many lines
// it has done.
function* readRowsInSteps(lineCells, separator) {
  const numberRules = (field) => ({
    decimalComma: separator === '\t' || separator === ';',
    // A weight of "1,250" is a thousand and more in every kind of text.
    thousandsComma: separator === ',' || field === 'Weight',
  });
  let columns = null;
  const numberOf = (cell, k) => cellNumber(cell, numberRules(columns ? columns[k] : POSITIONAL_COLUMNS[k]));
  const rows = [];
  let lineNumber = 0;
  for (const cells of lineCells) {
    lineNumber += 1;
    if (!isBlank(cells)) rows.push({ line: lineNumber, cells });
    if (lineNumber % LINES_PER_STEP === 0) yield lineNumber;
  }
  const result = { pieces: [], skipped: [], units: { dim: null, wt: null }, refusal: null, column: null };
  result.ignoredColumns = [];
  if (rows.length === 0) return { ...result, refusal: 'the text holds no values' };

  const header = readHeader(rows[0].cells, numberOf);
  if (header) {
    const fromUnits = headerUnits(header);
    const fromColumns = headerColumns(header);
    const refusal = fromUnits.refusal ?? fromColumns.refusal;
    if (refusal) return { ...result, refusal };
    result.units = fromUnits.units;
    columns = fromColumns.columns;
    result.ignoredColumns = rows[0].cells.filter((cell, k) => cell !== '' && !columns[k]);
    rows.shift();
  } else if (separator === null) {
    return { ...result, column: rows.map(({ line, cells }) => ({ line, text: cells[0] })) };
  } else {
    columns = positionalColumns(rows, numberOf);
  }
  for (const [k, { line, cells }] of rows.entries()) {
    const read = readLine(cells, columns, numberOf);
    if (read.reason) result.skipped.push({ line, reason: read.reason });
    else result.pieces.push(read.piece);
    if (k % LINES_PER_STEP === LINES_PER_STEP - 1) yield k + 1;
  }
  return result;
}

// Values of one column, one per line, for one field: the number texts, and
// the lines whose value is no number.
export function readColumnValues(column, field) {
  const values = [];
  const skipped = [];
  const rules = { decimalComma: true, thousandsComma: field === 'Weight' };
  for (const { line, text } of column) {
    const number = cellNumber(text, rules);
    if (number === null) skipped.push({ line, reason: `${FIELD_NAMES[field]} is not a number` });
    else values.push(number);
  }
  return { values, skipped };
}

// "Left out the column "Notes"." / "... the columns "Notes", "Ref" and "PO"."
function ignoredColumnsSentence(names) {
  const quoted = names.map((name) => `"${name}"`);
  const list = quoted.length === 1 ? quoted[0] : `${quoted.slice(0, -1).join(', ')} and ${quoted.at(-1)}`;
  return `Left out the ${quoted.length === 1 ? 'column' : 'columns'} ${list}: no field takes ${quoted.length === 1 ? 'it' : 'them'}.`;
}

const UNIT_TEXTS = { in: 'inches', cm: 'centimetres', lbs: 'pounds', kg: 'kilograms' };

// The notice after a paste or an import: what was taken (`verb` "Pasted" or
// "Imported"), what was skipped and why, the units the editor switched to,
// and the columns no field takes.
export function piecesNotice({ verb, taken, skipped, switchedTo = [], ignoredColumns = [], refusal = null }) {
  if (refusal) return `Nothing was ${verb.toLowerCase()}: ${refusal}.`;
  const parts = [];
  if (switchedTo.length > 0) {
    parts.push(`Switched to ${switchedTo.map((unit) => UNIT_TEXTS[unit]).join(' and ')}, as the columns are headed.`);
  }
  parts.push(
    taken === 0
      ? `Nothing was ${verb.toLowerCase()}: no line holds a piece.`
      : `${verb} ${countOf(taken, 'row', 'rows')}.`,
  );
  if (skipped.length > 0) parts.push(skippedLinesSentence(skipped));
  if (taken > 0 && ignoredColumns.length > 0) parts.push(ignoredColumnsSentence(ignoredColumns));
  return parts.join(' ');
}
