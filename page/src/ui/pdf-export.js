// "PDF": refuses with a message box, or draws the freight quote from the
// shown result, the working pieces and the branding, and downloads it. The
// embedded face for names outside Latin-1 is fetched only for a quote that
// needs it.
import { session } from '../session.js';
import { resultIsStale } from './stale-result.js';
import { drawQuote } from '../core/pdf-draw.js';
import { quoteFileName, quotePlan, quoteProperties } from '../core/pdf-layout.js';
import { QUOTE_FONT_FILES, fontFileBase64, unprintableCharacters, unprintableMessage } from '../core/quote-font.js';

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
  // A character no face has would print as "?": the quote is not made.
  const { hint, warnings } = session.result.notes;
  const unprintable = unprintableCharacters([session.appState.branding.name, hint ?? '', ...warnings]);
  if (unprintable.length > 0) return unprintableMessage(unprintable);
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

async function exportPDF() {
  const jsPDF = pdfWriter();
  const message = refusal(jsPDF);
  if (message) {
    alert(message);
    return;
  }
  const generated = generatedText(new Date());
  const { classText, densityText, scale, notes } = session.result;
  const doc = new jsPDF({ unit: 'mm', format: 'letter' });
  doc.setProperties(quoteProperties(classText, densityText));
  const { appState, pieces } = session;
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
  drawQuote(doc, plan, font);
  doc.save(quoteFileName(classText, new Date()));
}

export function bindPdfExport() {
  document.getElementById('pdf-btn').addEventListener('click', exportPDF);
}
