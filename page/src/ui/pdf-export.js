// "PDF": refuses with a message box, or draws the freight quote from the
// shown result, the working pieces and the branding, and downloads it.
import { session } from '../session.js';
import { drawQuote } from '../core/pdf-draw.js';
import { evaluateShipment } from '../core/freight.js';
import { quoteFileName, quotePlan } from '../core/pdf-layout.js';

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
  // Pieces that a new calculation would refuse (emptied, zero, or so extreme
  // that the figures leave the range of numbers) cannot make a quote.
  if (!evaluateShipment(session.pieces, session.appState.units).ok) return STALE_PIECES_MESSAGE;
  return null;
}

function exportPDF() {
  const jsPDF = pdfWriter();
  const message = refusal(jsPDF);
  if (message) {
    alert(message);
    return;
  }
  const generated = new Date().toLocaleString();
  const { classText, densityText } = session.result;
  const doc = new jsPDF({ unit: 'mm', format: 'letter' });
  const { appState, pieces } = session;
  drawQuote(
    doc,
    quotePlan({
      classText,
      densityText,
      pieces,
      units: appState.units,
      branding: appState.branding,
      generated,
      pageWidth: doc.internal.pageSize.getWidth(),
      pageHeight: doc.internal.pageSize.getHeight(),
    }),
  );
  doc.save(quoteFileName(classText, new Date()));
}

export function bindPdfExport() {
  document.getElementById('pdf-btn').addEventListener('click', exportPDF);
}
