// The fields of a shipment that name a party, and the detail each is kept
// in: typing into one offers the kept parties; a quote saved or printed
// keeps the parties they name.
export const PARTY_FIELDS = [
  { key: 'shipper', id: 'quote-shipper' },
  { key: 'consignee', id: 'quote-consignee' },
];
