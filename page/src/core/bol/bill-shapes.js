// The drawing elements the bill is described in (mm on US Letter, from the
// top-left corner; a text's y is its baseline), and the small blocks every
// part of the bill is built from. Texts are already in the form the
// Helvetica faces print.
import { pdfText } from '../quote/layout/text-element.js';

const INK = [30, 41, 59];
export const WHITE = [255, 255, 255];
export const SHADE = [241, 245, 249];

export function text(content, x, y, { size = 7.5, bold = false, align = 'left', color = INK } = {}) {
  return { kind: 'text', text: pdfText(content), x, y, size, bold, align, color };
}

// An outlined box, filled when `fill` is given.
export const box = (x, y, width, height, fill = null) => ({ kind: 'box', x, y, width, height, fill });

// A section's title on a dark bar across the top of its box.
export const BAR_HEIGHT = 4.5;
export function titleBar(title, x, y, width) {
  return [
    { kind: 'box', x, y, width, height: BAR_HEIGHT, fill: INK },
    text(title, x + width / 2, y + 3.3, { size: 7, bold: true, align: 'center', color: WHITE }),
  ];
}

// A tick box with its caption; marked with an X when `checked`.
const TICK = 2.6;
export function tick(caption, x, baseline, checked, size = 7) {
  const top = baseline - TICK + 0.3;
  return [
    box(x, top, TICK, TICK),
    ...(checked ? [text('X', x + TICK / 2, baseline - 0.2, { size: 7, bold: true, align: 'center' })] : []),
    text(caption, x + TICK + 1.2, baseline, { size }),
  ];
}

// The text's lines, each wrapped to `width` (typed line breaks kept).
export const wrapped = (content, width, size, wrap) =>
  content.split('\n').flatMap((line) => (line.trim() === '' ? [] : wrap(line, width, size)));

// Lines of text from (x, y) down, `step` apart.
export const textLines = (lines, x, y, step, options) => lines.map((line, i) => text(line, x, y + i * step, options));

// The characters of `texts` the Helvetica faces cannot print, each once.
export function helveticaMisses(texts) {
  const found = new Set();
  for (const content of texts) for (const ch of String(content)) if (ch !== '?' && pdfText(ch) === '?') found.add(ch);
  return [...found];
}
