// The quote book CSV file, written: a header and a line per entry.
// The file carries no units: every entry is written in inches and pounds
// (converted when it was recorded in centimetres or kilograms, see
// file-pieces.js), and every entry read back counts as inches and pounds.
// Its piece column carries no quantities: a piece of Qty n is written as n
// pieces, so any reader of the file takes the same totals from it (the
// Lines column says which pieces are one line, see file-lines.js).
import { fieldText } from '../measure/numbers.js';
import { entryPieces, entryScale } from './history-entry.js';
import { pieceTexts } from '../measure/piece.js';
import { totalWeightText } from './history-summary.js';
import { filePieces } from './file-pieces.js';
import { CLASSIC_SCALE } from '../classes/density-scales.js';
import { finishedSteps } from '../text/sliced-work.js';
import { dayFileName } from '../text/local-day.js';
import { READ_STEP } from './csv-reading.js';
import { BYTE_ORDER_MARK, csvLine, guardText } from '../text/separated-values.js';
import { SHIPMENT_HEADERS, hasShipmentFields, shipmentColumns } from './csv-shipment.js';

const HEADER = ['Timestamp', 'Pieces', 'Total Weight (lbs)', 'Density (lb/ft³)', 'Freight Class'];
// A sixth column, written only when an entry's class comes from another scale
// than the classic one. Readers that know five columns ignore it; a file
// without it is classic throughout.
const SCALE_HEADER = 'Density Scale';

function pieceCode(piece, number) {
  const [l, w, h, weight] = pieceTexts(piece);
  return `P${number}:${l}x${w}x${h}/${weight}lbs`;
}

function entryFields(entry) {
  const pieces = filePieces(entry);
  return [
    guardText(fieldText(entry.timestamp)),
    pieces.map((piece, i) => pieceCode(piece, i + 1)).join('; '),
    totalWeightText(pieces),
    guardText(fieldText(entry.Density)),
    fieldText(entry.Class),
  ];
}

// Which columns a file of `history` holds: the scale column when a class
// comes from another scale than the classic one, and always before the
// shipment columns, which follow when any entry has details or described
// lines.
export function csvColumns(history) {
  const withShipment = history.some((entry) => hasShipmentFields(entry, entryPieces(entry)));
  return { withShipment, withScale: withShipment || history.some((entry) => entryScale(entry) !== CLASSIC_SCALE) };
}

export const csvHeaderLine = ({ withScale, withShipment }) =>
  csvLine([...HEADER, ...(withScale ? [SCALE_HEADER] : []), ...(withShipment ? SHIPMENT_HEADERS : [])]);

const entryColumns = (entry, { withScale, withShipment }) => [
  ...entryFields(entry),
  ...(withScale ? [entryScale(entry).id] : []),
  ...(withShipment ? shipmentColumns(entry, entryPieces(entry)) : []),
];

export const csvEntryLine = (entry, columns) => csvLine(entryColumns(entry, columns));

// Every field the file can hold for the entry (scale and shipment columns
// included), as written: two entries with the same fields give the same line.
export const entryCsvFields = (entry) => entryColumns(entry, { withScale: true, withShipment: true });

// The downloaded file, a step of `step` entries at a time: a generator that
// yields how many entries are written so far, so that a caller can let the
// page draw between steps, and returns the file's text. It starts with a
// byte-order mark, so that a spreadsheet takes the text as UTF-8
// ("lb/ft³"); every reader of the file drops it (decoding UTF-8 text
// removes it, and the reader below trims it).
export function* historyCsvDocumentInSteps(history, step = READ_STEP.lines) {
  const columns = csvColumns(history);
  const lines = [csvHeaderLine(columns)];
  for (const entry of history) {
    lines.push(csvEntryLine(entry, columns));
    if ((lines.length - 1) % step === 0) yield lines.length - 1;
  }
  return `${BYTE_ORDER_MARK}${lines.join('\n')}`;
}

export const historyCsvDocument = (history) => finishedSteps(historyCsvDocumentInSteps(history, Infinity));

export const historyToCsv = (history) => historyCsvDocument(history).slice(BYTE_ORDER_MARK.length);

export const csvFileName = (now) => dayFileName('freight-history', now, 'csv');

export const NOTHING_TO_EXPORT_MESSAGE = 'The quote book is empty: there is nothing to export.';

// Why an export cannot start, or null when it can.
export function csvExportRefusal(history) {
  return history.length === 0 ? NOTHING_TO_EXPORT_MESSAGE : null;
}
