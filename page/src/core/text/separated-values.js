// Lines of separated values as spreadsheets write and read them (the quote
// book CSV, pasted and imported packing lists, the address book and product
// files): where a line ends, which separator a text uses, a line's cells
// split around quotes or written quoted, and the guard that keeps a text
// from running as a formula.

// Spreadsheets take a file that starts with it as UTF-8.
export const BYTE_ORDER_MARK = '\uFEFF';

// A line ends at a line feed, a carriage return and line feed, or a lone
// carriage return (as older Mac programs write).
export const LINE_END = /\r\n|\r|\n/;

// The separator a line holds more of outside quotes: ';' when semicolons
// outnumber commas, ',' when it holds any comma, else null. Counted in one
// pass; a doubled quote leaves and re-enters.
export function commaOrSemicolon(line) {
  const counts = { ',': 0, ';': 0 };
  let quoted = false;
  for (const ch of line) {
    if (ch === '"') quoted = !quoted;
    else if (!quoted && ch in counts) counts[ch] += 1;
  }
  if (counts[';'] > counts[',']) return ';';
  return counts[','] > 0 ? ',' : null;
}

// The quote that closes the quoted run opened at `start` (doubled quotes
// inside stand for one), or -1 when it never closes.
export function quotedRunClose(line, start) {
  let quote = line.indexOf('"', start + 1);
  while (quote !== -1 && line[quote + 1] === '"') quote = line.indexOf('"', quote + 2);
  return quote;
}

// Text a spreadsheet would run as a formula gets a leading apostrophe, which
// makes the spreadsheet show it as text; so does text that starts with one,
// so that reading takes exactly one off.
const GUARDED = /^[=+\-@\t\r']/;
export const guardText = (text) => (GUARDED.test(text) ? `'${text}` : text);
export const unguardText = (text) => (text.startsWith("'") && GUARDED.test(text.slice(1)) ? text.slice(1) : text);

// The lines of a text, one by one (a long text is not split at once).
export function* textLines(text) {
  const lineBreak = new RegExp(LINE_END, 'g');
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
export function separatorOf(text) {
  if (text.includes('\t')) return '\t';
  let first = '';
  for (const line of textLines(text)) {
    if (line.trim() === '') continue;
    first = line;
    break;
  }
  return commaOrSemicolon(first);
}

// The cells of a line as written, empty ones kept in their place (a missing
// weight is an empty cell, not a shift of the columns; a spreadsheet leaves
// an empty cell unquoted). A cell that starts with a quote runs to its
// closing quote, doubled quotes inside standing for one. Blanks are the
// cell's: readers of typed lists trim them (below), the quote book keeps its
// texts as they were typed.
export function splitCells(line, separator) {
  if (separator === null) return [line];
  const cells = [];
  let at = 0;
  for (;;) {
    let cell;
    if (line[at] === '"') {
      // A quote that never closes runs to the end of the line.
      const close = quotedRunClose(line, at);
      const end = close === -1 ? line.length : close + 1;
      cell = line.slice(at + 1, close === -1 ? line.length : close).replaceAll('""', '"');
      const next = line.indexOf(separator, end);
      at = next === -1 ? line.length + 1 : next + 1;
    } else {
      const next = line.indexOf(separator, at);
      cell = line.slice(at, next === -1 ? line.length : next);
      at = next === -1 ? line.length + 1 : next + 1;
    }
    cells.push(cell);
    if (at > line.length) return cells;
  }
}

// The cells of a typed or pasted list, where blanks around a value are
// nobody's data.
export const trimmedCells = (line, separator) => splitCells(line, separator).map((cell) => cell.trim());

// A line of cells written for a spreadsheet: each quoted, quotes inside
// doubled.
const quotedCell = (text) => `"${String(text).replace(/"/g, '""')}"`;
export const csvLine = (cells) => cells.map(quotedCell).join(',');
