// Pasted text as lines of cells, and the numbers a cell holds: the
// separator the text uses, cells split around quotes, and commas read as
// decimal marks or digit grouping as the text's kind asks.

// The lines of a text, one by one (a long text is not split at once).
export function* textLines(text) {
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
export function separatorOf(text) {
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
