// Pasted and imported pieces: read in slices from text or a pasted table,
// then placed into the rows (or down one field's column), one undo step
// with any switch of units a header asks for.
import { session } from '../../session.js';
import { PIECE_FIELDS, emptyPiece } from '../../core/measure/piece.js';
import { fieldText, grouped } from '../../core/measure/numbers.js';
import {
  piecesNotice,
  readColumnValues,
  readPastedPiecesInSteps,
  readTablePiecesInSteps,
} from '../../core/shipment/pasted-pieces.js';
import { holdsSeveralCells, isFieldPaste } from '../../core/shipment/pasted-cells.js';
import { htmlTableRowsInSteps } from '../../core/text/html-table.js';
import { piecesInputSizeRefusal } from '../../core/shipment/pieces-input.js';
import { showNotice } from '../kit/notice.js';
import { inSlices } from '../kit/in-slices.js';
import { editorRecord, piecesChanged, recordPiecesChange } from './editor-record.js';
import { pieceIndexOf, pieces, renderPieces } from './piece-rows.js';
import { UNDO_ACTION } from './piece-undo.js';
import { switchToNamedUnits } from './unit-switch.js';

// Pieces read from text go into the rows from `start` on (over the rows
// there, adding rows as needed), or in place of every row. Nothing is
// calculated; a shown result goes stale as with typing.
function placePieces(read, { verb, start, replaceAll }) {
  const placed = read.pieces;
  const notice = {
    verb,
    taken: placed.length,
    skipped: read.skipped,
    refusal: read.refusal,
    ignoredColumns: read.ignoredColumns,
  };
  if (read.refusal || placed.length === 0) {
    showNotice(piecesNotice(notice));
    return;
  }
  const before = editorRecord();
  const switchedTo = switchToNamedUnits(read.units);
  if (switchedTo === null) return;
  // The switch and the pieces are one change, undone together.
  recordPiecesChange(before);
  session.shipment.pieces = replaceAll
    ? placed
    : [...pieces().slice(0, start), ...placed, ...pieces().slice(start + placed.length)];
  renderPieces();
  piecesChanged();
  showNotice(piecesNotice({ ...notice, switchedTo }), UNDO_ACTION);
}

// One value per line pasted into a field: down that field's column.
function placeColumn(column, start, field) {
  const { values, skipped } = readColumnValues(column, field);
  if (values.length > 0) {
    recordPiecesChange();
    const filled = pieces().slice();
    values.forEach((value, k) => {
      filled[start + k] = { ...(filled[start + k] ?? emptyPiece()), [field]: value };
    });
    session.shipment.pieces = filled;
    renderPieces();
    piecesChanged();
  }
  showNotice(piecesNotice({ verb: 'Pasted', taken: values.length, skipped }), values.length > 0 ? UNDO_ACTION : null);
}

// A newer paste or import overtakes a read under way.
let piecesReadToken = 0;

// Reads pasted or imported pieces in slices, the page answering meanwhile;
// null when a newer read overtook it.
async function readPiecesInSlices(steps, what) {
  const token = ++piecesReadToken;
  const read = await inSlices(
    steps,
    () => `Reading ${what}…`,
    () => token !== piecesReadToken,
  );
  return read === null ? null : read.result;
}

function* tableSteps(html) {
  return yield* readTablePiecesInSteps(yield* htmlTableRowsInSteps(html));
}

// The line's text fields a copied table may be pasted into, as into a
// measure: its cells are read as pieces, not taken as one long text.
const TABLE_TEXT_FIELDS = ['Desc', 'Nmfc', 'PackageType'];
const PASTE_TARGETS = [
  'input[type="number"][data-field]',
  ...TABLE_TEXT_FIELDS.map((field) => `input[data-field="${field}"]`),
].join(', ');

// A text field takes any one value as its own paste (its limit refuses a
// long one there); a number field only a short one.
const isOwnPaste = (input, text) => (input.type === 'number' ? isFieldPaste(text) : !holdsSeveralCells(text));

// What a paste into `input` brings: { steps } reading its text, or, when it
// brings no text, the table of its HTML (a LibreOffice Calc copy reaches the
// page as HTML only); { refusal } when it is too large to read; null for a
// single value or HTML without a table, which are the field's own paste.
function pastedSteps(data, input) {
  const text = data?.getData('text/plain') ?? '';
  if (text !== '') {
    if (isOwnPaste(input, text)) return null;
    return { refusal: piecesInputSizeRefusal(text.length, 'the pasted text'), steps: readPastedPiecesInSteps(text) };
  }
  const html = data?.getData('text/html') ?? '';
  if (!/<table/i.test(html)) return null;
  return { refusal: piecesInputSizeRefusal(html.length, 'the pasted table'), steps: tableSteps(html) };
}

export async function pasteIntoRows(event) {
  const input = event.target.closest?.(PASTE_TARGETS);
  if (!input) return;
  const pasted = pastedSteps(event.clipboardData, input);
  if (!pasted) return;
  event.preventDefault();
  if (pasted.refusal) {
    showNotice(piecesNotice({ verb: 'Pasted', refusal: pasted.refusal }));
    return;
  }
  const start = pieceIndexOf(input);
  const read = await readPiecesInSlices(pasted.steps, 'the pasted lines');
  if (read === null) return;
  if (read.column) placeColumn(read.column, start, input.dataset.field);
  else placePieces(read, { verb: 'Pasted', start });
}

// Any measure or description entered (a quantity or a line field left as it
// comes holds nothing worth a question).
const holdsAnything = (list) =>
  list.some((piece) => [...PIECE_FIELDS, 'Desc'].some((field) => fieldText(piece[field]) !== ''));

// The text of a packing-list file, in place of every row; when the rows
// hold anything, only after the user agrees.
export async function importPiecesText(text, fileName) {
  const read = await readPiecesInSlices(readPastedPiecesInSteps(text), fileName);
  if (read === null) return;
  const taken = read.column ? 0 : read.pieces.length;
  if (taken > 0 && holdsAnything(pieces())) {
    const rows = pieces().length;
    const question = `Replace the ${grouped(rows)} ${rows === 1 ? 'row' : 'rows'} in the editor with the ${grouped(taken)} ${taken === 1 ? 'line' : 'lines'} from ${fileName}?`;
    if (!window.confirm(question)) return;
  }
  const fromFile = read.column ? { ...read, pieces: [], refusal: 'the file holds one value per line' } : read;
  placePieces(fromFile, { verb: 'Imported', replaceAll: true });
}
