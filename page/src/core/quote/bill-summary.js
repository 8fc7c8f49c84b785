// The bill's lines in the copied text: only the fields that are set, in the
// bill's order.
import { setBill } from '../shipment/bill-fields.js';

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

// "Freight charges: collect"; the COD amount with its fee terms, the
// declared value with its unit; several lines joined by ", ".
export function billSummaryLines(bill) {
  if (!bill) return [];
  const set = setBill(bill);
  const extra = {
    terms: bill.terms,
    codAmount: `${bill.codAmount}, fee ${bill.codFeeTerms}${bill.codCustomerCheck ? ', customer check acceptable' : ''}`,
    declaredValue: `${bill.declaredValue} ${bill.declaredValueUnit}`,
  };
  return LABELS.filter(([key]) => set[key] !== undefined).map(
    ([key, label]) => `${label}: ${(extra[key] ?? bill[key]).split('\n').join(', ')}`,
  );
}
