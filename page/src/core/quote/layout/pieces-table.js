// The pieces table: its columns, a row per line with its figures (and the
// line columns once a line is described), the totals, and its look.
import { fixed, shortest, toNumber } from '../../measure/numbers.js';
import { cubicFeet, pieceTexts } from '../../measure/piece.js';
import { storedQuantity } from '../../measure/quantity.js';
import { shipmentTotals } from '../../classes/shipment-totals.js';
import { dimFactor, wtFactor } from '../../measure/units.js';
import { lineFields, setLineFields } from '../../shipment/line-fields.js';
import { lineClass } from '../../classes/line-classes.js';
import { CLASS_BOX_FILL, INK, WHITE } from './palette.js';
import { SIDE_MARGIN } from './page-grid.js';
import { pdfText } from './text-element.js';

const POINTS_PER_MM = 72 / 25.4;
// Length to Cu Ft are one unit's figures, and say so ("each"), so that no
// one adds them up to the totals; Qty says how many units the row is.
const TABLE_HEAD = ['#', 'Length', 'Width', 'Height', 'Weight each', 'Qty', 'Cu Ft each', 'PCF'];
const QTY_COLUMN = TABLE_HEAD.indexOf('Qty');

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

export function tableOptions(pieces, units, brand, onBrand, startY, scale) {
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
