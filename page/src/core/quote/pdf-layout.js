// The freight quote as data: every element of the document with its
// position (mm on US Letter), face, size and colour, plus the options of the
// pieces table, put together from the blocks in layout/. Feeding it to the
// PDF writer is pdf-draw.js's job.
import { textColorOn } from './contrast.js';
import { QUOTE_FONT_FAMILY, unprintableCharacters } from './quote-font.js';
import { DEFAULT_BRAND_COLOR } from '../saved/state-document.js';
import { CLASSIC_SCALE } from '../classes/density-scales.js';
import { emptyDetails } from '../shipment/quote-details.js';
import { FOOTER_GREY, INK, MUTED, asArray, hexToRgb } from './layout/palette.js';
import { FIRST_NOTE_Y, SECTION_TITLE_Y, SIDE_MARGIN, TABLE_TOP } from './layout/page-grid.js';
import { text } from './layout/text-element.js';
import { PRODUCT_NAME, headerBlock } from './layout/header.js';
import { carrierBlock, classBlock, linesUnderClass } from './layout/class-box.js';
import { detailsBlock, roughWrap } from './layout/details.js';
import { notesLines } from './layout/notes.js';
import { pieceTable } from './layout/pieces-table.js';

// The generated time (right) and the quote's number and dates (left).
const STAMP = { y: 34, size: 8 };
// The section title and the table start this far below the last line above.
const TITLE_BELOW_NOTES = SECTION_TITLE_Y - FIRST_NOTE_Y;
const TABLE_BELOW_TITLE = TABLE_TOP - SECTION_TITLE_Y;
const LATER_HEADER = { y: 9, size: 8 };
const FOOTER = { fromBottom: 8, size: 7 };

// "Page 2 of 3" in the footer of every page.
export function pageNumberText(page, pages) {
  return `Page ${page} of ${pages}`;
}

// Everything the quote draws: `shapes` on the first page in drawing order,
// the pieces table, `closing` (wrapped lines drawn after the table, the
// notes), `laterPageHeader` on every page after the first, `pageNumber` (a
// text element whose text is set per page) on every page, and `footer` on the
// last. `generated` is the local date and time text; the page size comes from
// the document. `fontNeeded` tells whether a text needs the embedded face
// (quote-font.js); `unprintable` lists the characters of its texts that no
// face can print (a quote with any is not made). `scaleLabel` names the scale that gave the class, at the
// top of the class box; the `hint` about the next class, the `warnings` and
// the `extraLines` stand under the box, then the `carrier` lines (the
// carrier's view) under their title. `details` (quote-details.js) with
// `dates` ({ issued, validUntil } texts) and `wrap` (text, width in mm, font
// size → lines) give the details block; `lineScale` the scale of each line's
// own class in the table.
export function quotePlan({
  classText,
  densityText,
  scaleLabel,
  hint = null,
  warnings = [],
  extraLines = [],
  carrier = [],
  pieces,
  units,
  branding,
  generated,
  pageWidth,
  pageHeight,
  details = emptyDetails(),
  dates = null,
  wrap = roughWrap,
  lineScale = CLASSIC_SCALE,
}) {
  const brandColor = hexToRgb(branding.color || DEFAULT_BRAND_COLOR);
  const brand = asArray(brandColor);
  const onBrand = asArray(textColorOn(brandColor));
  const generatedText = `Generated: ${generated}`;
  const under = linesUnderClass(
    [
      ...(hint ? [{ text: hint, tone: 'ink' }] : []),
      ...warnings.map((warning) => ({ text: warning, tone: 'warning' })),
      ...extraLines,
    ],
    pageWidth,
  );
  const carrierPart = carrierBlock(carrier, under.next, pageWidth);
  const detailsPart = detailsBlock(details, dates, { next: carrierPart.next, pageWidth, wrap });
  const titleY = detailsPart.next + TITLE_BELOW_NOTES;
  const shapes = [
    ...headerBlock(branding, brand, onBrand, pageWidth),
    text(generatedText, pageWidth - SIDE_MARGIN, STAMP.y, { align: 'right', size: STAMP.size, color: MUTED }),
    ...detailsPart.stamp.map((line) => text(line, SIDE_MARGIN, STAMP.y, { size: STAMP.size, color: INK, bold: true })),
    ...classBlock({ classText, densityText, scaleLabel }, brand, pageWidth),
    ...under.shapes,
    ...carrierPart.shapes,
    ...detailsPart.shapes,
    text('Shipment Pieces', SIDE_MARGIN, titleY, { bold: true, size: 11, color: INK }),
  ];
  // A loose later page still says whose quote it is and when it was made;
  // the line sits above the table's top margin.
  const laterPageHeader = [
    text(branding.name || 'Freight Quote', SIDE_MARGIN, LATER_HEADER.y, {
      bold: true,
      size: LATER_HEADER.size,
      color: MUTED,
    }),
    text(generatedText, pageWidth - SIDE_MARGIN, LATER_HEADER.y, {
      align: 'right',
      size: LATER_HEADER.size,
      color: MUTED,
    }),
  ];
  const footerY = pageHeight - FOOTER.fromBottom;
  const footerText = { size: FOOTER.size, color: FOOTER_GREY };
  const table = pieceTable(pieces, units, brand, onBrand, titleY + TABLE_BELOW_TITLE, lineScale);
  const plan = {
    shapes,
    table: table.options,
    closing: notesLines(details.notes, pageWidth, wrap),
    laterPageHeader,
    pageNumber: text(pageNumberText(1, 1), pageWidth - SIDE_MARGIN, footerY, { align: 'right', ...footerText }),
    footer: text(`Generated by ${PRODUCT_NAME}`, pageWidth / 2, footerY, {
      align: 'center',
      bold: true,
      ...footerText,
    }),
  };
  const texts = [...shapes, ...laterPageHeader, ...plan.closing, plan.pageNumber, plan.footer].filter(
    (shape) => shape.kind === 'text',
  );
  return {
    ...plan,
    fontNeeded: texts.some((shape) => shape.fontFamily === QUOTE_FONT_FAMILY),
    unprintable: unprintableCharacters([...texts.map((shape) => shape.source), ...table.printed]),
  };
}

// The document's title and subject, which viewers and file managers show.
export function quoteProperties(classText, densityText) {
  return {
    title: `Freight quote, class ${classText}`,
    subject: `Freight quote, class ${classText} at ${densityText} lb/ft³`,
    creator: PRODUCT_NAME,
  };
}

// Download name; the date is today's in UTC. A quote number is added,
// reduced to letters, digits and "-" (anything else becomes "-", a run of
// "-" one, none at either end); one with nothing left adds nothing.
export function quoteFileName(classText, now, reference = '') {
  const day = now.toISOString().slice(0, 10);
  const kept = reference
    .replace(/[^A-Za-z0-9-]+/g, '-')
    .replace(/-{2,}/g, '-')
    .replace(/^-|-$/g, '');
  return kept ? `freight-class-${classText}-${day}-${kept}.pdf` : `freight-class-${classText}-${day}.pdf`;
}
