// The numbers a pasted cell holds, commas read as decimal marks or digit
// grouping as the text's kind asks, and which pastes a number field takes
// as its own.
import { numberText } from '../measure/numbers.js';

// No number a field takes is longer than this.
const LONGEST_FIELD_VALUE = 100;

const POINT_THOUSANDS_DECIMAL_COMMA = /^[+-]?\d{1,3}(?:\.\d{3})+,\d+$/;
const DECIMAL_COMMA = /^[+-]?\d*,\d+$/;
// Blanks a spreadsheet groups digits with: space, no-break and thin spaces.
const DIGIT_GROUP_BLANKS = /(?<=\d)[\u0020\u00a0\u2009\u202f](?=\d{3}(?:\D|$))/g;

// A number written with a decimal comma, its whole part plain or grouped by
// points ("48,5", "1.250,5"), as the number's text with a point; or null.
function decimalCommaText(text) {
  if (POINT_THOUSANDS_DECIMAL_COMMA.test(text)) return text.replaceAll('.', '').replace(',', '.');
  return DECIMAL_COMMA.test(text) ? text.replace(',', '.') : null;
}

// How a cell's commas are read: `decimalComma` in tab and semicolon text
// ("48,5"); `thousandsComma` where a comma before exactly three digits
// groups them ("1,250" as a weight in any text, any quoted number in comma
// text). Returns the number's text, or null when the cell holds no number.
export function cellNumber(cell, { decimalComma, thousandsComma }) {
  if (cell.length > LONGEST_FIELD_VALUE) return null;
  const text = cell.replace(DIGIT_GROUP_BLANKS, '');
  const plain = numberText(text, { thousands: thousandsComma }) ?? (decimalComma ? decimalCommaText(text) : null);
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
