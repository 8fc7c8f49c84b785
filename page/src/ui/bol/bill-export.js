// "Bill of lading" (Ctrl+B) and "Print bill": once a calculation under way
// has shown its result, both refuse (a message box, or the field that must
// be filled in marked), or draw the one bill from the shown result's scale,
// the working shipment and its bill; the first saves it, the second hands
// the very same document to the print dialog. A bill that goes out keeps its
// number in the shipment, and a number of the settings' moves the serial on
// (a saved one once the host says the file was written).
import { session } from '../../session.js';
import { billFileName, billPlan, billProperties } from '../../core/bol/bill-layout.js';
import { drawBill } from '../../core/bol/bill-draw.js';
import { documentMeasures } from '../../core/quote/pdf-draw.js';
import { billRefusal } from '../../core/bol/carrier-lines.js';
import { helveticaMisses } from '../../core/bol/bill-shapes.js';
import { BILL_TEXT_FIELDS } from '../../core/shipment/bill-fields.js';
import { LINE_FIELDS } from '../../core/shipment/line-fields.js';
import { nextAfterBill } from '../../core/bol/bol-number.js';
import { quoteDates } from '../../core/shipment/quote-number.js';
import { saveState } from '../saved/storage.js';
import { afterSaved } from '../kit/saved-downloads.js';
import { printDocument } from '../kit/print-document.js';
import { oneAtATime } from '../kit/one-at-a-time.js';
import { billToMake, putBillField, refuseAtField, showBill } from './bill-section.js';

const DOING = 'making a bill of lading';
const NO_LIBRARY_MESSAGE = 'PDF library not loaded. Please check your internet connection.';

const pdfWriter = () => window.jspdf?.jsPDF ?? null;

// Every text of the user's that the bill prints.
function billTexts(bill) {
  const { details, pieces } = session.shipment;
  return [
    details.shipper,
    details.consignee,
    ...BILL_TEXT_FIELDS.map(({ key }) => bill[key]),
    ...pieces.flatMap((piece) => LINE_FIELDS.map((field) => piece[field]).filter((value) => typeof value === 'string')),
  ];
}

// The message of the first refusal, or null; a refusal of a bill field
// marks that field instead.
function refusal(bill, isStale) {
  if (!session.result) return `Please calculate a freight class before ${DOING}.`;
  if (!pdfWriter()) return NO_LIBRARY_MESSAGE;
  if (isStale()) return `Piece values have changed since the last calculation. Please recalculate before ${DOING}.`;
  const misses = helveticaMisses(billTexts(bill));
  if (misses.length > 0)
    return `The bill of lading cannot print ${misses.join(' ')}: its font has no such characters. Write them in Latin letters.`;
  const refused = billRefusal(bill, session.shipment.pieces);
  if (refused?.field) {
    refuseAtField(refused.field, refused.message);
    return '';
  }
  return refused?.message ?? null;
}

// The bill drawn into a new document, or null after a refusal.
async function drawnBill(isStale) {
  await session.calculation;
  const bill = billToMake();
  const message = refusal(bill, isStale);
  if (message !== null) {
    if (message) alert(message);
    return null;
  }
  const jsPDF = pdfWriter();
  const doc = new jsPDF({ unit: 'mm', format: 'letter' });
  doc.setProperties(billProperties(bill.number));
  const { pieces, details } = session.shipment;
  drawBill(
    doc,
    billPlan({
      bill,
      details,
      pieces,
      units: session.appState.units,
      scale: session.result.scale,
      date: quoteDates(new Date(), 1).issued,
      ...documentMeasures(doc),
    }),
  );
  return { doc, number: bill.number };
}

// The bill went out with `number`: the shipment keeps it, the settings'
// serial moves past it, and the parties it names are kept.
let onSent = () => {};

function billSent(number) {
  onSent({ ...session.shipment.details });
  putBillField('number', number);
  showBill();
  const { bol } = session.appState;
  const next = nextAfterBill(bol, number);
  if (next === bol.next) return;
  bol.next = next;
  saveState();
}

// `isStale` tells whether the shown result no longer matches the pieces.
// `onBillSent(details)` hears of every bill saved or printed.
export function bindBillExport({ isStale, onBillSent }) {
  onSent = onBillSent;
  const inTurn = oneAtATime();
  const save = async () => {
    const made = await drawnBill(isStale);
    if (!made) return;
    const name = billFileName(made.number);
    afterSaved(name, () => billSent(made.number));
    made.doc.save(name);
  };
  const print = async () => {
    const made = await drawnBill(isStale);
    if (made && (await printDocument(made.doc, billFileName(made.number), 'Ctrl+B'))) billSent(made.number);
  };
  document.getElementById('bol-btn').addEventListener('click', inTurn(save));
  document.getElementById('bol-print-btn').addEventListener('click', inTurn(print));
}
