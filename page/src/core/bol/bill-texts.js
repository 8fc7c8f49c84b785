// The fixed texts of the bill: the receipt terms, the liability note, the
// non-recourse clause, the shipper's certification for hazardous materials
// and the carrier's receipt.
// Where the law gives no wording they are said in our own words; the
// certification keeps the wording 49 CFR 172.204(a)(1) prescribes.

export const RECEIPT_TERMS =
  'Received, subject to the rates or contracts agreed in writing between the carrier and the shipper, ' +
  'if any; otherwise to the rates, classifications and rules the carrier has set and makes available to ' +
  'the shipper on request, and to all applicable state and federal regulations.';

export const LIABILITY_NOTE =
  "Note: the carrier's liability for loss of or damage to this shipment may be limited; see 49 U.S.C. " +
  '14706(c)(1)(A) and (B). Where the rate depends on value, the shipper states the agreed or declared ' +
  'value of the property in writing.';

// "The agreed or declared value … not exceeding $1,200 per shipment."
export function declaredValueText(value, unit) {
  const amount = value.trim() === '' ? '________' : value.trim();
  return `The agreed or declared value of the property is stated by the shipper to be not exceeding ${amount} ${unit}.`;
}

// Section 7 of the uniform bill of lading terms: a shipper who signs it is
// not answerable for the charges, so the carrier collects them first.
export const NON_RECOURSE =
  'Without recourse: where this shipment is to be delivered to the consignee without recourse on the ' +
  'shipper, the shipper signs here, and the carrier shall then not deliver it until the freight and all ' +
  'other lawful charges are paid.';

export const HAZMAT_CERTIFICATION =
  'This is to certify that the above-named materials are properly classified, described, packaged, ' +
  'marked and labeled, and are in proper condition for transportation according to the applicable ' +
  'regulations of the Department of Transportation.';

export const CARRIER_RECEIPT =
  'Carrier acknowledges receipt of packages and required placards, that emergency response information ' +
  'was made available or is carried in the vehicle, and that the property described above was received ' +
  'in good order, except as noted.';
