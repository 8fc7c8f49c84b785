// Number reading and number texts shared by every part of the page.

// Longest leading decimal number after leading white space: optional sign,
// digits with an optional decimal point, optional exponent.
const leadingNumber = /^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)/;

// A number is taken unchanged; anything else is read as text, and text
// without a leading decimal number is not-a-number.
export function toNumber(value) {
  if (typeof value === 'number') return value;
  const match = leadingNumber.exec(String(value ?? ''));
  return match ? Number(match[1]) : NaN;
}

// A number as the page's number fields take it: a point for decimals, no
// grouping; and one whose whole part is grouped by commas, as the page
// writes every amount ("1,250", "22,500.5").
const PLAIN_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;
const COMMA_THOUSANDS = /^[+-]?\d{1,3}(?:,\d{3})+(?:\.\d+)?$/;

// The text of one number, plain or (unless `thousands` is false) grouped by
// thousands, without its commas: "1,250" gives "1250". Null for text that
// is not one number: a word after it ("12 ctn"), a comma out of place
// ("1,25"), blanks.
export function numberText(text, { thousands = true } = {}) {
  if (PLAIN_NUMBER.test(text)) return text;
  return thousands && COMMA_THOUSANDS.test(text) ? text.replaceAll(',', '') : null;
}

// A count or a weight typed in a field, read the one way every such field
// is read (numberText, blanks around it ignored); NaN for anything else.
export function typedNumber(text) {
  const plain = numberText(text.trim());
  return plain === null ? NaN : Number(plain);
}

// A count typed in a field: a whole number, an empty field counting none;
// NaN for anything else.
export function typedCount(text) {
  if (text.trim() === '') return 0;
  const n = typedNumber(text);
  return Number.isSafeInteger(n) && n >= 0 ? n : NaN;
}

// The shortest decimal text that reads back as the same double (121.92,
// 226.8, 10); the engine's number-to-text conversion is exactly that.
export function shortest(x) {
  return String(x);
}

// `digits` decimals of the exact double, a value exactly halfway going away
// from zero. toFixed rounds the exact binary value and breaks ties towards
// the larger magnitude; from 1e21 on it would switch to exponent notation,
// but those doubles are whole numbers, so their digits are written out.
export function fixed(x, digits) {
  if (!Number.isFinite(x) || Math.abs(x) < 1e21) return x.toFixed(digits);
  const decimals = digits > 0 ? `.${'0'.repeat(digits)}` : '';
  return `${BigInt(x)}${decimals}`;
}

// The double nearest to `x` rounded to two decimals.
export function round2(x) {
  return Number(fixed(x, 2));
}

// A number text with its whole part grouped by thousands, as every amount
// the page writes: "11,143", "4,810.5", "-1,250.00". `x` is a number
// (written in its shortest form) or a decimal text such as fixed() gives.
export function grouped(x) {
  const text = typeof x === 'number' ? shortest(x) : x;
  return text.replace(/^([+-]?)(\d+)/, (_, sign, digits) => sign + digits.replace(/\B(?=(\d{3})+$)/g, ','));
}

// How a piece field is shown: text unchanged, a number in its shortest form,
// and a value that is no number at all (not-a-number, a missing value) as
// nothing, the way a number input shows it.
export function fieldText(value) {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && !Number.isNaN(value)) return shortest(value);
  return '';
}

// A size in characters (the storage counts those) or bytes, as KB or MB:
// the page writes plain text, so a character is about a byte.
export function sizeText(characters) {
  if (characters >= 1024 * 1024) return `${(characters / (1024 * 1024)).toFixed(1)} MB`;
  return `${Math.max(1, Math.round(characters / 1024))} KB`;
}
