// The notes, after the pieces table.
import { INK } from './palette.js';
import { SIDE_MARGIN } from './page-grid.js';
import { DETAILS } from './details.js';
import { text } from './text-element.js';

// The notes, after the table: a title and the text wrapped to the page.
export function notesLines(notes, pageWidth, wrap) {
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
