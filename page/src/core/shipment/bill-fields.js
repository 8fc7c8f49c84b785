// The bill of lading's own fields, kept in the shipment's details as `bill`:
// the carrier and the references, the freight charge terms, COD, declared
// value, the emergency number and the customer's orders. Like the details, a
// stored bill keeps only the fields that are set.
import { typedCount, typedNumber } from '../measure/numbers.js';

// The freight charge terms, each with the words a reader sees for it (the
// bill's section, the quote book file, the copied text).
export const TERMS_WORDS = [
  ['prepaid', 'Prepaid'],
  ['collect', 'Collect'],
  ['third-party', 'Third party'],
];
const TERMS = TERMS_WORDS.map(([value]) => value);
const COD_FEE_TERMS = ['collect', 'prepaid'];
const DECLARED_VALUE_UNITS = ['per pound', 'per shipment'];

// Text fields: their key, the page's field, the label messages use and the
// longest text each takes (longer text is refused, never cut).
export const BILL_TEXT_FIELDS = [
  { key: 'number', id: 'bol-number', label: 'BOL number', limit: 40 },
  { key: 'carrier', id: 'bol-carrier', label: 'Carrier name', limit: 60 },
  { key: 'scac', id: 'bol-scac', label: 'SCAC', limit: 4 },
  { key: 'pro', id: 'bol-pro', label: 'PRO number', limit: 30 },
  { key: 'trailer', id: 'bol-trailer', label: 'Trailer number', limit: 30 },
  { key: 'seal', id: 'bol-seal', label: 'Seal numbers', limit: 60 },
  { key: 'sid', id: 'bol-sid', label: 'SID#', limit: 30 },
  { key: 'cid', id: 'bol-cid', label: 'CID#', limit: 30 },
  { key: 'location', id: 'bol-location', label: 'Location #', limit: 30 },
  { key: 'billTo', id: 'bol-bill-to', label: 'Bill to', limit: 300 },
  { key: 'specialInstructions', id: 'bol-special-instructions', label: 'Special instructions', limit: 200 },
  { key: 'codAmount', id: 'bol-cod-amount', label: 'COD amount', limit: 20 },
  { key: 'declaredValue', id: 'bol-declared-value', label: 'Declared value', limit: 20 },
  // The number with the registrant's name and contract number, as 49 CFR
  // 172.604 asks: "800-424-9300 (CHEMTREC, CCN 778899)".
  { key: 'emergencyPhone', id: 'bol-emergency-phone', label: 'Emergency response telephone number', limit: 60 },
  { key: 'orders', id: 'bol-orders', label: 'Customer orders', limit: 1000 },
];

// Choices: the field, its values (the first is the default) and, for a box,
// a boolean.
export const BILL_CHOICES = [
  { key: 'terms', id: 'bol-terms', values: TERMS },
  { key: 'codFeeTerms', id: 'bol-cod-fee-terms', values: COD_FEE_TERMS },
  { key: 'declaredValueUnit', id: 'bol-declared-value-unit', values: DECLARED_VALUE_UNITS },
];
export const CUSTOMER_CHECK = { key: 'codCustomerCheck', id: 'bol-cod-customer-check' };

export function emptyBill() {
  return {
    ...Object.fromEntries(BILL_TEXT_FIELDS.map(({ key }) => [key, ''])),
    ...Object.fromEntries(BILL_CHOICES.map(({ key, values }) => [key, values[0]])),
    [CUSTOMER_CHECK.key]: false,
  };
}

// A full bill from what was stored: anything of the wrong kind reads as not set.
export function readBill(stored) {
  const bill = emptyBill();
  if (typeof stored !== 'object' || stored === null) return bill;
  for (const { key } of BILL_TEXT_FIELDS) if (typeof stored[key] === 'string') bill[key] = stored[key];
  for (const { key, values } of BILL_CHOICES) if (values.includes(stored[key])) bill[key] = stored[key];
  if (typeof stored[CUSTOMER_CHECK.key] === 'boolean') bill[CUSTOMER_CHECK.key] = stored[CUSTOMER_CHECK.key];
  return bill;
}

// Only the fields that differ from a new bill's, in their order.
export function setBill(bill) {
  const full = readBill(bill);
  const empty = emptyBill();
  return Object.fromEntries(Object.entries(full).filter(([key, value]) => value !== empty[key]));
}

// Whether the bill says more than its offered number.
export function billBeyond(bill, offeredNumber) {
  const set = setBill(bill);
  if (set.number === offeredNumber) delete set.number;
  return Object.keys(set).length > 0;
}

const SCAC = /^[A-Z]{2,4}$/;

// The message for a text that a field does not take, or null.
export function billTextFault(key, text) {
  const { label, limit } = BILL_TEXT_FIELDS.find((field) => field.key === key);
  if (text.length > limit)
    return `${label} can hold at most ${limit} characters; ${text.length} were given. Shorten it.`;
  if (key === 'scac' && text !== '' && !SCAC.test(text)) return 'SCAC: type 2 to 4 letters (as ODFL).';
  return null;
}

// The orders page 1 has room for.
export const MAX_ORDERS = 8;

// Customer orders, one a line: "number; packages; weight; Y or N (pallet or
// slip); additional information". Parts left out are empty.
function orderRow(line) {
  const [number = '', packages = '', weight = '', palletSlip = '', ...info] = line.split(';').map((p) => p.trim());
  return { number, packages, weight, palletSlip, info: info.join('; ') };
}

const isBlank = (line) => line.trim() === '';

export function orderRows(orders) {
  return orders
    .split('\n')
    .filter((line) => !isBlank(line))
    .map(orderRow);
}

// An order's weight is in pounds, as every weight on the bill: its unit may
// be written ("1,250 lbs"); a weight in another unit is not taken, as the
// bill would print a number the clerk did not write.
const POUNDS_WORD = /\s*lbs?$/i;

function orderPounds(weight) {
  if (weight === '') return 0;
  const pounds = typedNumber(weight.replace(POUNDS_WORD, ''));
  return Number.isFinite(pounds) && pounds > 0 ? pounds : NaN;
}

// An order's packages and weight as numbers, read as every count and
// weight the page takes: a part left out is 0, one that is no number NaN.
export const orderAmounts = ({ packages, weight }) => ({ packages: typedCount(packages), weight: orderPounds(weight) });

// The message for the first order whose packages or weight is no number,
// naming its line of the field, or null.
export function ordersFault(orders) {
  const lines = orders.split('\n');
  for (let i = 0; i < lines.length; i += 1) {
    if (isBlank(lines[i])) continue;
    const order = orderRow(lines[i]);
    const amounts = orderAmounts(order);
    const where = `Customer orders, line ${i + 1}`;
    if (Number.isNaN(amounts.packages))
      return `${where}: type the packages as a whole number (12 or 1,250), not "${order.packages}".`;
    if (Number.isNaN(amounts.weight))
      return `${where}: type the weight in pounds (800, 1,250 or 1,250 lbs), not "${order.weight}".`;
  }
  return null;
}
