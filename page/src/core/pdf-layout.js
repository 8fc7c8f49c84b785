// The freight quote as data: colours, per-piece figures and every element of
// the document with its position (mm on US Letter), face, size and colour,
// plus the options of the pieces table. Feeding it to the PDF writer is
// pdf-draw.js's job.
import { textColorOn } from './contrast.js';
import { usableLogo } from './logo.js';
import { fixed, toNumber } from './numbers.js';
import { cubicFeet, pieceTexts } from './piece.js';
import { QUOTE_FONT_FAMILY, printsAsBlank, quoteFontCovers } from './quote-font.js';
import { storedQuantity } from './quantity.js';
import { shipmentTotals } from './shipment-totals.js';
import { DEFAULT_BRAND_COLOR } from './state-document.js';
import { dimFactor, wtFactor } from './units.js';

const POINTS_PER_MM = 72 / 25.4;

const WHITE = [255, 255, 255];
const MUTED = [100, 116, 139];
const INK = [30, 41, 59];
const CLASS_BOX_FILL = [240, 245, 255];
const FOOTER_GREY = [148, 163, 184];
const WARNING_INK = [180, 83, 9];

const TABLE_TOP = 83;
const SECTION_TITLE_Y = 78;
// The lines about the result (the hint, then the warnings) stand between the
// class box and the section title, which move down by a step per line.
const FIRST_NOTE_Y = 74.5;
const NOTE_STEP = 5;
const SIDE_MARGIN = 14;
// jsPDF's own default line width, drawn explicitly so the outline never
// depends on what an earlier step left behind.
const CLASS_BOX_LINE_WIDTH = 0.200025;
// Length to Cu Ft are one unit's figures; Qty says how many units the row is.
const TABLE_HEAD = ['#', 'Length', 'Width', 'Height', 'Weight', 'Qty', 'Cu Ft', 'PCF'];

function parseHexColor(hex) {
  const match = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(String(hex));
  if (!match) return null;
  const [r, g, b] = match.slice(1).map((pair) => parseInt(pair, 16));
  return { r, g, b };
}

const FALLBACK_BRAND = parseHexColor(DEFAULT_BRAND_COLOR);

// "#rrggbb" (either case, "#" optional) to channels; anything else, the
// three-digit short form included, gives the default brand colour.
export function hexToRgb(hex) {
  return parseHexColor(hex) ?? { ...FALLBACK_BRAND };
}

const IMAGE_FORMATS = [
  ['data:image/jpeg', 'JPEG'],
  ['data:image/jpg', 'JPEG'],
  ['data:image/png', 'PNG'],
  ['data:image/gif', 'GIF'],
  ['data:image/webp', 'WEBP'],
];

// The image format named to the PDF writer for a logo data URL.
export function getImageFormat(dataUrl) {
  const start = String(dataUrl).toLowerCase();
  const found = IMAGE_FORMATS.find(([prefix]) => start.startsWith(prefix));
  return found ? found[1] : 'PNG';
}

// The standard Helvetica faces only carry WinAnsi characters; anything else
// prints as stray bytes. Locale date forms use narrow no-break spaces (as in
// "3:04:05 PM"), so every kind of space, and any control character (a line
// break would split a single-line text), becomes a plain blank; any other
// character the faces lack becomes `missing`.
const WIN_ANSI_EXTRAS = new Set('€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ'.split('').map((ch) => ch.codePointAt(0)));

const inWinAnsi = (code) => code < 256 || WIN_ANSI_EXTRAS.has(code);

function printable(text, covers) {
  return Array.from(String(text), (ch) => {
    if (printsAsBlank(ch)) return ' ';
    return covers(ch.codePointAt(0)) ? ch : '?';
  }).join('');
}

// Text as the Helvetica faces print it.
export function pdfText(text) {
  return printable(text, inWinAnsi);
}

// A text element's face and content: Helvetica when it can print the text,
// else the embedded face, with the Helvetica form kept for a quote drawn
// without it (the face could not be loaded).
function faceFor(content) {
  const helvetica = pdfText(content);
  const needsFont = Array.from(printable(content, () => true)).some((ch) => !inWinAnsi(ch.codePointAt(0)));
  if (!needsFont) return { text: helvetica, fontFamily: 'helvetica' };
  return { text: printable(content, quoteFontCovers), fontFamily: QUOTE_FONT_FAMILY, fallbackText: helvetica };
}

// Inches, pounds and density of one piece in the given units.
export function pieceFigures(piece, units) {
  const [l, w, h, weight] = [piece.L, piece.W, piece.H, piece.Weight].map(toNumber);
  const pounds = weight * wtFactor(units);
  const volume = cubicFeet(l, w, h, dimFactor(units));
  return { pounds, cubicFeet: volume, pcf: pounds / volume };
}

export function pieceRow(piece, index, units) {
  const figures = pieceFigures(piece, units);
  const [l, w, h, weight] = pieceTexts(piece).map(pdfText);
  return [
    String(index + 1),
    `${l} ${units.dim}`,
    `${w} ${units.dim}`,
    `${h} ${units.dim}`,
    `${weight} ${units.wt}`,
    String(storedQuantity(piece)),
    fixed(figures.cubicFeet, 3),
    fixed(figures.pcf, 2),
  ];
}

// The foot row: the units counted, totals in pounds and cubic feet from the
// unrounded sums over every unit.
export function totalsRow(pieces, units) {
  const { pieceCount, pounds, cubicFeet } = shipmentTotals(pieces, units);
  return [
    '',
    '',
    '',
    '',
    `Total: ${fixed(pounds, 1)} lbs`,
    String(pieceCount),
    fixed(cubicFeet, 3),
    fixed(pounds / cubicFeet, 2),
  ];
}

const asArray = ({ r, g, b }) => [r, g, b];

// A single-line text element. `within` (left and right x) keeps it inside a
// span: it moves to the span's middle, and if need be gets smaller, rather
// than run over what lies beside it.
function text(content, x, y, { align = 'left', bold = false, size, color, within }) {
  return {
    kind: 'text',
    ...faceFor(content),
    x,
    y,
    align,
    fontStyle: bold ? 'bold' : 'normal',
    fontSize: size,
    color,
    ...(within ? { within } : {}),
  };
}

function tableOptions(pieces, units, brand, onBrand, startY) {
  const verticalMargin = 40 / POINTS_PER_MM;
  return {
    startY,
    head: [TABLE_HEAD],
    body: pieces.map((piece, i) => pieceRow(piece, i, units)),
    foot: [totalsRow(pieces, units)],
    theme: 'grid',
    showHead: 'everyPage',
    showFoot: 'lastPage',
    margin: { left: SIDE_MARGIN, right: SIDE_MARGIN, top: verticalMargin, bottom: verticalMargin },
    styles: {
      font: 'helvetica',
      fontSize: 9,
      cellPadding: 5 / POINTS_PER_MM,
      halign: 'left',
      valign: 'top',
      overflow: 'linebreak',
    },
    headStyles: { fillColor: brand, textColor: onBrand, fontStyle: 'bold', lineWidth: 0 },
    bodyStyles: {
      fillColor: WHITE,
      textColor: INK,
      fontStyle: 'normal',
      lineWidth: 0.1,
      lineColor: [200, 200, 200],
    },
    // Applied by the table to the 1st, 3rd, 5th... body rows.
    alternateRowStyles: { fillColor: [248, 250, 252] },
    footStyles: { fillColor: CLASS_BOX_FILL, textColor: INK, fontStyle: 'bold', lineWidth: 0 },
    columnStyles: { 0: { cellWidth: 10, halign: 'center' }, 5: { halign: 'right' } },
  };
}

// The logo's box in the header bar: it is scaled to fit, keeping its
// aspect ratio, on a white plate so that a logo in the brand colour shows.
const LOGO_BOX = { x: 10, y: 4, width: 50, height: 20 };
const LOGO_PLATE = { fill: WHITE, padding: 1.5, radius: 1.5 };
// What the name and subtitle keep clear of, left and right.
const HEADER_GAP = 3;
const HEADER_EDGE = 10;

// "Page 2 of 3" in the footer of every page.
export function pageNumberText(page, pages) {
  return `Page ${page} of ${pages}`;
}

// Everything the quote draws: `shapes` on the first page in drawing order,
// the pieces table, `laterPageHeader` on every page after the first,
// `pageNumber` (a text element whose text is set per page) on every page,
// and `footer` on the last. `generated` is the local date and time text; the
// page size comes from the document. `fontNeeded` tells whether a text
// needs the embedded face (quote-font.js). `scaleLabel` names the scale that
// gave the class, at the top of the class box; the `hint` about the next
// class, then the `warnings`, stand under the box.
export function quotePlan({
  classText,
  densityText,
  scaleLabel,
  hint = null,
  warnings = [],
  pieces,
  units,
  branding,
  generated,
  pageWidth,
  pageHeight,
}) {
  const brandColor = hexToRgb(branding.color || DEFAULT_BRAND_COLOR);
  const brand = asArray(brandColor);
  const onBrand = asArray(textColorOn(brandColor));
  const centre = pageWidth / 2;
  const shapes = [{ kind: 'rect', x: 0, y: 0, width: pageWidth, height: 28, fill: brand }];
  const headerSpan = { left: HEADER_EDGE, right: pageWidth - HEADER_EDGE };
  const logo = usableLogo(branding.logo);
  if (logo) {
    shapes.push({
      kind: 'image',
      data: logo,
      format: getImageFormat(logo),
      box: LOGO_BOX,
      plate: LOGO_PLATE,
    });
    headerSpan.left = LOGO_BOX.x + LOGO_BOX.width + LOGO_PLATE.padding + HEADER_GAP;
  }
  const generatedText = `Generated: ${generated}`;
  const name = text(branding.name || 'Tarnwick', centre, 13, {
    align: 'center',
    bold: true,
    size: 16,
    color: onBrand,
    within: headerSpan,
  });
  const subtitle = text('Freight Quote', centre, 21, { align: 'center', size: 9, color: onBrand, within: headerSpan });
  shapes.push(
    name,
    { ...subtitle, alignsWith: name },
    text(generatedText, pageWidth - SIDE_MARGIN, 34, { align: 'right', size: 8, color: MUTED }),
    {
      kind: 'roundedRect',
      x: SIDE_MARGIN,
      y: 40,
      width: pageWidth - 2 * SIDE_MARGIN,
      height: 28,
      radius: 3,
      fill: CLASS_BOX_FILL,
      stroke: brand,
      lineWidth: CLASS_BOX_LINE_WIDTH,
    },
    ...(scaleLabel
      ? [text(`Density scale: ${scaleLabel}`, centre, 46, { align: 'center', size: 8, color: MUTED })]
      : []),
    text(`Class ${classText}`, centre, 58, { align: 'center', bold: true, size: 32, color: brand }),
    text(`Density: ${densityText} lb/ft³`, centre, 65, { align: 'center', size: 10, color: MUTED }),
  );
  const pageSpan = { left: SIDE_MARGIN, right: pageWidth - SIDE_MARGIN };
  const notes = [
    ...(hint ? [{ note: hint, color: INK }] : []),
    ...warnings.map((warning) => ({ note: warning, color: WARNING_INK })),
  ];
  notes.forEach(({ note, color }, i) => {
    shapes.push(
      text(note, centre, FIRST_NOTE_Y + i * NOTE_STEP, { align: 'center', size: 9, color, within: pageSpan }),
    );
  });
  const notesHeight = notes.length * NOTE_STEP;
  shapes.push(
    text('Shipment Pieces', SIDE_MARGIN, SECTION_TITLE_Y + notesHeight, { bold: true, size: 11, color: INK }),
  );
  // A loose later page still says whose quote it is and when it was made;
  // the line sits above the table's top margin.
  const laterPageHeader = [
    text(branding.name || 'Freight Quote', SIDE_MARGIN, 9, { bold: true, size: 8, color: MUTED }),
    text(generatedText, pageWidth - SIDE_MARGIN, 9, { align: 'right', size: 8, color: MUTED }),
  ];
  const footerY = pageHeight - 8;
  const plan = {
    shapes,
    table: tableOptions(pieces, units, brand, onBrand, TABLE_TOP + notesHeight),
    laterPageHeader,
    pageNumber: text(pageNumberText(1, 1), pageWidth - SIDE_MARGIN, footerY, {
      align: 'right',
      size: 7,
      color: FOOTER_GREY,
    }),
    footer: text('Generated by Tarnwick', centre, footerY, {
      align: 'center',
      bold: true,
      size: 7,
      color: FOOTER_GREY,
    }),
  };
  const texts = [...shapes, ...laterPageHeader].filter((shape) => shape.kind === 'text');
  return { ...plan, fontNeeded: texts.some((shape) => shape.fontFamily === QUOTE_FONT_FAMILY) };
}

// The document's title and subject, which viewers and file managers show.
export function quoteProperties(classText, densityText) {
  return {
    title: `Freight quote, class ${classText}`,
    subject: `Freight quote, class ${classText} at ${densityText} lb/ft³`,
    creator: 'Tarnwick',
  };
}

// Download name; the date is today's in UTC.
export function quoteFileName(classText, now) {
  return `freight-class-${classText}-${now.toISOString().slice(0, 10)}.pdf`;
}
