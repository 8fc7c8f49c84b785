// "Bill of lading" (Ctrl+B) and "Print bill": once a calculation under way
// has shown its result, both refuse (a message box, or the field that must
// be filled in marked), or draw the one bill from the shown result's scale,
// the working shipment and its bill; the first saves it, the second hands
// the very same document to the print dialog. The bill's number is settled
// as it is made (a reprint keeps its number and date, a changed bill takes
// the next number), and the bill is handed on once the quote book holds it.
import { session } from '../../session.js';
import { billFileName, billPlan, billProperties } from '../../core/bol/bill-layout.js';
import { drawBill } from '../../core/bol/bill-draw.js';
import { documentMeasures } from '../../core/quote/pdf-draw.js';
import { billRefusal } from '../../core/bol/carrier-lines.js';
import { helveticaMisses } from '../../core/bol/bill-shapes.js';
import { BILL_TEXT_FIELDS } from '../../core/shipment/bill-fields.js';
import { LINE_FIELDS } from '../../core/shipment/line-fields.js';
import { bolNumbersUsedUp, usedUpBolMessage } from '../../core/bol/bol-number.js';
import { localDayText } from '../../core/text/local-day.js';
import { printDocument } from '../kit/print-document.js';
import { oneAtATime } from '../kit/one-at-a-time.js';
import { billToMake, refuseAtField, showOrdersNote } from './bill-section.js';
import { NO_PDF_WRITER_MESSAGE } from '../kit/pdf-writer.js';

const DOING = 'making a bill of lading';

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
  if (!pdfWriter()) return NO_PDF_WRITER_MESSAGE;
  if (isStale()) return `Piece values have changed since the last calculation. Please recalculate before ${DOING}.`;
  const misses = helveticaMisses(billTexts(bill));
  if (misses.length > 0)
    return `The bill of lading cannot print ${misses.join(' ')}: its font has no such characters. Write them in Latin letters.`;
  if (bill.number === '' && bolNumbersUsedUp(session.appState.bol)) {
    refuseAtField('bol-number', usedUpBolMessage(session.appState.bol));
    return '';
  }
  const refused = billRefusal(bill, session.shipment.pieces);
  if (refused?.field) {
    refuseAtField(refused.field, refused.message);
    return '';
  }
  return refused?.message ?? null;
}

// The handlers that number a paper and hand it on (paper-actions.js).
let papers = null;

// The bill drawn into a new document with its paper (see numberPaper), or
// null after a refusal.
async function drawnBill(isStale) {
  await session.calculation;
  showOrdersNote();
  const made = billToMake();
  const message = refusal(made, isStale);
  if (message !== null) {
    if (message) alert(message);
    return null;
  }
  const paper = papers.numberPaper('bill', made.number);
  if (paper.number === '') {
    refuseAtField('bol-number', usedUpBolMessage(session.appState.bol));
    return null;
  }
  const bill = { ...made, number: paper.number };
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
      date: localDayText(paper.at),
      ...documentMeasures(doc),
    }),
  );
  return { doc, paper };
}

// `isStale` tells whether the shown result no longer matches the pieces;
// `numberPaper` and `paperSent` number a bill and hand it on
// (paper-actions.js).
export function bindBillExport({ isStale, numberPaper, paperSent }) {
  papers = { numberPaper, paperSent };
  const inTurn = oneAtATime();
  const save = async () => {
    const made = await drawnBill(isStale);
    if (!made) return;
    await paperSent(made.paper, 'The file is being saved all the same.');
    made.doc.save(billFileName(made.paper.number));
  };
  const print = async () => {
    const made = await drawnBill(isStale);
    if (!made) return;
    const { title } = billProperties(made.paper.number);
    if (await printDocument(made.doc, billFileName(made.paper.number), 'Ctrl+B', title)) {
      await paperSent(made.paper, 'It was printed all the same.');
    }
  };
  document.getElementById('bol-btn').addEventListener('click', inTurn(save));
  document.getElementById('bol-print-btn').addEventListener('click', inTurn(print));
}
