// Quote numbers and how long a quote holds: the settings (prefix, the next
// number, days valid), the number a new shipment is offered, and the next
// number once a quote carrying one has gone out.
import { localDayText } from '../text/local-day.js';

export const DEFAULT_QUOTE_SETTINGS = Object.freeze({ prefix: 'Q-', next: 1, validDays: 30 });

export const QUOTE_PREFIX_LIMIT = 20;
export const MAX_QUOTE_NUMBER = 999999999;
export const MAX_VALID_DAYS = 365;
const NUMBER_DIGITS = 6;

const wholeIn = (value, low, high) => Number.isInteger(value) && value >= low && value <= high;

// Checks of each setting as typed: a wrong one is refused.
export const QUOTE_SETTING_CHECKS = {
  prefix: (value) => typeof value === 'string' && value.length <= QUOTE_PREFIX_LIMIT,
  next: (value) => wholeIn(value, 1, MAX_QUOTE_NUMBER),
  validDays: (value) => wholeIn(value, 1, MAX_VALID_DAYS),
};

// Checks of each stored setting: the next number may stand one past the
// last, which says every number has been handed out.
export const STORED_QUOTE_CHECKS = {
  ...QUOTE_SETTING_CHECKS,
  next: (value) => wholeIn(value, 1, MAX_QUOTE_NUMBER + 1),
};

// The settings as stored, a setting of the wrong kind replaced by its default.
export function readQuoteSettings(stored) {
  const record = typeof stored === 'object' && stored !== null ? stored : {};
  return Object.fromEntries(
    Object.entries(STORED_QUOTE_CHECKS).map(([key, check]) => [
      key,
      check(record[key]) ? record[key] : DEFAULT_QUOTE_SETTINGS[key],
    ]),
  );
}

export const quoteNumbersUsedUp = ({ next }) => next > MAX_QUOTE_NUMBER;

export const usedUpQuoteMessage = ({ prefix }) =>
  `Every quote number ${prefix ? `of prefix ${prefix} ` : ''}has been handed out: ` +
  'set a new prefix or next number in Settings → Defaults.';

// "Q-000124": the prefix and the number, at least six digits; '' once every
// number has been handed out.
export function quoteReference(settings) {
  if (quoteNumbersUsedUp(settings)) return '';
  return `${settings.prefix}${String(settings.next).padStart(NUMBER_DIGITS, '0')}`;
}

// The number of `reference` under the prefix, or null for another kind.
export function quoteNumberOf({ prefix }, reference) {
  if (!reference.startsWith(prefix)) return null;
  const digits = reference.slice(prefix.length);
  return /^\d{1,9}$/.test(digits) ? Number(digits) : null;
}

// The next number after a quote with `reference` was saved or printed: one
// past the reference's number when it is the prefix and digits at or past the
// next number (an offered number, or one the user typed ahead), otherwise as
// it was. A number is never handed out twice by advancing past it; past the
// last one every number is used up.
export function nextAfterQuote(settings, reference) {
  const number = quoteNumberOf(settings, reference);
  return number !== null && number >= settings.next ? number + 1 : settings.next;
}

// The day a quote made on `day` (a local date) stops being valid.
export function validUntil(day, validDays) {
  const until = new Date(day.getFullYear(), day.getMonth(), day.getDate());
  until.setDate(until.getDate() + validDays);
  return until;
}

// The quote's dates as it prints and copies them: { issued, validUntil },
// for a quote made at `now`.
export function quoteDates(now, validDays) {
  return { issued: localDayText(now), validUntil: localDayText(validUntil(now, validDays)) };
}
