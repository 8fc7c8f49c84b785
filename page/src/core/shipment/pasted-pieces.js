// Pieces read from text copied out of a spreadsheet or a packing list: one
// line per piece, columns separated by tabs (spreadsheets), semicolons or
// commas (CSV text). Columns go L, W, H, Weight, then Qty and a description,
// unless a first line names them. What each line gave, or why it gave
// nothing, is told back so that nothing is dropped in silence.
import { LINE_FIELD_NAMES, LINE_TEXT_LIMITS } from './line-fields.js';
import { MAX_QUANTITY, readQuantity } from '../measure/quantity.js';
import { countOf, skippedLinesSentence } from '../text/skipped-lines.js';
import { finishedSteps } from '../text/sliced-work.js';
import { UNIT_NAMES } from '../measure/units.js';
import { cellNumber } from './pasted-cells.js';
import { separatorOf, textLines, trimmedCells } from '../text/separated-values.js';
import {
  DESC_FIELD,
  FIELD_NAMES,
  POSITIONAL_COLUMNS,
  headerColumns,
  headerUnits,
  readHeader,
} from './pasted-header.js';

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
    for (const line of textLines(text)) yield trimmedCells(line, separator);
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

// Values of one column, one per line, for one field: the number texts (a
// line field's texts, as they are), and the lines whose value the field
// does not take.
export function readColumnValues(column, field) {
  const values = [];
  const skipped = [];
  const limit = LINE_TEXT_LIMITS[field];
  if (limit !== undefined) {
    for (const { line, text } of column) {
      // Refused rather than cut, as the field does with typing.
      if (text.length <= limit) values.push(text);
      else skipped.push({ line, reason: `the ${LINE_FIELD_NAMES[field]} is longer than ${limit} characters` });
    }
    return { values, skipped };
  }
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

// The notice after a paste or an import: what was taken (`verb` "Pasted" or
// "Imported"), what was skipped and why, the units the editor switched to,
// and the columns no field takes.
export function piecesNotice({ verb, taken, skipped, switchedTo = [], ignoredColumns = [], refusal = null }) {
  if (refusal) return `Nothing was ${verb.toLowerCase()}: ${refusal}.`;
  const parts = [];
  if (switchedTo.length > 0) {
    parts.push(`Switched to ${switchedTo.map((unit) => UNIT_NAMES[unit]).join(' and ')}, as the columns are headed.`);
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
