// A new shipment made from a kept quote: the same parties, lines and
// services, offered a new quote number and a new bill number, with nothing
// that named the old one's pickup (its PRO, trailer, seal and date). A
// repeat must never go out with the old bill's number.
import { entryShipment } from './history-entry.js';

const PICKUP_BILL_FIELDS = ['number', 'pro', 'trailer', 'seal'];

export function repeatedShipment(entry, reference) {
  const { pieces, details } = entryShipment(entry);
  const repeated = { ...details, reference, pickupDate: '' };
  if (details.bill) {
    repeated.bill = { ...details.bill, ...Object.fromEntries(PICKUP_BILL_FIELDS.map((key) => [key, ''])) };
  }
  return { pieces, details: repeated };
}
