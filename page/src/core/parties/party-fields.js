// The fields of a shipment that name a party, and where the shipment keeps
// each (`text` of its details): typing into one offers the kept parties; a
// quote or bill saved or printed keeps the parties they name.
export const PARTY_FIELDS = [
  { id: 'quote-shipper', text: (details) => details.shipper },
  { id: 'quote-consignee', text: (details) => details.consignee },
  { id: 'bol-bill-to', text: (details) => details.bill?.billTo },
];
