// The bill's lines in the copied text: only the fields that are set, in the
// bill's order.
import { TERMS_WORDS, setBill } from '../shipment/bill-fields.js';

const LABELS = [
  ['number', 'BOL'],
  ['carrier', 'Carrier'],
  ['scac', 'SCAC'],
  ['pro', 'PRO'],
  ['trailer', 'Trailer'],
  ['seal', 'Seal'],
  ['sid', 'SID#'],
  ['cid', 'CID#'],
  ['location', 'Location #'],
  ['terms', 'Freight charges'],
  ['billTo', 'Bill to'],
  ['specialInstructions', 'Special instructions'],
  ['codAmount', 'COD'],
  ['declaredValue', 'Declared value'],
  ['emergencyPhone', 'Emergency response telephone'],
  ['orders', 'Customer orders'],
];

// "Freight charges: Collect", in the words the bill's section shows; the COD
// amount with its fee terms, the declared value with its unit; the lines of
// an address joined by ", ". The customer orders stay one a line under
// their label, as an order holds commas of its own.
export function billSummaryLines(bill) {
  if (!bill) return [];
  const set = setBill(bill);
  const extra = {
    terms: TERMS_WORDS.find(([value]) => value === bill.terms)[1],
    codAmount: `${bill.codAmount}, fee ${bill.codFeeTerms}${bill.codCustomerCheck ? ', customer check acceptable' : ''}`,
    declaredValue: `${bill.declaredValue} ${bill.declaredValueUnit}`,
  };
  return LABELS.filter(([key]) => set[key] !== undefined).flatMap(([key, label]) => {
    const lines = (extra[key] ?? bill[key]).split('\n');
    if (key !== 'orders') return [`${label}: ${lines.join(', ')}`];
    return [`${label}:`, ...lines.filter((line) => line.trim()).map((line) => `  ${line}`)];
  });
}
