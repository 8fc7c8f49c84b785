// Bill of lading numbers: the standard 17 digits (a GS1 company prefix and a
// serial, or "04" and a serial, then a check digit), the settings that hand
// them out, and the next serial once a bill carrying one has gone out.

const BOL_DIGITS = 17;
// A bill numbered without a company prefix starts so, as the standard asks.
const NO_PREFIX_START = '04';
export const DEFAULT_BOL_SETTINGS = Object.freeze({ prefix: '', next: 1 });

const PREFIX = /^(\d{7,10})?$/;

// The largest serial that fits beside `prefix` in the 16 digits before the check digit.
export function maxSerial(prefix) {
  const start = prefix === '' ? NO_PREFIX_START : prefix;
  return 10 ** (BOL_DIGITS - 1 - start.length) - 1;
}

// Checks of each setting: a wrong one reads as its default.
export const BOL_SETTING_CHECKS = {
  prefix: (value) => typeof value === 'string' && PREFIX.test(value),
  next: (value) => Number.isInteger(value) && value >= 1 && value <= maxSerial(''),
};

export function readBolSettings(stored) {
  const record = typeof stored === 'object' && stored !== null ? stored : {};
  const prefix = BOL_SETTING_CHECKS.prefix(record.prefix) ? record.prefix : DEFAULT_BOL_SETTINGS.prefix;
  const fits = BOL_SETTING_CHECKS.next(record.next) && record.next <= maxSerial(prefix);
  return { prefix, next: fits ? record.next : DEFAULT_BOL_SETTINGS.next };
}

// The GS1 modulo-10 check digit of a string of digits: from the right, the
// digits weigh 3, 1, 3, …; the digit is 10 less the sum's last digit, 0 for 10.
export function gs1CheckDigit(digits) {
  let sum = 0;
  for (let i = 0; i < digits.length; i += 1) {
    const weight = i % 2 === 0 ? 3 : 1;
    sum += Number(digits[digits.length - 1 - i]) * weight;
  }
  return (10 - (sum % 10)) % 10;
}

const SEVENTEEN = /^\d{17}$/;

// Whether the number is the standard kind (17 digits whose last one checks):
// only such a number is printed as a barcode a scanner can check.
export const isStandardBolNumber = (number) =>
  SEVENTEEN.test(number) && gs1CheckDigit(number.slice(0, -1)) === Number(number.at(-1));

// The message for a typed number of 17 digits whose last one does not check,
// or null. Shorter or other numbers are the carrier's own and are kept.
export function bolNumberFault(number) {
  const text = number.trim();
  if (!SEVENTEEN.test(text) || isStandardBolNumber(text)) return null;
  const right = gs1CheckDigit(text.slice(0, -1));
  return `BOL number: the check digit of ${text.slice(0, -1)} is ${right}, not ${text.at(-1)}.`;
}

// The number a new shipment is offered: the prefix (or "04") and the serial
// zero-padded to 16 digits, then the check digit.
export function offeredBolNumber({ prefix, next }) {
  const start = prefix === '' ? NO_PREFIX_START : prefix;
  const body = `${start}${String(next).padStart(BOL_DIGITS - 1 - start.length, '0')}`;
  return `${body}${gs1CheckDigit(body)}`;
}

// The next serial after a bill with `number` was saved or printed: one past
// its serial when it is a number of these settings at or past the next one
// (offered, or typed ahead), otherwise as it was; never handed out twice.
export function nextAfterBill({ prefix, next }, number) {
  const start = prefix === '' ? NO_PREFIX_START : prefix;
  if (!isStandardBolNumber(number) || !number.startsWith(start)) return next;
  const serial = Number(number.slice(start.length, -1));
  return serial >= next ? Math.min(serial + 1, maxSerial(prefix)) : next;
}
