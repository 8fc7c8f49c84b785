// The history file's shipment columns: each entry's quote details and its
// lines' fields, after the columns every reader of the file knows. A file
// is read by its header's names, so a file without these columns reads as
// it always has.
import { ACCESSORIALS, accessorialLabel, emptyDetails, readDetails, setDetails } from '../shipment/quote-details.js';
import { setLineFields } from '../shipment/line-fields.js';
import { guardText, unguardText } from '../text/separated-values.js';
import { BILL_HEADERS, billColumns, readBillColumns } from './csv-bill.js';
import { fileLineUnits } from './file-lines.js';
import { papersOf } from './sent-papers.js';

const TEXT_COLUMNS = [
  ['Reference', 'reference'],
  ['Shipper', 'shipper'],
  ['Consignee', 'consignee'],
  ['Origin', 'origin'],
  ['Destination', 'destination'],
  ['Pickup Date', 'pickupDate'],
];
const ACCESSORIALS_HEADER = 'Accessorials';
const NOTES_HEADER = 'Notes';
// Each written piece's line fields, as JSON: a list in the order of the
// piece column's parts (a piece of Qty n is n parts, see file-lines.js).
const LINES_HEADER = 'Lines';
// The papers the quote sent out, as JSON: { quote: { number, at }, bill: … }.
// Their keys are not written: a spreadsheet that saves the file again
// rewrites numbers ("10.90" as 10.9), so the reader takes the key of what
// it reads (sent-papers.js).
const PAPERS_HEADER = 'Papers';

export const SHIPMENT_HEADERS = [
  ...TEXT_COLUMNS.map(([header]) => header),
  ACCESSORIALS_HEADER,
  NOTES_HEADER,
  LINES_HEADER,
  ...BILL_HEADERS,
  PAPERS_HEADER,
];

// A line break inside a field is written as it is, inside the field's
// quotes, where spreadsheets show it as a new line in the cell. Files of
// earlier versions wrote the Unicode line separator instead; both read back
// as a line break, and so does a spreadsheet's CRLF inside a cell.
const FIELD_LINE_BREAKS = /\r\n|\r|\u2028/g;

const readText = (text) => unguardText(text).replace(FIELD_LINE_BREAKS, '\n');

// Whether an entry has anything for these columns.
export function hasShipmentFields(entry, pieces) {
  return (
    Object.keys(setDetails(entry.details)).length > 0 ||
    pieces.some((piece) => hasLineFields(piece)) ||
    papersOf(entry).length > 0
  );
}

function papersColumn(entry) {
  const papers = papersOf(entry);
  if (papers.length === 0) return '';
  return JSON.stringify(Object.fromEntries(papers.map(([kind, { number, at }]) => [kind, { number, at }])));
}

const hasLineFields = (piece) => Object.keys(setLineFields(piece)).length > 0;

// The columns of one entry; `pieces` are its lines, each with its quantity
// and line fields.
export function shipmentColumns(entry, pieces) {
  const details = readDetails(entry.details);
  const labels = details.accessorials.map(accessorialLabel);
  return [
    ...TEXT_COLUMNS.map(([, key]) => guardText(details[key])),
    labels.join('; '),
    guardText(details.notes),
    pieces.some(hasLineFields) ? JSON.stringify(fileLineUnits(pieces)) : '',
    ...billColumns(details.bill),
    papersColumn(entry),
  ];
}

// Where the header puts each column this module reads (by name, any case);
// null when the header names none of them.
export function shipmentLayout(headerColumns) {
  const names = headerColumns.map((column) => column.trim().toLowerCase());
  const layout = Object.fromEntries(
    SHIPMENT_HEADERS.map((header) => [header, names.indexOf(header.toLowerCase())]).filter(([, at]) => at !== -1),
  );
  return Object.keys(layout).length > 0 ? layout : null;
}

function readAccessorials(text) {
  const named = text.split(';').map((part) => part.trim().toLowerCase());
  return ACCESSORIALS.filter(({ value, label }) => named.includes(value) || named.includes(label.toLowerCase())).map(
    ({ value }) => value,
  );
}

// The object of each written piece, or none for a column that holds no
// readable list.
function readLineUnits(text) {
  try {
    const units = JSON.parse(text);
    return Array.isArray(units) ? units.map((unit) => (typeof unit === 'object' && unit !== null ? unit : {})) : [];
  } catch {
    return [];
  }
}

// The Papers column's { kind: { number, at } }, or null.
function readPapers(text) {
  try {
    const papers = JSON.parse(text);
    return typeof papers === 'object' && papers !== null && !Array.isArray(papers) ? papers : null;
  } catch {
    return null;
  }
}

// { details, units, papers } of one line's columns: the details that are
// set, the Lines column's object of each written piece in order
// (file-lines.js makes lines of them), and the papers it names, or null.
export function readShipmentColumns(columns, layout) {
  const at = (header) => (layout[header] === undefined ? '' : (columns[layout[header]] ?? '').replace(/\r$/, ''));
  const details = emptyDetails();
  for (const [header, key] of TEXT_COLUMNS) details[key] = readText(at(header));
  details.accessorials = readAccessorials(at(ACCESSORIALS_HEADER));
  details.notes = readText(at(NOTES_HEADER));
  details.bill = readBillColumns(at);
  return {
    details: setDetails(details),
    units: readLineUnits(at(LINES_HEADER)),
    papers: readPapers(at(PAPERS_HEADER)),
  };
}
