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
