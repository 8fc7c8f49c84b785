// The piece rows: drawn from `session.shipment.pieces` through the windowed
// list (only the rows in view exist), each by one row builder from its
// piece, with the marks a failed calculation leaves on its fields.
import { session } from '../../session.js';
import { PIECE_FIELDS, pieceTexts } from '../../core/measure/piece.js';
import { scaleById } from '../../core/classes/density-scales.js';
import { lineClassText } from '../../core/classes/line-classes.js';
import { fieldFault, fieldLabel, fieldMessage } from '../../core/measure/piece-messages.js';
import { fieldText, grouped } from '../../core/measure/numbers.js';
import { MAX_QUANTITY, QTY_FIELD } from '../../core/measure/quantity.js';
import { iconButton } from '../kit/icons.js';
import { pieceLine } from './piece-line.js';
import { byId, newElement } from '../kit/dom.js';
import { acceptText } from '../kit/field-limit.js';
import { createWindowedList } from '../kit/windowed-list.js';

const ERROR_CLASS = 'input-error';
// Lines under the error line, one per faulty field; past these, one line
// counts the rest (every faulty field keeps its mark and its own message
// in its row's accessible description).
const FAULT_LINES_SHOWN = 20;
const ROW_GAP_PX = 8;
// A row's height (its measures over its line fields) until one is measured.
const ROW_HEIGHT_PX = 80;

export const piecesContainer = () => byId('pieces-container');

let list = null;
// What the last failed calculation marked, by piece index: the fields and
// whether each has a line under the error line. Rows built later (scrolled
// to) take their marks from here.
const marks = new Map();
// What a number field said about its text when it was last changed, per
// piece (pieces are replaced, never edited, so the state follows its piece
// through deletes and undo): { [field]: { badInput, typedComma } }.
export const typedStates = new WeakMap();
export const pieces = () => session.shipment.pieces;

const pieceNumber = (index) => newElement('span', 'piece-num', String(index + 1));

function pieceInput(text, index, field) {
  const input = document.createElement('input');
  input.type = 'number';
  input.setAttribute('aria-label', fieldLabel(index, field, session.appState.units));
  input.placeholder = '0';
  input.min = '0';
  input.step = '0.1';
  input.dataset.field = field;
  input.value = text;
  return input;
}

// How many identical units the row stands for; a piece that never had a
// quantity shows the one unit it counts as.
function quantityInput(piece, index) {
  const input = document.createElement('input');
  input.type = 'number';
  input.min = '1';
  input.max = String(MAX_QUANTITY);
  input.step = '1';
  input.dataset.field = QTY_FIELD;
  input.setAttribute('aria-label', `Piece ${grouped(index + 1)} quantity`);
  input.value = piece[QTY_FIELD] === undefined ? '1' : fieldText(piece[QTY_FIELD]);
  return input;
}

// Invisible and unusable while it would delete the only piece, but it keeps
// its place in the row.
function deleteControl(index, onlyPiece) {
  const button = iconButton('piece-delete', 'x', `Delete piece ${grouped(index + 1)}`);
  if (onlyPiece) {
    button.style.visibility = 'hidden';
    button.disabled = true;
    button.tabIndex = -1;
  }
  return button;
}

// "Duplicate row" beside the delete control, in one cell.
function rowActions(index, onlyPiece) {
  const actions = newElement('div', 'piece-actions');
  actions.append(
    iconButton('piece-duplicate', 'copy-plus', `Duplicate row ${grouped(index + 1)}`),
    deleteControl(index, onlyPiece),
  );
  return actions;
}

function markField(input, index, field, { shownLine }) {
  input.classList.add(ERROR_CLASS);
  input.setAttribute('aria-invalid', 'true');
  input.setAttribute('aria-describedby', shownLine ? `err-pieces piece-fault-${index}-${field}` : 'err-pieces');
}

function applyMarks(row, index) {
  for (const [field, mark] of marks.get(index) ?? []) {
    markField(row.querySelector(`input[data-field="${field}"]`), index, field, mark);
  }
}

// The line's own density and class on the scale of the shown result (the
// card's and the table's), else on the chosen one: one scale on screen.
const lineScale = () => session.result?.scale ?? scaleById(session.appState.densityScale);
export const classTextOf = (piece) => lineClassText(piece, session.appState.units, lineScale());

// The row builder: everything a row shows comes from its piece (and the
// marks of a failed calculation kept for its index).
function pieceRow(index) {
  const piece = pieces()[index];
  const row = newElement('div', 'piece-row');
  const texts = pieceTexts(piece);
  row.append(
    pieceNumber(index),
    ...PIECE_FIELDS.map((field, k) => pieceInput(texts[k], index, field)),
    quantityInput(piece, index),
    rowActions(index, pieces().length === 1),
    pieceLine(piece, index, classTextOf(piece)),
  );
  if (marks.has(index)) applyMarks(row, index);
  return row;
}

// Every built row's density and class, after a change of units, of the
// chosen scale or of the shown result (rows built later take theirs as they
// are built).
export function showLineClasses() {
  for (const [index, row] of list.builtRows()) {
    row.querySelector('.piece-class').textContent = classTextOf(pieces()[index]);
  }
}

// A line field's refusal goes with its cause: the rows drawn anew (Clear,
// a paste, an undo) or a calculation of what the fields hold.
function clearLineMessage() {
  const messageLine = byId('piece-line-message');
  for (const refused of piecesContainer().querySelectorAll(`[aria-describedby="${messageLine.id}"]`)) {
    acceptText(refused, messageLine);
  }
  messageLine.textContent = '';
  messageLine.hidden = true;
}

// Every row drawn again from `session.shipment.pieces`; marks of a failed
// calculation go with the old rows, the error line keeps its state.
export function renderPieces() {
  marks.clear();
  clearLineMessage();
  // The number column is as wide as the largest piece number.
  piecesContainer().parentElement.style.setProperty('--piece-num-digits', String(pieces().length).length);
  list.setCount(pieces().length);
}

// The index of the piece whose row holds `element` (any of its controls),
// or -1: the windowed list's own row index, the one index a row goes by.
export const pieceIndexOf = (element) => list.indexOf(element);

export const firstField = (row) => row.querySelector('input[data-field="L"]');

// The row scrolled into view, its control `pick` chose taking the focus.
export function focusRow(index, pick = firstField) {
  list.focusRow(index, pick);
}

export function clearErrors() {
  marks.clear();
  for (const marked of document.querySelectorAll(`.${ERROR_CLASS}`)) {
    marked.classList.remove(ERROR_CLASS);
    marked.removeAttribute('aria-invalid');
    marked.removeAttribute('aria-describedby');
  }
  byId('err-pieces').classList.remove('visible');
  byId('piece-faults').replaceChildren();
  clearLineMessage();
}

function faultLine(index, field) {
  const line = document.createElement('li');
  line.id = `piece-fault-${index}-${field}`;
  const piece = pieces()[index];
  const { units } = session.appState;
  const state = { ...typedStates.get(piece)?.[field], field, units };
  line.textContent = fieldMessage(index, field, fieldFault(piece[field], state), units);
  return line;
}

// Marks the listed fields ({ index, fields } per piece), shows `message` in
// the error line and, under it, what is wrong with each marked field; the
// first faulty field scrolls into view and takes the focus.
export function showPieceErrors(faults, message) {
  const lines = [];
  let fieldCount = 0;
  for (const { index, fields } of faults) {
    const fieldMarks = new Map();
    for (const field of fields) {
      const shownLine = lines.length < FAULT_LINES_SHOWN;
      if (shownLine) lines.push(faultLine(index, field));
      fieldMarks.set(field, { shownLine });
      fieldCount += 1;
    }
    marks.set(index, fieldMarks);
  }
  if (fieldCount > lines.length) {
    const more = document.createElement('li');
    more.textContent = `And ${grouped(fieldCount - lines.length)} more marked fields.`;
    lines.push(more);
  }
  for (const [index, row] of list.builtRows()) applyMarks(row, index);
  const errorLine = byId('err-pieces');
  errorLine.textContent = message;
  errorLine.classList.add('visible');
  byId('piece-faults').replaceChildren(...lines);
  const [first] = faults;
  if (first) list.focusRow(first.index, (row) => row.querySelector(`input[data-field="${first.fields[0]}"]`));
}

// The rows' windowed list over the container; built once at start-up.
export function createPieceRows(container) {
  list = createWindowedList({
    viewport: container,
    buildRow: pieceRow,
    label: 'Pieces',
    rowGap: ROW_GAP_PX,
    estimatedRowHeight: ROW_HEIGHT_PX,
    // Tab and scrolling find a dozen rows ready on either side.
    overscan: 12,
  });
}
