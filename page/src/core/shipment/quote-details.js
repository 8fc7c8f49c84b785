// The details of a quote: who ships to whom, from where to where, when, the
// services asked for and notes. Held by the working shipment beside its
// pieces; a stored entry keeps only the details that are set. A bill of
// lading's fields, once any is set, are the details' `bill`
// (core/bol/bill-fields.js).
import { readBill, setBill } from './bill-fields.js';

// Text fields in the order the page, the quote and Copy show them, with the
// longest text each takes (longer text is refused, never cut).
export const DETAIL_TEXT_FIELDS = [
  { key: 'reference', id: 'quote-reference', label: 'Quote number', limit: 40 },
  { key: 'shipper', id: 'quote-shipper', label: 'Shipper', limit: 300 },
  { key: 'consignee', id: 'quote-consignee', label: 'Consignee', limit: 300 },
  { key: 'origin', id: 'quote-origin', label: 'Origin', limit: 40 },
  { key: 'destination', id: 'quote-destination', label: 'Destination', limit: 40 },
  { key: 'pickupDate', id: 'quote-pickup-date', label: 'Pickup date', limit: 10 },
  { key: 'notes', id: 'quote-notes', label: 'Notes', limit: 1000 },
];

export const ACCESSORIALS = [
  { value: 'liftgate-pickup', label: 'Liftgate at pickup' },
  { value: 'liftgate-delivery', label: 'Liftgate at delivery' },
  { value: 'residential', label: 'Residential delivery' },
  { value: 'inside-delivery', label: 'Inside delivery' },
  { value: 'appointment', label: 'Delivery appointment' },
  { value: 'limited-access', label: 'Limited access' },
];
const PICKUP_DATE = /^\d{4}-\d{2}-\d{2}$/;
// The years a pickup can be in: a typed "0031" is a slip, not a date.
export const PICKUP_YEARS = Object.freeze({ first: 2000, last: 2099 });
export const PICKUP_DATE_MESSAGE =
  `Pickup date: type a date from ${PICKUP_YEARS.first} to ${PICKUP_YEARS.last} ` +
  'as 2026-12-16, 12/16/2026 or 12162026.';

export const emptyDetails = () => ({
  reference: '',
  shipper: '',
  consignee: '',
  origin: '',
  destination: '',
  pickupDate: '',
  accessorials: [],
  notes: '',
});

const isText = (value) => typeof value === 'string';

// Full details from what was stored (or nothing): text of another kind, a
// pickup date that is no date and services this page does not know read as
// not set; services keep the page's order, once each.
export function readDetails(stored) {
  const details = emptyDetails();
  if (typeof stored !== 'object' || stored === null) return details;
  for (const { key } of DETAIL_TEXT_FIELDS) if (isText(stored[key])) details[key] = stored[key];
  if (!PICKUP_DATE.test(details.pickupDate)) details.pickupDate = '';
  const chosen = Array.isArray(stored.accessorials) ? stored.accessorials : [];
  details.accessorials = ACCESSORIALS.map(({ value }) => value).filter((value) => chosen.includes(value));
  if (Object.keys(setBill(stored.bill)).length > 0) details.bill = readBill(stored.bill);
  return details;
}

// Only the details that are set, in their order: what an entry stores.
export function setDetails(details) {
  const { bill, ...full } = readDetails(details);
  const set = Object.fromEntries(
    Object.entries(full).filter(([, value]) => (Array.isArray(value) ? value.length > 0 : value !== '')),
  );
  return bill ? { ...set, bill: setBill(bill) } : set;
}

export const hasDetails = (details) => Object.keys(setDetails(details)).length > 0;

// Whether the details say more than a new shipment's: its offered quote
// number alone does not count, nor the bill, which has a section of its own.
export function detailsBeyond(details, offeredReference) {
  const set = setDetails(details);
  delete set.bill;
  if (set.reference === offeredReference) delete set.reference;
  return Object.keys(set).length > 0;
}

// The ways a pickup date is typed: ISO (2026-12-16), month/day/year with
// slashes, dashes or points (12/16/2026) and the eight digits of that
// (12162026); each part in its group.
const TYPED_DATES = [
  [/^(\d{4})-(\d{1,2})-(\d{1,2})$/, ([year, month, day]) => [year, month, day]],
  [/^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})$/, ([month, day, year]) => [year, month, day]],
  [/^(\d{2})(\d{2})(\d{4})$/, ([month, day, year]) => [year, month, day]],
];

// A typed pickup date as stored ("2026-12-16"), '' for an empty field, or
// null for text that is no day of the calendar within PICKUP_YEARS.
export function readPickupDate(typed) {
  const text = typed.trim();
  if (text === '') return '';
  for (const [pattern, order] of TYPED_DATES) {
    const match = pattern.exec(text);
    if (!match) continue;
    const [year, month, day] = order(match.slice(1)).map(Number);
    if (year < PICKUP_YEARS.first || year > PICKUP_YEARS.last) return null;
    const date = new Date(Date.UTC(year, month - 1, day));
    if (date.getUTCMonth() !== month - 1 || date.getUTCDate() !== day) return null;
    return `${year}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
  }
  return null;
}

const textField = (key) => DETAIL_TEXT_FIELDS.find((field) => field.key === key);

// The message for a text too long for its field, or null when it fits.
export function detailTextFault(key, text) {
  const { label, limit } = textField(key);
  if (text.length <= limit) return null;
  return `${label} can hold at most ${limit} characters; ${text.length} were given. Shorten it.`;
}

export const accessorialLabel = (value) => ACCESSORIALS.find((item) => item.value === value)?.label ?? value;

// "From 60601 to Denver", "From 60601", "To Denver", or null.
export function routeText({ origin, destination }) {
  if (origin && destination) return `From ${origin} to ${destination}`;
  if (origin) return `From ${origin}`;
  return destination ? `To ${destination}` : null;
}

// "Accessorials: Liftgate at pickup, Residential delivery", or null.
export function accessorialsText({ accessorials }) {
  return accessorials.length > 0 ? `Accessorials: ${accessorials.map(accessorialLabel).join(', ')}` : null;
}

// The route, the pickup date and the services, a line each; only those given.
export function shipmentFacts(details) {
  return [
    routeText(details),
    details.pickupDate ? `Pickup date: ${details.pickupDate}` : null,
    accessorialsText(details),
  ].filter(Boolean);
}
