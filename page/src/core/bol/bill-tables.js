// The bill's two tables, customer orders and carrier information: columns,
// rows of wrapped cells with their heights, and the rows that fit a space.
import { BAR_HEIGHT, SHADE, WHITE, box, text, textLines, titleBar, wrapped } from './bill-shapes.js';
import { CARRIER_HEAD } from './carrier-lines.js';

const SIZE = 7;
const LINE_STEP = 3;
const PAD = 1.2;
export const HEAD_HEIGHT = 6.5;
export const TOTAL_HEIGHT = 5;

// Widths in mm; the commodity description takes what the others leave.
const CARRIER_WIDTHS = [11, 14, 11, 15, 19, 7, null, 17, 11];
const ORDER_HEAD = ['Customer order number', '# Pkgs', 'Weight', 'Pallet/Slip (Y/N)', 'Additional shipper info'];
const ORDER_WIDTHS = [50, 18, 24, 26, null];
const CENTRED = new Set(['HU Qty', 'Pkg Qty', 'HM', 'Class', '# Pkgs', 'Pallet/Slip (Y/N)']);
// The order numbers are what the consignee's receiving looks up: large.
const LARGE = new Set(['Customer order number']);
// A truckload carrier rates by neither: the heads say so above them.
const LTL_ONLY = new Set(['NMFC #', 'Class']);
const LARGE_SIZE = 12;

function columns(head, widths, width) {
  const known = widths.reduce((sum, w) => sum + (w ?? 0), 0);
  return head.map((name, i) => ({
    name,
    width: widths[i] ?? width - known,
    centred: CENTRED.has(name),
    large: LARGE.has(name),
    ltlOnly: LTL_ONLY.has(name),
  }));
}

// A column's text size, and its lines' step in proportion.
const sizeOf = (col) => (col.large ? LARGE_SIZE : SIZE);
const stepOf = (col) => (LINE_STEP * sizeOf(col)) / SIZE;

export const carrierColumns = (width) => columns(CARRIER_HEAD, CARRIER_WIDTHS, width);
export const orderColumns = (width) => columns(ORDER_HEAD, ORDER_WIDTHS, width);

// A row's cells wrapped to their columns, and its height.
export function measuredRow(cells, cols, wrap) {
  const lines = cells.map((cell, i) => {
    const cellLines = wrapped(cell, cols[i].width - 2 * PAD, sizeOf(cols[i]), wrap);
    return cellLines.length > 0 ? cellLines : [''];
  });
  const heights = lines.map((cell, i) => (cell[0] === '' ? LINE_STEP : cell.length * stepOf(cols[i])));
  return { lines, height: Math.max(...heights) + 2 * PAD - 0.4 };
}

// The cells of one row drawn from its top at `y`.
// The total row (`inTotal`) keeps every cell at the table's size.
function rowShapes(row, cols, x, y, { bold = false, fill = null, inTotal = false } = {}) {
  const shapes = [];
  // Every cell's first line on the large cell's baseline: a row is read across.
  const first = y + PAD + (2.2 * (!inTotal && cols.some((col) => col.large) ? LARGE_SIZE : SIZE)) / SIZE;
  let left = x;
  row.lines.forEach((cellLines, i) => {
    const col = cols[i];
    shapes.push(box(left, y, col.width, row.height, fill));
    const at = col.centred ? left + col.width / 2 : left + PAD;
    const large = col.large && !inTotal;
    const size = large ? LARGE_SIZE : SIZE;
    const options = { size, bold: bold || large, align: col.centred ? 'center' : 'left' };
    shapes.push(...textLines(cellLines, at, first, (LINE_STEP * size) / SIZE, options));
    left += col.width;
  });
  return shapes;
}

// The column heads, two lines where a name is long.
function headShapes(cols, x, y) {
  const shapes = [];
  let left = x;
  for (const col of cols) {
    shapes.push(box(left, y, col.width, HEAD_HEIGHT, SHADE));
    const words = col.width < 20 && col.name.includes(' ') ? col.name.split(' ') : [col.name];
    const lines = words.length > 2 ? [words[0], words.slice(1).join(' ')] : words;
    const at = left + col.width / 2;
    shapes.push(
      ...textLines(lines, at, y + (lines.length > 1 ? 2.6 : 4.2), 2.7, { size: 6.3, bold: true, align: 'center' }),
    );
    left += col.width;
  }
  return shapes;
}

// "LTL ONLY" on the title bar, over the columns only a less-than-truckload
// carrier reads.
function ltlOnlyShapes(cols, x, y) {
  const lefts = cols.map((_, i) => x + cols.slice(0, i).reduce((sum, col) => sum + col.width, 0));
  const marked = cols.map((col, i) => (col.ltlOnly ? [lefts[i], lefts[i] + col.width] : null)).filter(Boolean);
  if (marked.length === 0) return [];
  const middle = (marked[0][0] + marked.at(-1)[1]) / 2;
  return [text('LTL ONLY', middle, y + 3.3, { size: 6.3, bold: true, align: 'center', color: WHITE })];
}

// A table from `y`: its title bar, the heads, the rows and, when given, the
// total row (its cells under the columns). Returns the shapes and its bottom.
export function tableShapes({ title, cols, rows, total = null }, x, y) {
  const shapes = [
    ...titleBar(
      title,
      x,
      y,
      cols.reduce((sum, col) => sum + col.width, 0),
    ),
  ];
  shapes.push(...ltlOnlyShapes(cols, x, y));
  let top = y + BAR_HEIGHT;
  shapes.push(...headShapes(cols, x, top));
  top += HEAD_HEIGHT;
  for (const row of rows) {
    shapes.push(...rowShapes(row, cols, x, top));
    top += row.height;
  }
  if (total) {
    shapes.push(
      ...rowShapes({ lines: total.map((cell) => [cell]), height: TOTAL_HEIGHT }, cols, x, top, {
        bold: true,
        fill: SHADE,
        inTotal: true,
      }),
    );
    top += TOTAL_HEIGHT;
  }
  return { shapes, bottom: top };
}

// How many of `rows`, from `from`, fit in `room` mm; with `atLeastOne`, a
// row taller than the room still goes there (a page of its own).
export function rowsThatFit(rows, from, room, atLeastOne) {
  let used = 0;
  let count = 0;
  while (from + count < rows.length && used + rows[from + count].height <= room) {
    used += rows[from + count].height;
    count += 1;
  }
  return atLeastOne ? Math.max(count, Math.min(1, rows.length - from)) : count;
}

// A text line under a table (a note that lines go on), at `y`.
export const noteUnder = (content, x, y) => text(content, x, y, { size: 6.5, bold: true });
