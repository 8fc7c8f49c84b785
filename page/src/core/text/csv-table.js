// A CSV file of rows and named columns, as the address book and the kept
// products exchange them: written as the history file is (every cell
// quoted, text a spreadsheet would run as a formula guarded, a byte order
// mark for spreadsheets), read as pasted pieces are (tab, semicolon or comma
// separated, quoted cells).
import {
  BYTE_ORDER_MARK,
  csvLine,
  guardText,
  separatorOf,
  textLines,
  trimmedCells,
  unguardText,
} from './separated-values.js';

export function csvTable(rows) {
  return `${BYTE_ORDER_MARK}${rows.map((cells) => csvLine(cells.map((cell) => guardText(String(cell))))).join('\n')}`;
}

// The rows that hold something, each { line (from 1), cells }, and the
// separator the text uses (null for one column).
export function readCsvTable(text) {
  const body = text.startsWith(BYTE_ORDER_MARK) ? text.slice(BYTE_ORDER_MARK.length) : text;
  const separator = separatorOf(body);
  const rows = [];
  let line = 0;
  for (const raw of textLines(body)) {
    line += 1;
    const cells = trimmedCells(raw, separator).map(unguardText);
    if (cells.some((cell) => cell !== '')) rows.push({ line, cells });
  }
  return { rows, separator };
}

// Folded words of a header cell joined: "NMFC item" gives "nmfcitem".
export const headerName = (cell) => cell.toLowerCase().replace(/[^a-z0-9]+/g, '');

// The first columns of a header as a message names them: "Name", "Address 1"…
export function headerSample(cells) {
  const quoted = cells.slice(0, 2).map((cell) => `"${cell}"`);
  return `${quoted.join(', ')}…`;
}
