// "PDF": refuses with a message box, or draws the freight quote from the
// shown result, the working pieces and the branding, and downloads it. The
// embedded face for names outside Latin-1 is fetched only for a quote that
// needs it.
import { session } from '../session.js';
import { resultIsStale } from './stale-result.js';
import { LINES_PER_PART, drawQuote, drawQuoteInParts } from '../core/pdf-draw.js';
import { showNotice } from './notice.js';
import { quoteFileName, quotePlan } from '../core/pdf-layout.js';
import { QUOTE_FONT_FILES, fontFileBase64 } from '../core/quote-font.js';

const NO_RESULT_MESSAGE = 'Please calculate a freight class before exporting a PDF.';
const NO_LIBRARY_MESSAGE = 'PDF library not loaded. Please check your internet connection.';
const STALE_PIECES_MESSAGE =
  'Piece values have changed since the last calculation. Please recalculate before exporting a PDF.';

// The writer and its table plugin; the quote cannot be drawn without both.
function pdfWriter() {
  const jsPDF = window.jspdf && window.jspdf.jsPDF;
  return jsPDF && jsPDF.API && typeof jsPDF.API.autoTable === 'function' ? jsPDF : null;
}

function refusal(jsPDF) {
  if (!session.result) return NO_RESULT_MESSAGE;
  if (!jsPDF) return NO_LIBRARY_MESSAGE;
  // The quote's class box must match its table: any change to the pieces or
  // units since the calculation (emptied or zero values included) refuses.
  if (resultIsStale()) return STALE_PIECES_MESSAGE;
  return null;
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

async function exportPDF() {
  const jsPDF = pdfWriter();
  const message = refusal(jsPDF);
  if (message) {
    alert(message);
    return;
  }
  const generated = new Date().toLocaleString();
  const { classText, densityText, scale, notes } = session.result;
  const doc = new jsPDF({ unit: 'mm', format: 'letter' });
  const { appState } = session;
  const { pieces } = session.shipment;
  const plan = quotePlan({
    classText,
    densityText,
    scaleLabel: scale.label,
    hint: notes.hint,
    warnings: notes.warnings,
    pieces,
    units: appState.units,
    branding: appState.branding,
    generated,
    pageWidth: doc.internal.pageSize.getWidth(),
    pageHeight: doc.internal.pageSize.getHeight(),
  });
  const font = plan.fontNeeded ? await loadQuoteFont() : null;
  if (pieces.length <= LINES_PER_PART) drawQuote(doc, plan, font);
  else await drawInParts(doc, plan, font);
  doc.save(quoteFileName(classText, new Date()));
}

const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));
const lineCount = (n) => n.toLocaleString('en-US');

// A long quote is drawn a part at a time, the page answering in between,
// with a line that tells how far it has come.
async function drawInParts(doc, plan, font) {
  await drawQuoteInParts(doc, plan, font, {
    pause: nextTurn,
    onProgress: (done, lines) => showNotice(`Drawing the PDF quote: ${lineCount(done)} of ${lineCount(lines)} lines…`),
  });
  showNotice(`The PDF quote of ${lineCount(plan.table.body.length)} lines is drawn.`);
}

// One quote at a time: a click while a long one is being drawn is ignored.
let drawing = false;

export function bindPdfExport() {
  document.getElementById('pdf-btn').addEventListener('click', async () => {
    if (drawing) return;
    drawing = true;
    try {
      await exportPDF();
    } finally {
      drawing = false;
    }
  });
}
