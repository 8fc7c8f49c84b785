// The bill of lading in the quote book file: the whole bill as a JSON object
// in the "Bill of Lading" column, which brings it back as it went, and
// beside it plain columns a billing clerk filters in a spreadsheet. A
// spreadsheet that saves the file again keeps the object's text but turns a
// plain "04000000000000015" into the number 4000000000000015 and drops a
// PRO's leading zeros, so the object decides: a plain column gives only a
// field the object leaves unset (a PRO typed into the sheet later, or a file
// without the object), and only what the bill's field would take.
import { TERMS_WORDS, billTextFault, readBill, setBill } from '../shipment/bill-fields.js';
import { guardText, unguardText } from '../text/separated-values.js';

const BILL_HEADER = 'Bill of Lading';
const PLAIN_TEXT_COLUMNS = [
  ['BOL Number', 'number'],
  ['Carrier', 'carrier'],
  ['SCAC', 'scac'],
  ['PRO', 'pro'],
];
// The freight charge terms in the words the bill's section shows.
const TERMS_HEADER = 'Freight Terms';

export const BILL_HEADERS = [BILL_HEADER, ...PLAIN_TEXT_COLUMNS.map(([header]) => header), TERMS_HEADER];

// The columns of a bill (none for a quote without one).
export function billColumns(bill) {
  if (!bill) return BILL_HEADERS.map(() => '');
  const full = readBill(bill);
  return [
    JSON.stringify(setBill(full)),
    ...PLAIN_TEXT_COLUMNS.map(([, key]) => guardText(full[key])),
    TERMS_WORDS.find(([value]) => value === full.terms)[1],
  ];
}

function readObject(text) {
  try {
    return setBill(JSON.parse(text));
  } catch {
    return {};
  }
}

// Terms named by value or by word, any case; null for anything else.
function readTerms(text) {
  const name = text.trim().toLowerCase();
  return TERMS_WORDS.find(([value, word]) => name === value || name === word.toLowerCase())?.[0] ?? null;
}

// The bill's fields that are set, from the columns `cell` gives by header
// ('' for a column the file does not have).
export function readBillColumns(cell) {
  const bill = readObject(cell(BILL_HEADER));
  for (const [header, key] of PLAIN_TEXT_COLUMNS) {
    const text = unguardText(cell(header));
    if (bill[key] === undefined && text !== '' && billTextFault(key, text) === null) bill[key] = text;
  }
  const terms = readTerms(cell(TERMS_HEADER));
  if (bill.terms === undefined && terms !== null) bill.terms = terms;
  return setBill(bill);
}
