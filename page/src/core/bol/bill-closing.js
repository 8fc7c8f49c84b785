// The bill's closing blocks under the freight lines: COD with the
// non-recourse clause the shipper may sign, declared value,
// the liability note and receipt terms, the shipper's certification with the
// emergency number when a line is hazardous, and the signature boxes.
import { box, text, textLines, tick, wrapped } from './bill-shapes.js';
import {
  CARRIER_RECEIPT,
  HAZMAT_CERTIFICATION,
  LIABILITY_NOTE,
  NON_RECOURSE,
  RECEIPT_TERMS,
  declaredValueText,
} from './bill-texts.js';

const SIZE = 6.3;
const STEP = 2.6;
const HEIGHTS = { cod: 17, note: 16, hazmat: 13, signatures: 27 };

export const closingHeight = (hazmat) =>
  HEIGHTS.cod + HEIGHTS.note + (hazmat ? HEIGHTS.hazmat : 0) + HEIGHTS.signatures;

// The COD amount and its fee terms; under them the non-recourse clause with
// the line the shipper signs.
function codBlock(bill, x, y, width, wrap) {
  const baseline = y + 5.6;
  const amount = bill.codAmount.trim() === '' ? '________' : bill.codAmount.trim();
  const clauseWidth = width * 0.62;
  const signLeft = x + clauseWidth + 6;
  return [
    box(x, y, width, HEIGHTS.cod),
    ...textLines(wrapped(NON_RECOURSE, clauseWidth - 4, SIZE, wrap), x + 2, y + 9.4, STEP, { size: SIZE }),
    { kind: 'box', x: signLeft, y: y + HEIGHTS.cod - 4.5, width: x + width - 2 - signLeft, height: 0, fill: null },
    text('Shipper signature', signLeft, y + HEIGHTS.cod - 1.8, { size: 6 }),
    text(`COD amount: ${amount}`, x + 2, baseline, { size: 7.5, bold: true }),
    text('Fee terms:', x + 62, baseline, { size: 7 }),
    ...tick('Collect', x + 76, baseline, bill.codAmount !== '' && bill.codFeeTerms === 'collect'),
    ...tick('Prepaid', x + 96, baseline, bill.codAmount !== '' && bill.codFeeTerms === 'prepaid'),
    ...tick('Customer check acceptable', x + 118, baseline, bill.codCustomerCheck),
  ];
}

function noteBlock(bill, x, y, width, wrap) {
  const lines = [LIABILITY_NOTE, declaredValueText(bill.declaredValue, bill.declaredValueUnit), RECEIPT_TERMS];
  const all = lines.flatMap((line) => wrapped(line, width - 4, SIZE, wrap));
  return [box(x, y, width, HEIGHTS.note), ...textLines(all, x + 2, y + 3.2, STEP, { size: SIZE })];
}

function hazmatBlock(bill, x, y, width, wrap) {
  const lines = wrapped(`Shipper's certification: ${HAZMAT_CERTIFICATION}`, width - 4, SIZE, wrap);
  return [
    box(x, y, width, HEIGHTS.hazmat),
    ...textLines(lines, x + 2, y + 3.2, STEP, { size: SIZE }),
    text(`Emergency response telephone number: ${bill.emergencyPhone}`, x + 2, y + HEIGHTS.hazmat - 2, {
      size: 7.5,
      bold: true,
    }),
  ];
}

// Four boxes side by side: shipper's signature, trailer loaded, freight
// counted, carrier's signature.
function signatureBlock(x, y, width, wrap) {
  const h = HEIGHTS.signatures;
  const widths = [width * 0.3, width * 0.17, width * 0.23, width * 0.3];
  const lefts = widths.map((_, i) => x + widths.slice(0, i).reduce((sum, w) => sum + w, 0));
  const title = (content, i) => text(content, lefts[i] + 1.5, y + 3.3, { size: 7, bold: true });
  const signLine = (i, caption) => [
    { kind: 'box', x: lefts[i] + 1.5, y: y + h - 6, width: widths[i] - 3, height: 0, fill: null },
    text(caption, lefts[i] + 1.5, y + h - 3.5, { size: 6 }),
  ];
  const receipt = wrapped(CARRIER_RECEIPT, widths[3] - 3, 5.6, wrap);
  return [
    ...widths.map((w, i) => box(lefts[i], y, w, h)),
    title('Shipper signature / date', 0),
    ...signLine(0, 'Signature and date'),
    title('Trailer loaded', 1),
    ...tick('By shipper', lefts[1] + 2, y + 9, false),
    ...tick('By driver', lefts[1] + 2, y + 14, false),
    title('Freight counted', 2),
    ...tick('By shipper', lefts[2] + 2, y + 9, false),
    ...tick('By driver/pallets said to contain', lefts[2] + 2, y + 14, false, 6.3),
    ...tick('By driver/pieces', lefts[2] + 2, y + 19, false),
    title('Carrier signature / pickup date', 3),
    ...textLines(receipt, lefts[3] + 1.5, y + 6.5, 2.3, { size: 5.6 }),
    ...signLine(3, 'Signature and date'),
  ];
}

export function closingShapes({ bill, hazmat }, x, top, width, wrap) {
  let y = top;
  const shapes = [...codBlock(bill, x, y, width, wrap)];
  y += HEIGHTS.cod;
  shapes.push(...noteBlock(bill, x, y, width, wrap));
  y += HEIGHTS.note;
  if (hazmat) {
    shapes.push(...hazmatBlock(bill, x, y, width, wrap));
    y += HEIGHTS.hazmat;
  }
  shapes.push(...signatureBlock(x, y, width, wrap));
  return shapes;
}
