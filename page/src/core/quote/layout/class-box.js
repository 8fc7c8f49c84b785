// The class box and what stands under it: the lines about the result, then
// the carrier's view.
import { CLASS_BOX_FILL, INK, MUTED, WARNING_INK } from './palette.js';
import { FIRST_NOTE_Y, NOTE_STEP, SIDE_MARGIN } from './page-grid.js';
import { text } from './text-element.js';

const CARRIER_TITLE = "Carrier's view";
// jsPDF's own default line width, drawn explicitly so the outline never
// depends on what an earlier step left behind.
const CLASS_BOX_LINE_WIDTH = 0.200025;
const CLASS_BOX = { y: 40, height: 28, radius: 3, scaleY: 46, classY: 58, classSize: 32, densityY: 65 };

// The box with the class, the scale that gave it and the density.
export function classBlock({ classText, densityText, scaleLabel }, brand, pageWidth) {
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
export function linesUnderClass(lines, pageWidth) {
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
export function carrierBlock(lines, next, pageWidth) {
  if (lines.length === 0) return { shapes: [], next };
  const span = { left: SIDE_MARGIN, right: pageWidth - SIDE_MARGIN };
  const centred = (content, i, bold) =>
    text(content, pageWidth / 2, next + i * NOTE_STEP, { align: 'center', bold, size: 9, color: INK, within: span });
  return {
    shapes: [centred(CARRIER_TITLE, 0, true), ...lines.map((line, i) => centred(line, i + 1, false))],
    next: next + (lines.length + 1) * NOTE_STEP,
  };
}
