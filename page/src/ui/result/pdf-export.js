// "PDF" and "Print": once a calculation under way has shown its result,
// both refuse with a message box, or draw the one quote
// document from the shown result, the working shipment and the branding; PDF
// downloads it, Print hands the very same document to the system's print
// dialog. The quote's number is settled as it is made (a reprint keeps its
// number and date, a changed quote takes the next number), and the quote is
// handed on once the quote book holds it.
// The embedded face for names outside Latin-1 is fetched only for a quote
// that needs it.
import { session } from '../../session.js';
import { resultIsStale } from './stale-result.js';
import { LINES_PER_PART, documentMeasures, drawQuote, drawQuoteInParts } from '../../core/quote/pdf-draw.js';
import { showNotice } from '../kit/notice.js';
import { printDocument } from '../kit/print-document.js';
import { oneAtATime } from '../kit/one-at-a-time.js';
import { quoteFileName, quotePlan, quoteProperties } from '../../core/quote/pdf-layout.js';
import {
  QUOTE_FONT_FILES,
  fontFileBase64,
  unprintableCharacters,
  unprintableMessage,
} from '../../core/quote/quote-font.js';
import { quoteDates } from '../../core/shipment/quote-number.js';
import { grouped } from '../../core/measure/numbers.js';
import { carrierView, notesUnderClass } from '../../core/carrier/result-notes.js';
import { NO_PDF_WRITER_MESSAGE } from '../kit/pdf-writer.js';

// The refusals name what was asked for: "exporting a PDF" or "printing".
const NO_RESULT_MESSAGE = (doing) => `Please calculate a freight class before ${doing}.`;
const STALE_PIECES_MESSAGE = (doing) =>
  `Piece values have changed since the last calculation. Please recalculate before ${doing}.`;

// The writer and its table plugin; the quote cannot be drawn without both.
function pdfWriter() {
  const jsPDF = window.jspdf && window.jspdf.jsPDF;
  return jsPDF && jsPDF.API && typeof jsPDF.API.autoTable === 'function' ? jsPDF : null;
}

function refusal(jsPDF, doing) {
  if (!session.result) return NO_RESULT_MESSAGE(doing);
  if (!jsPDF) return NO_PDF_WRITER_MESSAGE;
  // The quote's class box must match its table: any change to the pieces or
  // units since the calculation (emptied or zero values included) refuses.
  if (resultIsStale()) return STALE_PIECES_MESSAGE(doing);
  return null;
}

// The local date and time, or in the US form where the quote could not print
// the local one.
function generatedText(now) {
  const local = now.toLocaleString();
  return unprintableCharacters([local]).length === 0 ? local : now.toLocaleString('en-US');
}

async function fontFileText(path) {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return fontFileBase64(new Uint8Array(await response.arrayBuffer()));
}

// Both faces as base64, or null when either cannot be had: the quote then
// prints those texts in Helvetica rather than not at all.
async function loadQuoteFont() {
  try {
    const [normal, bold] = await Promise.all([QUOTE_FONT_FILES.normal, QUOTE_FONT_FILES.bold].map(fontFileText));
    return { normal, bold };
  } catch {
    return null;
  }
}

// The handlers that number a paper and hand it on (paper-actions.js).
let papers = null;

// The quote drawn into a new document with its paper (see numberPaper), or
// null after the refusal's message. A calculation being recorded is waited
// for: its result is the one meant, and no message box may hold up its
// write.
async function drawnQuote(doing) {
  await session.calculation;
  const jsPDF = pdfWriter();
  const message = refusal(jsPDF, doing);
  if (message) {
    alert(message);
    return null;
  }
  const { appState, shipment } = session;
  const paper = papers.numberPaper('quote', shipment.details.reference);
  const now = paper.at;
  const { classText, densityText, scale, notes } = session.result;
  const doc = new jsPDF({ unit: 'mm', format: 'letter' });
  doc.setProperties(quoteProperties(classText, densityText));
  const plan = quotePlan({
    classText,
    densityText,
    scaleLabel: scale.label,
    // The totals stand in the pieces table's last row.
    notes: notesUnderClass({ ...notes, totalsText: null }),
    carrier: carrierView(notes),
    pieces: shipment.pieces,
    units: appState.units,
    branding: appState.branding,
    generated: generatedText(now),
    ...documentMeasures(doc),
    details: { ...shipment.details, reference: paper.number },
    dates: quoteDates(now, appState.quote.validDays),
    lineScale: scale,
  });
  // A character no face has would print as "?": the quote is not made.
  if (plan.unprintable.length > 0) {
    alert(unprintableMessage(plan.unprintable));
    return null;
  }
  const font = plan.fontNeeded ? await loadQuoteFont() : null;
  if (shipment.pieces.length <= LINES_PER_PART) drawQuote(doc, plan, font);
  else await drawInParts(doc, plan, font);
  return { doc, classText, paper };
}

const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));

// A long quote is drawn a part at a time, the page answering in between,
// with a line that tells how far it has come.
async function drawInParts(doc, plan, font) {
  await drawQuoteInParts(doc, plan, font, {
    pause: nextTurn,
    onProgress: (done, lines) => showNotice(`Drawing the quote: ${grouped(done)} of ${grouped(lines)} lines…`),
  });
  showNotice(`The quote of ${grouped(plan.table.body.length)} lines is drawn.`);
}

const fileName = ({ classText, paper }) => quoteFileName(classText, paper.at, paper.number);

async function savePdf() {
  const quote = await drawnQuote('exporting a PDF');
  if (!quote) return;
  await papers.paperSent(quote.paper, 'The file is being saved all the same.');
  quote.doc.save(fileName(quote));
}

// A cancelled print dialog leaves the quote number where it was.
async function printQuote() {
  const quote = await drawnQuote('printing');
  if (quote && (await printDocument(quote.doc, fileName(quote), 'Ctrl+S'))) {
    await papers.paperSent(quote.paper, 'It was printed all the same.');
  }
}

// `numberPaper` and `paperSent` number a quote and hand it on
// (paper-actions.js).
export function bindPdfExport({ numberPaper, paperSent }) {
  papers = { numberPaper, paperSent };
  // One quote at a time: a click while a long one is being drawn is ignored.
  const inTurn = oneAtATime();
  document.getElementById('pdf-btn').addEventListener('click', inTurn(savePdf));
  document.getElementById('print-btn').addEventListener('click', inTurn(printQuote));
}
