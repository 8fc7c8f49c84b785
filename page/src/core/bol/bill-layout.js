// The bill of lading as data: every page's drawing elements, in the straight
// bill's order. Page 1 carries the parties, the carrier, the number with its
// barcode, the terms, the customer orders, as many freight lines as fit with
// the grand total of all, and the closing blocks; further lines go on
// supplement pages with the same columns. Both the PDF drawer and printing
// take this one description.
import { roughWrap } from '../quote/layout/details.js';
import { BAR_HEIGHT, box, text, textLines, tick, titleBar, wrapped } from './bill-shapes.js';
import {
  TOTAL_HEIGHT,
  HEAD_HEIGHT,
  carrierColumns,
  measuredRow,
  noteUnder,
  orderColumns,
  rowsThatFit,
  tableShapes,
} from './bill-tables.js';
import { carrierRows, carrierTotals, hasHazmat } from './carrier-lines.js';
import { orderLines } from './order-lines.js';
import { closingShapes, closingHeight } from './bill-closing.js';
import { QUIET_ZONE_MODULES, code128Bars } from './barcode.js';
import { isStandardBolNumber } from './bol-number.js';
import { grouped } from '../measure/numbers.js';
import { accessorialsText, readDetails } from '../shipment/quote-details.js';

const MARGIN = 8;
const TOP = 18;
const BODY = 7.5;
const STEP = 3.3;
// The parties' and the carrier's blocks, left and right, top to bottom.
const BLOCKS = { shipFrom: 28, shipTo: 32, billTo: 20, instructions: 16 };
// What the dock and the carrier's billing look a shipment up by is printed
// large: the numbers, SCAC, PRO, the ship-to location and the orders.
const KEY = { size: 12, bold: true };
// Bars at least half an inch tall, modules a third of a millimetre wide.
const BARCODE = { height: 13.5, module: 0.33 };

const BILL_TITLE = 'BILL OF LADING';
const SUPPLEMENT_TITLE = 'Supplement to the bill of lading';
const pageText = (page, pages) => `Page ${page} of ${pages}`;

function pageHeader(title, { date, page, pages, pageWidth }) {
  return [
    text(title, pageWidth / 2, 11.5, { size: 13, bold: true, align: 'center' }),
    text(`Date: ${date}`, MARGIN, 13, { size: 8 }),
    text(pageText(page, pages), pageWidth - MARGIN, 13, { size: 8, align: 'right' }),
  ];
}

// A titled box with lines of text, the lines made smaller to fit; `foot`,
// when given, a party's reference at the bottom ({ content, style }) beside
// the FOB box the shipper marks by hand.
function textBlock(title, lines, x, y, width, height, wrap, foot = null) {
  const inner = width - 4;
  const keyRoom = foot ? 5.5 : 0;
  let size = BODY;
  let all = lines.flatMap((line) => wrapped(line, inner, size, wrap));
  const room = Math.floor((height - keyRoom - BAR_HEIGHT - 2) / STEP);
  if (all.length > room) {
    size = 6;
    all = lines.flatMap((line) => wrapped(line, inner, size, wrap));
  }
  const step = size === BODY ? STEP : 2.7;
  return [
    box(x, y, width, height),
    ...titleBar(title, x, y, width),
    ...textLines(
      all.slice(0, Math.floor((height - keyRoom - BAR_HEIGHT - 2) / step)),
      x + 2,
      y + BAR_HEIGHT + 3.4,
      step,
      { size },
    ),
    ...(foot
      ? [
          text(foot.content, x + 2, y + height - 1.8, foot.style),
          ...tick('FOB', x + width - 13, y + height - 1.8, false),
        ]
      : []),
  ];
}

function partyBlocks({ bill, details }, x, width, wrap) {
  const shipFrom = [details.shipper];
  const shipTo = [details.consignee, `CID#: ${bill.cid}`];
  const b = BLOCKS;
  let y = TOP;
  const shapes = [];
  for (const [title, lines, height, foot] of [
    ['SHIP FROM', shipFrom, b.shipFrom, { content: `SID#: ${bill.sid}`, style: { size: BODY } }],
    ['SHIP TO', shipTo, b.shipTo, { content: `Location #: ${bill.location}`, style: KEY }],
    ['THIRD PARTY FREIGHT CHARGES BILL TO', [bill.billTo], b.billTo],
    // The services asked for go to the dock with the instructions: a driver
    // sent without a liftgate cannot deliver.
    ['SPECIAL INSTRUCTIONS', [accessorialsText(details) ?? '', bill.specialInstructions], b.instructions],
  ]) {
    shapes.push(...textBlock(title, lines, x, y, width, height, wrap, foot));
    y += height;
  }
  return shapes;
}

// The number in text and, for a standard number, as Code 128 with its quiet
// zones; a carrier's own number is printed as text only.
function numberBlock(number, x, y, width, height) {
  const shapes = [box(x, y, width, height), ...titleBar('BILL OF LADING NUMBER', x, y, width)];
  shapes.push(text(number, x + width / 2, y + BAR_HEIGHT + 5, { ...KEY, align: 'center' }));
  const symbol = isStandardBolNumber(number) ? code128Bars(number) : null;
  if (!symbol) return shapes;
  const left = x + (width - symbol.modules * BARCODE.module) / 2;
  const quiet = QUIET_ZONE_MODULES * BARCODE.module;
  if (left - quiet < x) throw new Error('the barcode does not fit its box');
  shapes.push({
    kind: 'bars',
    x: left,
    y: y + BAR_HEIGHT + 6.5,
    height: BARCODE.height,
    bars: symbol.bars.map(([at, modules]) => [at * BARCODE.module, modules * BARCODE.module]),
  });
  return shapes;
}

function carrierBlock(bill, x, y, width, height) {
  const lines = [`Carrier name: ${bill.carrier}`, `Trailer number: ${bill.trailer}`, `Seal number(s): ${bill.seal}`];
  const top = y + BAR_HEIGHT + 4;
  return [
    box(x, y, width, height),
    ...titleBar('CARRIER', x, y, width),
    ...textLines(lines, x + 2, top, 4, { size: BODY }),
    ...textLines([`SCAC: ${bill.scac}`, `Pro number: ${bill.pro}`], x + 2, top + 8 + 5.6, 5.6, KEY),
  ];
}

function termsBlock(terms, x, y, width, height) {
  const baseline = y + BAR_HEIGHT + 9;
  return [
    box(x, y, width, height),
    ...titleBar('FREIGHT CHARGE TERMS', x, y, width),
    text('Freight charges are prepaid unless marked otherwise.', x + 2, y + BAR_HEIGHT + 4, { size: 6.5 }),
    ...tick('Prepaid', x + 4, baseline, terms === 'prepaid'),
    ...tick('Collect', x + 32, baseline, terms === 'collect'),
    ...tick('3rd Party', x + 60, baseline, terms === 'third-party'),
  ];
}

function masterBlock(x, y, width, height) {
  return [
    box(x, y, width, height),
    ...tick('Master bill of lading, with underlying bills of lading attached', x + 3, y + height / 2 + 1.2, false),
  ];
}

function topBlocks(input, pageWidth, wrap) {
  const half = (pageWidth - 2 * MARGIN) / 2;
  const right = MARGIN + half;
  const b = BLOCKS;
  return [
    ...partyBlocks(input, MARGIN, half, wrap),
    ...numberBlock(input.bill.number, right, TOP, half, b.shipFrom),
    ...carrierBlock(input.bill, right, TOP + b.shipFrom, half, b.shipTo),
    ...termsBlock(input.bill.terms, right, TOP + b.shipFrom + b.shipTo, half, b.billTo),
    ...masterBlock(right, TOP + b.shipFrom + b.shipTo + b.billTo, half, b.instructions),
  ];
}

const TOP_BLOCKS_END = TOP + Object.values(BLOCKS).reduce((sum, h) => sum + h, 0);

function ordersTable(orders, width, wrap) {
  const cols = orderColumns(width);
  const { rows, total } = orderLines(orders);
  const shown = (rows.length > 0 ? rows : [['', '', '', '', '']]).map((cells) => measuredRow(cells, cols, wrap));
  return { title: 'CUSTOMER ORDER INFORMATION', cols, rows: shown, total };
}

// Everything the bill draws: `pages`, each a list of elements in drawing
// order. `input`: `bill` (bill-fields.js, full), `details` (the quote
// details), `pieces`, `units`, `scale` (the shown result's), `date` (the
// day the paper was first made, "2026-12-16"; the pickup date, when set, is
// the bill's date instead), the page size and `wrap` (text, width in mm, size → lines).
export function billPlan({
  bill,
  details: given,
  pieces,
  units,
  scale,
  date,
  pageWidth,
  pageHeight,
  wrap = roughWrap,
}) {
  const width = pageWidth - 2 * MARGIN;
  const details = readDetails(given);
  const input = { bill, details };
  const cols = carrierColumns(width);
  const rows = carrierRows(pieces, units, scale).map((cells) => measuredRow(cells, cols, wrap));
  const totals = carrierTotals(pieces, units);
  const total = [
    grouped(totals.handlingUnits),
    '',
    grouped(totals.packages),
    '',
    totals.weight,
    '',
    'Grand total',
    '',
    '',
  ];
  const hazmat = hasHazmat(pieces);
  const closingTop = pageHeight - MARGIN - closingHeight(hazmat);

  const orders = tableShapes(ordersTable(bill.orders, width, wrap), MARGIN, TOP_BLOCKS_END + 2);
  const carrierTop = orders.bottom + 2;
  const firstRoom = closingTop - 6 - (carrierTop + BAR_HEIGHT + HEAD_HEIGHT + TOTAL_HEIGHT);
  const laterRoom = pageHeight - MARGIN - (TOP + 6 + BAR_HEIGHT + HEAD_HEIGHT);
  const chunks = [];
  // Page 1 takes the lines that fit (long orders may leave room for none);
  // each supplement page at least one.
  for (let from = 0, room = firstRoom; from < rows.length || chunks.length === 0; room = laterRoom) {
    const count = rowsThatFit(rows, from, room, chunks.length > 0);
    chunks.push(rows.slice(from, from + count));
    from += count;
  }
  const pages = chunks.length;
  const title = 'CARRIER INFORMATION';
  const billDate = details.pickupDate || date;
  const header = (page, heading) => pageHeader(heading, { date: billDate, page, pages, pageWidth });
  const carrier = tableShapes({ title, cols, rows: chunks[0], total }, MARGIN, carrierTop);
  const first = [...header(1, BILL_TITLE), ...topBlocks(input, pageWidth, wrap), ...orders.shapes, ...carrier.shapes];
  if (pages > 1) {
    const more = rows.length - chunks[0].length;
    first.push(
      noteUnder(
        `${more} more line${more === 1 ? '' : 's'} on the supplement pages; the grand total is of every line.`,
        MARGIN,
        carrier.bottom + 3.5,
      ),
    );
  }
  first.push(...closingShapes({ bill, hazmat }, MARGIN, closingTop, width, wrap));
  const later = chunks
    .slice(1)
    .map((chunk, i) => [
      ...header(i + 2, SUPPLEMENT_TITLE),
      text(`Bill of lading number: ${bill.number}`, MARGIN, TOP + 1, { size: 8, bold: true }),
      ...tableShapes({ title, cols, rows: chunk }, MARGIN, TOP + 4).shapes,
    ]);
  return { pages: [first, ...later] };
}

// The document's title, which viewers and file managers show.
export const billProperties = (number) => ({ title: `Bill of lading ${number}`.trim(), creator: 'Tarnwick' });

// Download name: the number reduced to letters, digits and "-".
export function billFileName(number) {
  const kept = number
    .replace(/[^A-Za-z0-9-]+/g, '-')
    .replace(/-{2,}/g, '-')
    .replace(/^-|-$/g, '');
  return `bill-of-lading-${kept || 'draft'}.pdf`;
}
