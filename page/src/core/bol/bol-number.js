// Bill of lading numbers: the standard 17 digits (a GS1 company prefix and a
// serial, or "04" and a serial, then a check digit), the settings that hand
// them out, and the next serial once a bill carrying one has gone out.
// Several desks share one prefix through a station number: its digits lead
// the serial, so two stations never hand out the same number.

const BOL_DIGITS = 17;
// A bill numbered without a company prefix starts so, as the standard asks.
const NO_PREFIX_START = '04';
export const DEFAULT_BOL_SETTINGS = Object.freeze({ prefix: '', station: '', next: 1 });

const PREFIX = /^(\d{7,10})?$/;
const STATION = /^\d{0,2}$/;

// What every number of these settings starts with: the prefix (or "04") and
// the station's digits.
export const numberStart = ({ prefix, station = '' }) => `${prefix === '' ? NO_PREFIX_START : prefix}${station}`;

// The largest serial that fits after the start in the 16 digits before the
// check digit.
export function maxSerial(settings) {
  return 10 ** (BOL_DIGITS - 1 - numberStart(settings).length) - 1;
}

// Once the last serial has gone out the next one is past the range: no
// number is offered until the settings give a new one.
export const bolNumbersUsedUp = (settings) => settings.next > maxSerial(settings);

export const usedUpBolMessage = (settings) =>
  `Every BOL number starting ${numberStart(settings)} has been handed out: set a new GS1 company prefix, ` +
  "station or next serial in Settings → Defaults, or type the carrier's own number.";

// Checks of each setting as typed: a wrong one is refused.
export const BOL_SETTING_CHECKS = {
  prefix: (value) => typeof value === 'string' && PREFIX.test(value),
  station: (value) => typeof value === 'string' && STATION.test(value),
  next: (value) => Number.isInteger(value) && value >= 1 && value <= maxSerial({ prefix: '' }),
};

// The stored settings; a wrong prefix or station reads as the default, and
// so does a serial past the range, but for the one just past it, which says
// the range is used up.
export function readBolSettings(stored) {
  const record = typeof stored === 'object' && stored !== null ? stored : {};
  const prefix = BOL_SETTING_CHECKS.prefix(record.prefix) ? record.prefix : DEFAULT_BOL_SETTINGS.prefix;
  const station = BOL_SETTING_CHECKS.station(record.station) ? record.station : DEFAULT_BOL_SETTINGS.station;
  const fits = Number.isInteger(record.next) && record.next >= 1 && record.next <= maxSerial({ prefix, station }) + 1;
  return { prefix, station, next: fits ? record.next : DEFAULT_BOL_SETTINGS.next };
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

// The number with the start of these settings and `serial`, zero-padded to
// 16 digits, then the check digit.
function numberWith(settings, serial) {
  const start = numberStart(settings);
  const body = `${start}${String(serial).padStart(BOL_DIGITS - 1 - start.length, '0')}`;
  return `${body}${gs1CheckDigit(body)}`;
}

// The number a new shipment is offered, or '' once the range is used up.
export const offeredBolNumber = (settings) => (bolNumbersUsedUp(settings) ? '' : numberWith(settings, settings.next));

// The serial of `number` under these settings, or null for a number of
// other settings (or the carrier's own).
export function serialOf(settings, number) {
  const start = numberStart(settings);
  if (!isStandardBolNumber(number) || !number.startsWith(start)) return null;
  return Number(number.slice(start.length, -1));
}

// The next serial after a bill with `number` was saved or printed: one past
// its serial when it is a number of these settings at or past the next one
// (offered, or typed ahead), otherwise as it was; never handed out twice,
// and past the last one the range is used up.
export function nextAfterBill(settings, number) {
  const serial = serialOf(settings, number);
  return serial !== null && serial >= settings.next ? serial + 1 : settings.next;
}
