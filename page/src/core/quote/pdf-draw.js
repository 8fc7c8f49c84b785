// Feeds a quote plan (pdf-layout.js) to a jsPDF document that has the
// AutoTable plugin. No page or window access, so it also runs under node.
import { pageNumberText } from './pdf-layout.js';
import { QUOTE_FONT_FAMILY } from './quote-font.js';

// What a plan takes from the document it is drawn on: the page's size and
// how a line of plain Helvetica of `size` points breaks to a width (a plan
// of the quote or of the bill).
export const documentMeasures = (doc) => ({
  pageWidth: doc.internal.pageSize.getWidth(),
  pageHeight: doc.internal.pageSize.getHeight(),
  wrap: (line, width, size) => {
    doc.setFont('helvetica', 'normal');
    doc.setFontSize(size);
    return doc.splitTextToSize(line, width);
  },
});

// The logo scaled into its box (aspect ratio kept; at the box's left,
// centred in its height) on its plate. A logo the writer cannot decode is
// left out; the quote goes on without it.
function drawImage(doc, { data, format, box, plate }) {
  try {
    const { width: w, height: h } = doc.getImageProperties(data);
    const scale = Math.min(box.width / w, box.height / h);
    const [width, height] = [w * scale, h * scale];
    if (!(width > 0 && height > 0 && Number.isFinite(width) && Number.isFinite(height))) return;
    const x = box.x;
    const y = box.y + (box.height - height) / 2;
    const pad = plate.padding;
    doc.setFillColor(...plate.fill);
    doc.roundedRect(x - pad, y - pad, width + 2 * pad, height + 2 * pad, plate.radius, plate.radius, 'F');
    doc.addImage(data, format, x, y, width, height);
  } catch {
    // undecodable image: no logo
  }
}

// Sets the text's face and size on the document; gives the text to print.
function useFace(doc, shape, fontLoaded) {
  const embedded = shape.fontFamily === QUOTE_FONT_FAMILY && fontLoaded;
  doc.setFont(embedded ? QUOTE_FONT_FAMILY : 'helvetica', shape.fontStyle);
  doc.setFontSize(shape.fontSize);
  return shape.fontFamily === QUOTE_FONT_FAMILY && !fontLoaded ? shape.fallbackText : shape.text;
}

// A text kept within its span: moved to the span's middle when it would
// reach past an end, and made smaller when it is wider than the span. A text
// that `alignsWith` another (the subtitle under the name) moves whenever
// that one does, so the two stay centred on one line.
function fitWithin(doc, shape, content, fontLoaded) {
  const leader = shape.alignsWith ? doc.getTextWidth(useFace(doc, shape.alignsWith, fontLoaded)) : 0;
  useFace(doc, shape, fontLoaded);
  const width = doc.getTextWidth(content);
  const { left, right } = shape.within;
  const room = right - left;
  if (width > room) doc.setFontSize((shape.fontSize * room) / width);
  const half = Math.min(Math.max(width, leader), room) / 2;
  return shape.x - half < left || shape.x + half > right ? (left + right) / 2 : shape.x;
}

function drawText(doc, shape, fontLoaded) {
  const content = useFace(doc, shape, fontLoaded);
  doc.setTextColor(...shape.color);
  const x = shape.within ? fitWithin(doc, shape, content, fontLoaded) : shape.x;
  doc.text(content, x, shape.y, { align: shape.align });
}

function drawShape(doc, shape, fontLoaded) {
  switch (shape.kind) {
    case 'rect':
      doc.setFillColor(...shape.fill);
      doc.rect(shape.x, shape.y, shape.width, shape.height, 'F');
      break;
    case 'roundedRect':
      doc.setFillColor(...shape.fill);
      doc.setDrawColor(...shape.stroke);
      doc.setLineWidth(shape.lineWidth);
      doc.roundedRect(shape.x, shape.y, shape.width, shape.height, shape.radius, shape.radius, 'FD');
      break;
    case 'image':
      drawImage(doc, shape);
      break;
    case 'text':
      drawText(doc, shape, fontLoaded);
      break;
    default:
      throw new Error(`unknown quote element ${shape.kind}`);
  }
}

// Makes the embedded face known to the document; `font` holds the two
// faces' files as base64 text ({ normal, bold }).
function addQuoteFont(doc, font) {
  for (const [style, file] of Object.entries(font)) {
    const name = `${QUOTE_FONT_FAMILY}-${style}.ttf`;
    doc.addFileToVFS(name, file);
    doc.addFont(name, QUOTE_FONT_FAMILY, style);
  }
}

// The closing lines after the table, each `step` below the one before; a
// line that would reach the footer starts a new page.
function drawClosing(doc, closing, fontLoaded) {
  const pageHeight = doc.internal.pageSize.getHeight();
  const { margin } = doc.lastAutoTable.settings;
  let y = doc.lastAutoTable.finalY;
  for (const line of closing) {
    y += line.step;
    if (y > pageHeight - margin.bottom) {
      doc.addPage();
      y = margin.top + line.step;
    }
    drawShape(doc, { ...line, y }, fontLoaded);
  }
}

// The quote's first page (the embedded face made known first, when the plan
// needs it and it could be loaded); returns whether it was.
function beginQuote(doc, plan, font) {
  const fontLoaded = Boolean(plan.fontNeeded && font);
  if (fontLoaded) addQuoteFont(doc, font);
  plan.shapes.forEach((shape) => drawShape(doc, shape, fontLoaded));
  return fontLoaded;
}

// The closing lines once the table is drawn, then every page's header and
// number, and the footer.
function finishQuote(doc, plan, fontLoaded) {
  drawClosing(doc, plan.closing, fontLoaded);
  const pages = doc.getNumberOfPages();
  for (let page = 1; page <= pages; page += 1) {
    doc.setPage(page);
    if (page > 1) plan.laterPageHeader.forEach((shape) => drawShape(doc, shape, fontLoaded));
    drawShape(doc, { ...plan.pageNumber, text: pageNumberText(page, pages) }, fontLoaded);
  }
  // The loop leaves the document on its last page.
  drawShape(doc, plan.footer, fontLoaded);
}

// Draws the plan. `font` is the embedded face ({ normal, bold } base64
// files) when the plan needs it and it could be loaded, else null: texts
// that need it are then printed in Helvetica as far as it can.
export function drawQuote(doc, plan, font = null) {
  const fontLoaded = beginQuote(doc, plan, font);
  doc.autoTable(plan.table);
  finishQuote(doc, plan, fontLoaded);
}

// Lines of the pieces table drawn in one go: a quote of up to this many is
// drawn as drawQuote draws it; a longer one in parts of about this many.
export const LINES_PER_PART = 1000;

// The size of every part after the first: whole pages of as many rows as
// the first part put on a full page (its second), and an even count, so
// that each part ends at a page's end and the rows keep their stripes.
export function laterPartSize(rowsPerPage, partLines) {
  if (rowsPerPage === 0) return partLines - (partLines % 2);
  let pages = Math.max(1, Math.round(partLines / rowsPerPage));
  if ((pages * rowsPerPage) % 2 === 1) pages += 1;
  return pages * rowsPerPage;
}

// Draws the plan as drawQuote does, the pieces table a part at a time:
// after each part but the last it awaits `pause()` (the page gets its turn)
// and tells `onProgress(linesDone, lines)`. Later parts start on a page of
// their own, the head at its top, and the totals come after the last.
export async function drawQuoteInParts(doc, plan, font, { pause, onProgress, partLines = LINES_PER_PART }) {
  const fontLoaded = beginQuote(doc, plan, font);
  const { body, foot, margin } = plan.table;
  let rowsOnSecondPage = 0;
  const countRows = (data) => {
    if (data.section === 'body' && data.column.index === 0 && data.pageNumber === 2) rowsOnSecondPage += 1;
  };
  let done = 0;
  let size = partLines;
  for (;;) {
    const part = body.slice(done, done + size);
    const last = done + part.length >= body.length;
    if (done > 0) doc.addPage();
    doc.autoTable({
      ...plan.table,
      body: part,
      foot: last ? foot : [],
      ...(done > 0 ? { startY: margin.top } : { didDrawCell: countRows }),
    });
    if (done === 0) size = laterPartSize(doc.lastAutoTable.pageCount > 2 ? rowsOnSecondPage : 0, partLines);
    done += part.length;
    if (last) break;
    onProgress(done, body.length);
    await pause();
  }
  finishQuote(doc, plan, fontLoaded);
}
