// The piece editor: rows drawn whole from `session.shipment.pieces`, each by
// one row builder from its piece, adding and deleting pieces, unit switches,
// the freight-line fields and error marks. Calculate, Clear and the piece
// that last had the focus are handed on.
import { session } from '../session.js';
import { PIECE_FIELDS, emptyPiece, pieceTexts } from '../core/piece.js';
import { scaleById } from '../core/density-scales.js';
import { LINE_FIELDS, lineTextFault, putLineField } from '../core/line-fields.js';
import { lineClassText } from '../core/line-classes.js';
import { fieldFault, fieldLabel, fieldMessage } from '../core/piece-messages.js';
import { fieldText } from '../core/numbers.js';
import { copyListedPiece } from '../core/history-entry.js';
import { MAX_QUANTITY, QTY_FIELD } from '../core/quantity.js';
import { convertPiecesDim, convertPiecesWt, defaultPieceInUnits, hasDefaultPiece } from '../core/units.js';
import { acceptText, refuseText } from './field-limit.js';
import { refreshIcons } from './icons.js';
import { lineControlValue, pieceLine } from './piece-line.js';
import { saveState } from './storage.js';

const ERROR_CLASS = 'input-error';

const byId = (id) => document.getElementById(id);
const piecesContainer = () => byId('pieces-container');

function pieceNumber(index) {
  const number = document.createElement('span');
  number.className = 'piece-num';
  number.textContent = String(index + 1);
  return number;
}

function pieceInput(text, index, field) {
  const input = document.createElement('input');
  input.type = 'number';
  input.setAttribute('aria-label', fieldLabel(index, field, session.appState.units));
  input.placeholder = '0';
  input.min = '0';
  input.step = '0.1';
  input.dataset.idx = String(index);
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
  input.dataset.idx = String(index);
  input.dataset.field = QTY_FIELD;
  input.setAttribute('aria-label', `Piece ${index + 1} quantity`);
  input.value = piece[QTY_FIELD] === undefined ? '1' : fieldText(piece[QTY_FIELD]);
  return input;
}

function rowButton(className, icon, label, index) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.dataset.idx = String(index);
  button.setAttribute('aria-label', label);
  const placeholder = document.createElement('i');
  placeholder.dataset.lucide = icon;
  button.append(placeholder);
  return button;
}

// Invisible and unusable while it would delete the only piece, but it keeps
// its place in the row.
function deleteControl(index, onlyPiece) {
  const button = rowButton('piece-delete', 'x', `Delete piece ${index + 1}`, index);
  if (onlyPiece) {
    button.style.visibility = 'hidden';
    button.disabled = true;
    button.tabIndex = -1;
  }
  return button;
}

// "Duplicate row" beside the delete control, in one cell.
function rowActions(index, onlyPiece) {
  const actions = document.createElement('div');
  actions.className = 'piece-actions';
  actions.append(
    rowButton('piece-duplicate', 'copy-plus', `Duplicate row ${index + 1}`, index),
    deleteControl(index, onlyPiece),
  );
  return actions;
}

// The line's own density and class on the chosen scale.
const classTextOf = (piece) => lineClassText(piece, session.appState.units, scaleById(session.appState.densityScale));

// The row builder: everything a row shows comes from its piece.
export function pieceRow(piece, index, onlyPiece) {
  const row = document.createElement('div');
  row.className = 'piece-row';
  row.dataset.idx = String(index);
  const texts = pieceTexts(piece);
  row.append(
    pieceNumber(index),
    ...PIECE_FIELDS.map((field, k) => pieceInput(texts[k], index, field)),
    quantityInput(piece, index),
    rowActions(index, onlyPiece),
    pieceLine(piece, index, classTextOf(piece)),
  );
  return row;
}

// Every drawn row's density and class, after a change of units or scale.
export function showLineClasses() {
  for (const row of piecesContainer().children) {
    row.querySelector('.piece-class').textContent = classTextOf(session.shipment.pieces[Number(row.dataset.idx)]);
  }
}

export function renderPieces() {
  const onlyPiece = session.shipment.pieces.length === 1;
  piecesContainer().replaceChildren(
    ...session.shipment.pieces.map((piece, index) => pieceRow(piece, index, onlyPiece)),
  );
  refreshIcons();
}

function focusRow(index) {
  piecesContainer().children[index].querySelector('input[data-field="L"]').focus();
}

function addPiece() {
  session.shipment.pieces.push(emptyPiece());
  renderPieces();
  focusRow(session.shipment.pieces.length - 1);
}

// A copy of the row, its quantity included, right after it.
function duplicatePiece(index) {
  session.shipment.pieces.splice(index + 1, 0, copyListedPiece(session.shipment.pieces[index]));
  renderPieces();
  focusRow(index + 1);
}

// The keyboard focus stays in the rows: on the delete button of the row
// that took the deleted one's place (or of the row above, when the last
// went), or on that row's first field once deleting is no longer possible.
function focusAfterDelete(index) {
  const rows = piecesContainer().children;
  const row = rows[Math.min(index, rows.length - 1)];
  const button = row.querySelector('.piece-delete');
  (button.disabled ? row.querySelector('input[data-field]') : button).focus();
}

function deletePiece(index) {
  if (session.shipment.pieces.length < 2) return;
  const hadFocus = piecesContainer().contains(document.activeElement);
  session.shipment.pieces.splice(index, 1);
  renderPieces();
  if (hadFocus) focusAfterDelete(index);
}

export function applyUnitToggleUI() {
  const { dim, wt } = session.appState.units;
  for (const [toggleId, unit] of [
    ['dim-unit-toggle', dim],
    ['wt-unit-toggle', wt],
  ]) {
    for (const button of document.querySelectorAll(`#${toggleId} [data-unit]`)) {
      button.classList.toggle('active', button.dataset.unit === unit);
    }
  }
  for (const [headerId, label] of [
    ['hdr-l', `L (${dim})`],
    ['hdr-w', `W (${dim})`],
    ['hdr-h', `H (${dim})`],
    ['hdr-wt', `Wt (${wt})`],
  ]) {
    byId(headerId).textContent = label;
  }
  refreshIcons();
}

// Saves the units, then converts the entered values into `newUnit`. A
// refused save ends the switch there: units and values stay as they were.
function switchUnit(unitField, newUnit, convert) {
  const { units } = session.appState;
  if (units[unitField] === newUnit) return;
  units[unitField] = newUnit;
  if (!saveState()) return;
  session.shipment.pieces = convert(session.shipment.pieces, newUnit);
  renderPieces();
  applyUnitToggleUI();
}

// A description or NMFC item too long for its field is refused there; any
// other line field is stored as it changes (a default one is removed).
function storeLineField(control, piece, index) {
  const field = control.dataset.field;
  const value = lineControlValue(control);
  const messageLine = byId('piece-line-message');
  const fault = typeof value === 'string' ? lineTextFault(field, value, index + 1) : null;
  if (fault) {
    refuseText(control, piece[field] ?? '', fault, messageLine);
    return;
  }
  acceptText(control, messageLine);
  putLineField(piece, field, value);
}

// A measure or quantity is stored as typed; the row's own class follows it.
function storeMeasure(input, piece, event) {
  piece[input.dataset.field] = input.value;
  input.closest('.piece-row').querySelector('.piece-class').textContent = classTextOf(piece);
  // A number field reports no text it cannot read; whether that text came
  // with a comma is remembered for the message the field may get.
  if (!input.validity.badInput) delete input.dataset.typedComma;
  else if (event.data?.includes(',')) input.dataset.typedComma = 'true';
}

export function clearErrors() {
  for (const marked of document.querySelectorAll(`.${ERROR_CLASS}`)) {
    marked.classList.remove(ERROR_CLASS);
    marked.removeAttribute('aria-invalid');
    marked.removeAttribute('aria-describedby');
  }
  byId('err-pieces').classList.remove('visible');
  byId('piece-faults').replaceChildren();
}

// One line under the error line for a faulty field, which it describes.
function faultLine(input, index, field) {
  const line = document.createElement('li');
  line.id = `piece-fault-${index}-${field}`;
  const state = { badInput: input.validity.badInput, typedComma: input.dataset.typedComma === 'true' };
  line.textContent = fieldMessage(index, field, fieldFault(session.shipment.pieces[index][field], state));
  input.setAttribute('aria-invalid', 'true');
  input.setAttribute('aria-describedby', `err-pieces ${line.id}`);
  return line;
}

// Marks the listed inputs ({ index, fields } per piece), shows `message`
// in the error line and, under it, what is wrong with each marked field.
export function showPieceErrors(marks, message) {
  const rows = piecesContainer().children;
  const lines = [];
  for (const { index, fields } of marks) {
    for (const field of fields) {
      const input = rows[index].querySelector(`input[data-field="${field}"]`);
      input.classList.add(ERROR_CLASS);
      lines.push(faultLine(input, index, field));
    }
  }
  const errorLine = byId('err-pieces');
  errorLine.textContent = message;
  errorLine.classList.add('visible');
  byId('piece-faults').replaceChildren(...lines);
}

// Start-up: the saved default piece, in the current units, as the one piece.
export function prefillDefaultPiece() {
  const { defaults, units } = session.appState;
  if (!hasDefaultPiece(defaults)) return;
  session.shipment.pieces = [defaultPieceInUnits(defaults, units)];
  renderPieces();
}

// The rows are redrawn whole, so their inputs and delete buttons are served
// by listeners on the container. An input's value is stored as it changes;
// nothing is checked or saved. Enter in an input and the Calculate button
// call `onCalculate`; the Clear button calls `onClear`; a field of another
// piece taking the focus calls `onPieceFocus` with that piece's index.
export function bindPieceEditor({ onCalculate, onClear, onPieceFocus }) {
  const container = piecesContainer();
  container.addEventListener('input', (event) => {
    const control = event.target.closest('[data-field]');
    if (!control) return;
    const index = Number(control.dataset.idx);
    const piece = session.shipment.pieces[index];
    if (LINE_FIELDS.includes(control.dataset.field)) storeLineField(control, piece, index);
    else storeMeasure(control, piece, event);
  });
  // Not every engine reports a check box's change as an input.
  container.addEventListener('change', (event) => {
    const box = event.target.closest('input[type="checkbox"][data-field]');
    if (box) storeLineField(box, session.shipment.pieces[Number(box.dataset.idx)], Number(box.dataset.idx));
  });
  container.addEventListener('focusin', (event) => {
    const control = event.target.closest('[data-idx]');
    if (control) onPieceFocus(Number(control.dataset.idx));
  });
  // Ctrl+Enter is the page's own shortcut for the same calculation.
  container.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.ctrlKey && event.target.matches('input[data-field]')) onCalculate();
  });
  container.addEventListener('click', (event) => {
    const button = event.target.closest('.piece-delete, .piece-duplicate');
    if (!button) return;
    const index = Number(button.dataset.idx);
    if (button.classList.contains('piece-delete')) deletePiece(index);
    else duplicatePiece(index);
  });
  for (const [toggleId, unitField, convert] of [
    ['dim-unit-toggle', 'dim', convertPiecesDim],
    ['wt-unit-toggle', 'wt', convertPiecesWt],
  ]) {
    byId(toggleId).addEventListener('click', (event) => {
      const button = event.target.closest('[data-unit]');
      if (button) switchUnit(unitField, button.dataset.unit, convert);
    });
  }
  byId('add-piece-btn').addEventListener('click', addPiece);
  byId('calculate-btn').addEventListener('click', onCalculate);
  byId('clear-btn').addEventListener('click', onClear);
}
