// The freight quote as data: colours, per-piece figures and every element of
// the document with its position (mm on US Letter), face, size and colour,
// plus the options of the pieces table. Feeding it to the PDF writer is
// pdf-draw.js's job.
import { textColorOn } from './contrast.js';
import { usableLogo } from './logo.js';
import { fixed, shortest, toNumber } from '../measure/numbers.js';
import { cubicFeet, pieceTexts } from '../measure/piece.js';
import { QUOTE_FONT_FAMILY, printsAsBlank, quoteFontCovers } from './quote-font.js';
import { storedQuantity } from '../measure/quantity.js';
import { shipmentTotals } from '../classes/shipment-totals.js';
import { DEFAULT_BRAND_COLOR } from '../saved/state-document.js';
import { dimFactor, wtFactor } from '../measure/units.js';
import { CLASSIC_SCALE } from '../classes/density-scales.js';
import { lineFields, setLineFields } from '../shipment/line-fields.js';
import { lineClass } from '../classes/line-classes.js';
import { accessorialsText, emptyDetails, hasDetails, routeText } from '../shipment/quote-details.js';

const POINTS_PER_MM = 72 / 25.4;

const WHITE = [255, 255, 255];
const MUTED = [100, 116, 139];
const INK = [30, 41, 59];
const CLASS_BOX_FILL = [240, 245, 255];
const FOOTER_GREY = [148, 163, 184];
const WARNING_INK = [180, 83, 9];

const TABLE_TOP = 83;
const SECTION_TITLE_Y = 78;
// The lines about the result (the hint, the warnings, then the carrier's
// view under its title) stand between the class box and the section title,
// which move down by a step per line.
const FIRST_NOTE_Y = 74.5;
const NOTE_STEP = 5;
const SIDE_MARGIN = 14;
const CARRIER_TITLE = "Carrier's view";
// jsPDF's own default line width, drawn explicitly so the outline never
// depends on what an earlier step left behind.
const CLASS_BOX_LINE_WIDTH = 0.200025;
// Length to Cu Ft are one unit's figures, and say so ("each"), so that no
// one adds them up to the totals; Qty says how many units the row is.
const TABLE_HEAD = ['#', 'Length', 'Width', 'Height', 'Weight each', 'Qty', 'Cu Ft each', 'PCF'];
const QTY_COLUMN = TABLE_HEAD.indexOf('Qty');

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

// The line columns, there once any line says what it is: Type, Description,
// NMFC and HM after the number, each line's own class last.
const LINE_HEAD_START = ['Type', 'Description', 'NMFC', 'HM'];
const LINE_HEAD_END = ['Class'];

const describesLines = (pieces) => pieces.some((piece) => Object.keys(setLineFields(piece)).length > 0);

// A row with the line's fields and its own class (on `scale`) around the
// figures; "X" marks a hazardous line, and the description says "not
// stackable" as the copied text does.
export function lineRow(piece, index, units, scale) {
  const [number, ...figures] = pieceRow(piece, index, units);
  const { Type, Desc, Nmfc, Hazmat, Stack } = lineFields(piece);
  const description = [Desc, Stack ? '' : 'not stackable'].filter(Boolean).join(', ');
  const cls = lineClass(piece, units, scale)?.cls;
  return [number, Type, description, Nmfc, Hazmat ? 'X' : '', ...figures, cls === undefined ? '' : shortest(cls)];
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

// The foot row with its Qty total right-aligned like the column above it
// (the table's column styles reach the body rows only).
const footWithQty = (cells, qtyColumn) =>
  cells.map((cell, i) => (i === qtyColumn ? { content: cell, styles: { halign: 'right' } } : cell));

// The columns and rows: today's, or with the line columns when the lines
// are described (or one cannot be stacked). Line texts go through the
// faces' printable form; a long description wraps in its cell.
function tableContent(pieces, units, scale) {
  if (!describesLines(pieces)) {
    return {
      head: [TABLE_HEAD],
      body: pieces.map((piece, i) => pieceRow(piece, i, units)),
      foot: [footWithQty(totalsRow(pieces, units), QTY_COLUMN)],
      columnStyles: { 0: { cellWidth: 10, halign: 'center' }, [QTY_COLUMN]: { halign: 'right' } },
      fontSize: 9,
    };
  }
  const [number, ...totals] = totalsRow(pieces, units);
  const qtyColumn = LINE_HEAD_START.length + QTY_COLUMN;
  return {
    head: [[TABLE_HEAD[0], ...LINE_HEAD_START, ...TABLE_HEAD.slice(1), ...LINE_HEAD_END]],
    body: pieces.map((piece, i) => lineRow(piece, i, units, scale).map(pdfText)),
    foot: [footWithQty([number, '', '', '', '', ...totals, ''], qtyColumn)],
    columnStyles: {
      0: { cellWidth: 8, halign: 'center' },
      2: { cellWidth: 36 },
      4: { halign: 'center' },
      [qtyColumn]: { halign: 'right' },
    },
    fontSize: 7.5,
  };
}

function tableOptions(pieces, units, brand, onBrand, startY, scale) {
  const verticalMargin = 40 / POINTS_PER_MM;
  const { head, body, foot, columnStyles, fontSize } = tableContent(pieces, units, scale);
  return {
    startY,
    head,
    body,
    foot,
    theme: 'grid',
    showHead: 'everyPage',
    showFoot: 'lastPage',
    margin: { left: SIDE_MARGIN, right: SIDE_MARGIN, top: verticalMargin, bottom: verticalMargin },
    styles: {
      font: 'helvetica',
      fontSize,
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
    columnStyles,
  };
}

// Where everything on page 1 stands, in mm from the top-left corner.
const HEADER_BAR = { height: 28, titleY: 13, titleSize: 16, subtitleY: 21, subtitleSize: 9 };
// The logo's box in the header bar: it is scaled to fit, keeping its
// aspect ratio, on a white plate so that a logo in the brand colour shows.
const LOGO_BOX = { x: 10, y: 4, width: 50, height: 20 };
const LOGO_PLATE = { fill: WHITE, padding: 1.5, radius: 1.5 };
// What the name and subtitle keep clear of, left and right.
const HEADER_GAP = 3;
const HEADER_EDGE = 10;
// The generated time (right) and the quote's number and dates (left).
const STAMP = { y: 34, size: 8 };
const CLASS_BOX = { y: 40, height: 28, radius: 3, scaleY: 46, classY: 58, classSize: 32, densityY: 65 };
// The section title and the table start this far below the last line above.
const TITLE_BELOW_NOTES = SECTION_TITLE_Y - FIRST_NOTE_Y;
const TABLE_BELOW_TITLE = TABLE_TOP - SECTION_TITLE_Y;
const LATER_HEADER = { y: 9, size: 8 };
const FOOTER = { fromBottom: 8, size: 7 };

export const PRODUCT_NAME = 'Tarnwick';

// "Page 2 of 3" in the footer of every page.
export function pageNumberText(page, pages) {
  return `Page ${page} of ${pages}`;
}

// The header bar: the brand colour across the top, the logo, the name and
// "Freight Quote" kept clear of the logo.
function headerBlock(branding, brand, onBrand, pageWidth) {
  const centre = pageWidth / 2;
  const shapes = [{ kind: 'rect', x: 0, y: 0, width: pageWidth, height: HEADER_BAR.height, fill: brand }];
  const span = { left: HEADER_EDGE, right: pageWidth - HEADER_EDGE };
  const logo = usableLogo(branding.logo);
  if (logo) {
    shapes.push({ kind: 'image', data: logo, format: getImageFormat(logo), box: LOGO_BOX, plate: LOGO_PLATE });
    span.left = LOGO_BOX.x + LOGO_BOX.width + LOGO_PLATE.padding + HEADER_GAP;
  }
  const onBar = { align: 'center', color: onBrand, within: span };
  const name = text(branding.name || PRODUCT_NAME, centre, HEADER_BAR.titleY, {
    ...onBar,
    bold: true,
    size: HEADER_BAR.titleSize,
  });
  const subtitle = text('Freight Quote', centre, HEADER_BAR.subtitleY, { ...onBar, size: HEADER_BAR.subtitleSize });
  // Beside a wide logo the name moves right; the subtitle moves with it.
  shapes.push(name, { ...subtitle, alignsWith: name });
  return shapes;
}

// The box with the class, the scale that gave it and the density.
function classBlock({ classText, densityText, scaleLabel }, brand, pageWidth) {
  const centre = pageWidth / 2;
  return [
    {
      kind: 'roundedRect',
      x: SIDE_MARGIN,
      y: CLASS_BOX.y,
      width: pageWidth - 2 * SIDE_MARGIN,
      height: CLASS_BOX.height,
      radius: CLASS_BOX.radius,
      fill: CLASS_BOX_FILL,
      stroke: brand,
      lineWidth: CLASS_BOX_LINE_WIDTH,
    },
    ...(scaleLabel
      ? [text(`Density scale: ${scaleLabel}`, centre, CLASS_BOX.scaleY, { align: 'center', size: 8, color: MUTED })]
      : []),
    text(`Class ${classText}`, centre, CLASS_BOX.classY, {
      align: 'center',
      bold: true,
      size: CLASS_BOX.classSize,
      color: brand,
    }),
    text(`Density: ${densityText} lb/ft³`, centre, CLASS_BOX.densityY, { align: 'center', size: 10, color: MUTED }),
  ];
}

const TONES = { ink: INK, warning: WARNING_INK };

// The lines under the class box, one centred line each: the hint, the
// warnings, then any further lines about the result (`{ text, tone }`,
// tone 'ink' or 'warning'). Returns the shapes and where the next block starts.
function linesUnderClass(lines, pageWidth) {
  const span = { left: SIDE_MARGIN, right: pageWidth - SIDE_MARGIN };
  const shapes = lines.map(({ text: line, tone }, i) =>
    text(line, pageWidth / 2, FIRST_NOTE_Y + i * NOTE_STEP, {
      align: 'center',
      size: 9,
      color: TONES[tone],
      within: span,
    }),
  );
  return { shapes, next: FIRST_NOTE_Y + lines.length * NOTE_STEP };
}

// The carrier's view under the lines about the result: its title, then one
// centred line each. Nothing when there is no line.
function carrierBlock(lines, next, pageWidth) {
  if (lines.length === 0) return { shapes: [], next };
  const span = { left: SIDE_MARGIN, right: pageWidth - SIDE_MARGIN };
  const centred = (content, i, bold) =>
    text(content, pageWidth / 2, next + i * NOTE_STEP, { align: 'center', bold, size: 9, color: INK, within: span });
  return {
    shapes: [centred(CARRIER_TITLE, 0, true), ...lines.map((line, i) => centred(line, i + 1, false))],
    next: next + (lines.length + 1) * NOTE_STEP,
  };
}

// The details block under the class box. Nothing that is empty is drawn.
const DETAILS = {
  size: 9,
  labelSize: 7.5,
  lineStep: 4.2,
  factStep: 5,
  boxGap: 6,
  boxAbove: 1, // a box's top above the baseline a line would have had
  boxPad: 3, // text inside a box, from its left edge
  labelDown: 4, // the label's baseline below the box's top
  textDown: 8.5, // the first line's baseline below the box's top
  boxBelow: 3, // room under a box's last line
  afterBox: 6, // the next baseline below a box's bottom
};
const BOX_STROKE = [203, 213, 225];

// The quote's number and dates, on the line of the generated time.
function stampLines(details, dates) {
  if (!hasDetails(details) || !dates) return [];
  const number = details.reference ? `Quote ${details.reference} · ` : '';
  return [`${number}Date ${dates.issued} · Valid until ${dates.validUntil}`];
}

// Shipper and consignee side by side, each its name and address as typed
// (line breaks kept, long lines wrapped); only those given.
function partyBoxes(details, next, pageWidth, wrap) {
  const parties = [
    ['SHIPPER', details.shipper],
    ['CONSIGNEE', details.consignee],
  ].filter(([, value]) => value.trim() !== '');
  if (parties.length === 0) return { shapes: [], next };
  const width = (pageWidth - 2 * SIDE_MARGIN - DETAILS.boxGap) / 2;
  const wrapped = parties.map(([label, value]) => [
    label,
    value.split('\n').flatMap((line) => wrap(line, width - 2 * DETAILS.boxPad, DETAILS.size)),
  ]);
  const longest = Math.max(...wrapped.map(([, lines]) => lines.length));
  const top = next - DETAILS.boxAbove;
  const height = DETAILS.textDown + (longest - 1) * DETAILS.lineStep + DETAILS.boxBelow;
  const shapes = wrapped.flatMap(([label, lines], k) => {
    const x = SIDE_MARGIN + k * (width + DETAILS.boxGap);
    const inner = x + DETAILS.boxPad;
    return [
      { kind: 'roundedRect', x, y: top, width, height, radius: 2, fill: WHITE, stroke: BOX_STROKE, lineWidth: 0.3 },
      text(label, inner, top + DETAILS.labelDown, { bold: true, size: DETAILS.labelSize, color: MUTED }),
      ...lines.map((line, i) =>
        text(line, inner, top + DETAILS.textDown + i * DETAILS.lineStep, { size: DETAILS.size, color: INK }),
      ),
    ];
  });
  return { shapes, next: top + height + DETAILS.afterBox };
}

// The route, the pickup date and the services, a line each (wrapped).
function factLines(details, next, pageWidth, wrap) {
  const facts = [
    routeText(details),
    details.pickupDate ? `Pickup date: ${details.pickupDate}` : null,
    accessorialsText(details),
  ].filter(Boolean);
  const lines = facts.flatMap((fact) => wrap(fact, pageWidth - 2 * SIDE_MARGIN, DETAILS.size));
  const shapes = lines.map((line, i) =>
    text(line, SIDE_MARGIN, next + i * DETAILS.factStep, { size: DETAILS.size, color: INK }),
  );
  return { shapes, next: next + lines.length * DETAILS.factStep };
}

// The notes, after the table: a title and the text wrapped to the page.
function notesLines(notes, pageWidth, wrap) {
  if (notes.trim() === '') return [];
  const lines = notes.split('\n').flatMap((line) => wrap(line, pageWidth - 2 * SIDE_MARGIN, DETAILS.size));
  return [
    { ...text('Notes', SIDE_MARGIN, 0, { bold: true, size: 11, color: INK }), step: 6 },
    ...lines.map((line) => ({
      ...text(line, SIDE_MARGIN, 0, { size: DETAILS.size, color: INK }),
      step: DETAILS.lineStep,
    })),
  ];
}

function detailsBlock(details, dates, { next, pageWidth, wrap }) {
  const boxes = partyBoxes(details, next, pageWidth, wrap);
  const facts = factLines(details, boxes.next, pageWidth, wrap);
  return {
    stamp: stampLines(details, dates),
    shapes: [...boxes.shapes, ...facts.shapes],
    next: facts.next,
    closing: notesLines(details.notes, pageWidth, wrap),
  };
}

// Without the writer's measures: about two millimetres a character at 9 pt,
// words kept whole. The page passes the writer's own wrapping.
export function roughWrap(line, width, size) {
  const perLine = Math.max(1, Math.floor(width / (size * 0.2)));
  const lines = [];
  let current = '';
  for (const word of line.split(' ')) {
    const joined = current === '' ? word : `${current} ${word}`;
    if (joined.length > perLine && current !== '') {
      lines.push(current);
      current = word;
    } else current = joined;
  }
  return [...lines, current];
}

// Everything the quote draws: `shapes` on the first page in drawing order,
// the pieces table, `closing` (wrapped lines drawn after the table, the
// notes), `laterPageHeader` on every page after the first, `pageNumber` (a
// text element whose text is set per page) on every page, and `footer` on the
// last. `generated` is the local date and time text; the page size comes from
// the document. `fontNeeded` tells whether a text needs the embedded face
// (quote-font.js). `scaleLabel` names the scale that gave the class, at the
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
  const plan = {
    shapes,
    table: tableOptions(pieces, units, brand, onBrand, titleY + TABLE_BELOW_TITLE, lineScale),
    closing: detailsPart.closing,
    laterPageHeader,
    pageNumber: text(pageNumberText(1, 1), pageWidth - SIDE_MARGIN, footerY, { align: 'right', ...footerText }),
    footer: text(`Generated by ${PRODUCT_NAME}`, pageWidth / 2, footerY, {
      align: 'center',
      bold: true,
      ...footerText,
    }),
  };
  const texts = [...shapes, ...laterPageHeader, ...plan.closing].filter((shape) => shape.kind === 'text');
  return { ...plan, fontNeeded: texts.some((shape) => shape.fontFamily === QUOTE_FONT_FAMILY) };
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
