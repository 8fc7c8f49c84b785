// The quote details under the class box: the quote's number and dates (on
// the line of the generated time), the shipper and consignee boxes, the
// route, pickup date and services.
import { accessorialsText, hasDetails, routeText } from '../../shipment/quote-details.js';
import { INK, MUTED, WHITE } from './palette.js';
import { SIDE_MARGIN } from './page-grid.js';
import { text } from './text-element.js';

// The details block under the class box. Nothing that is empty is drawn.
export const DETAILS = {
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

export function detailsBlock(details, dates, { next, pageWidth, wrap }) {
  const boxes = partyBoxes(details, next, pageWidth, wrap);
  const facts = factLines(details, boxes.next, pageWidth, wrap);
  return {
    stamp: stampLines(details, dates),
    shapes: [...boxes.shapes, ...facts.shapes],
    next: facts.next,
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
