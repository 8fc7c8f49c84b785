// The freight quote as data: colours, per-piece figures and every element of
// the document with its position (mm on US Letter), face, size and colour,
// plus the options of the pieces table. Feeding it to the PDF writer is
// pdf-draw.js's job.
import { usableLogo } from './logo.js';
import { fixed, toNumber } from './numbers.js';
import { cubicFeet, pieceTexts } from './piece.js';
import { DEFAULT_BRAND_COLOR } from './state-document.js';
import { dimFactor, wtFactor } from './units.js';

const POINTS_PER_MM = 72 / 25.4;

const WHITE = [255, 255, 255];
const MUTED = [100, 116, 139];
const INK = [30, 41, 59];
const CLASS_BOX_FILL = [240, 245, 255];
const FOOTER_GREY = [148, 163, 184];

const TABLE_TOP = 83;
const SIDE_MARGIN = 14;
// jsPDF's own default line width, drawn explicitly so the outline never
// depends on what an earlier step left behind.
const CLASS_BOX_LINE_WIDTH = 0.200025;
const TABLE_HEAD = ['#', 'Length', 'Width', 'Height', 'Weight', 'Cu Ft', 'PCF'];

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
// character the faces lack becomes "?".
const WIN_ANSI_EXTRAS = new Set('€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ'.split('').map((ch) => ch.codePointAt(0)));

export function pdfText(text) {
  return Array.from(String(text), (ch) => {
    if (/[\p{Zs}\p{Cc}]/u.test(ch)) return ' ';
    const code = ch.codePointAt(0);
    return code < 256 || WIN_ANSI_EXTRAS.has(code) ? ch : '?';
  }).join('');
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
    fixed(figures.cubicFeet, 3),
    fixed(figures.pcf, 2),
  ];
}

// The foot row: totals in pounds and cubic feet from the unrounded sums.
export function totalsRow(pieces, units) {
  let pounds = 0;
  let cubicFeet = 0;
  for (const piece of pieces) {
    const figures = pieceFigures(piece, units);
    pounds += figures.pounds;
    cubicFeet += figures.cubicFeet;
  }
  return ['', '', '', '', `Total: ${fixed(pounds, 1)} lbs`, fixed(cubicFeet, 3), fixed(pounds / cubicFeet, 2)];
}

const asArray = ({ r, g, b }) => [r, g, b];

function text(content, x, y, { align = 'left', bold = false, size, color }) {
  return { kind: 'text', text: content, x, y, align, fontStyle: bold ? 'bold' : 'normal', fontSize: size, color };
}

function tableOptions(pieces, units, brand) {
  const verticalMargin = 40 / POINTS_PER_MM;
  return {
    startY: TABLE_TOP,
    head: [TABLE_HEAD],
    body: pieces.map((piece, i) => pieceRow(piece, i, units)),
    foot: [totalsRow(pieces, units)],
    theme: 'grid',
    showHead: 'everyPage',
    showFoot: 'everyPage',
    margin: { left: SIDE_MARGIN, right: SIDE_MARGIN, top: verticalMargin, bottom: verticalMargin },
    styles: {
      font: 'helvetica',
      fontSize: 9,
      cellPadding: 5 / POINTS_PER_MM,
      halign: 'left',
      valign: 'top',
      overflow: 'linebreak',
    },
    headStyles: { fillColor: brand, textColor: WHITE, fontStyle: 'bold', lineWidth: 0 },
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
    columnStyles: { 0: { cellWidth: 10, halign: 'center' } },
  };
}

// Everything the quote draws, in drawing order. `generated` is the local date
// and time text; the page size comes from the document.
export function quotePlan({ classText, densityText, pieces, units, branding, generated, pageWidth, pageHeight }) {
  const brand = asArray(hexToRgb(branding.color || DEFAULT_BRAND_COLOR));
  const centre = pageWidth / 2;
  const shapes = [{ kind: 'rect', x: 0, y: 0, width: pageWidth, height: 28, fill: brand }];
  const logo = usableLogo(branding.logo);
  if (logo) {
    shapes.push({ kind: 'image', data: logo, format: getImageFormat(logo), x: 10, y: 4, height: 20 });
  }
  shapes.push(
    text(pdfText(branding.name || 'Tarnwick'), centre, 13, { align: 'center', bold: true, size: 16, color: WHITE }),
    text('Freight Quote', centre, 21, { align: 'center', size: 9, color: WHITE }),
    text(`Generated: ${pdfText(generated)}`, pageWidth - SIDE_MARGIN, 34, { align: 'right', size: 8, color: MUTED }),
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
    text(`Class ${pdfText(classText)}`, centre, 58, { align: 'center', bold: true, size: 32, color: brand }),
    text(`Density: ${pdfText(densityText)} lb/ft³`, centre, 65, { align: 'center', size: 10, color: MUTED }),
    text('Shipment Pieces', SIDE_MARGIN, 78, { bold: true, size: 11, color: INK }),
  );
  return {
    shapes,
    table: tableOptions(pieces, units, brand),
    footer: text('Generated by Tarnwick', centre, pageHeight - 8, {
      align: 'center',
      bold: true,
      size: 7,
      color: FOOTER_GREY,
    }),
  };
}

// Download name; the date is today's in UTC.
export function quoteFileName(classText, now) {
  return `freight-class-${classText}-${now.toISOString().slice(0, 10)}.pdf`;
}
