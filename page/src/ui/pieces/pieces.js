// The piece editor: adding, duplicating and deleting pieces, typed values
// stored as they change, the default piece at start-up, and the listeners
// that serve the rows. Calculate, Clear and the piece that last had the
// focus are handed on.
import { session } from '../../session.js';
import { emptyPiece } from '../../core/measure/piece.js';
import { LINE_FIELDS, lineTextFault, packagesFault, putLineField } from '../../core/shipment/line-fields.js';
import { copyListedPiece } from '../../core/shipment/shipment.js';
import { defaultPieceInUnits, hasDefaultPiece } from '../../core/measure/units.js';
import { acceptText, refuseText } from '../kit/field-limit.js';
import { lineControlValue } from './piece-line.js';
import { showNotice } from '../kit/notice.js';
import { byId } from '../kit/dom.js';
import { listenToPiecesChanges, recordPiecesChange } from './editor-record.js';
import {
  classTextOf,
  createPieceRows,
  firstField,
  focusRow,
  pieceIndexOf,
  pieces,
  piecesContainer,
  renderPieces,
  typedStates,
} from './piece-rows.js';
import { TYPED_FIELDS, UNDO_ACTION, fieldStart, fieldTyping, rememberFieldStart, undoKeys } from './piece-undo.js';
import { pasteIntoRows } from './piece-paste.js';
import { applyUnitToggleUI, switchUnit } from './unit-switch.js';
import { grouped } from '../../core/measure/numbers.js';

function addPiece() {
  recordPiecesChange();
  pieces().push(emptyPiece());
  renderPieces();
  focusRow(pieces().length - 1);
}

// A copy of the row, its quantity included, right after it.
function duplicatePiece(index) {
  recordPiecesChange();
  pieces().splice(index + 1, 0, copyListedPiece(pieces()[index]));
  renderPieces();
  focusRow(index + 1);
}

// The keyboard focus stays in the rows: on the delete button of the row
// that took the deleted one's place (or of the row above, when the last
// went), or on that row's first field once deleting is no longer possible.
function focusAfterDelete(index) {
  focusRow(Math.min(index, pieces().length - 1), (row) => {
    const button = row.querySelector('.piece-delete');
    return button.disabled ? firstField(row) : button;
  });
}

function deletePiece(index) {
  if (pieces().length < 2) return;
  const hadFocus = piecesContainer().contains(document.activeElement);
  recordPiecesChange();
  pieces().splice(index, 1);
  renderPieces();
  if (hadFocus) focusAfterDelete(index);
  showNotice(`Deleted piece ${grouped(index + 1)}.`, UNDO_ACTION);
}

// Start-up: the saved default piece, in the current units, as the one piece.
export function prefillDefaultPiece() {
  const { defaults, units } = session.appState;
  if (!hasDefaultPiece(defaults)) return;
  session.shipment.pieces = [defaultPieceInUnits(defaults, units)];
  renderPieces();
}

// A typed value replaces its piece with a changed copy (the undo steps
// share pieces). A measure or quantity is stored as typed and the row's own
// class follows it; a description or NMFC item too long for its field is
// refused there; any other line field is stored as it changes (a default
// one is removed).
function storeTyped(event) {
  const control = event.target.closest('[data-field]');
  if (!control) return;
  const index = pieceIndexOf(control);
  const { field } = control.dataset;
  const piece = pieces()[index];
  const changed = { ...piece };
  if (LINE_FIELDS.includes(field)) {
    const value = lineControlValue(control);
    const messageLine = byId('piece-line-message');
    const fault = typeof value === 'string' ? lineTextFault(field, value, index + 1) : null;
    if (fault) {
      refuseText(control, piece[field] ?? '', fault, messageLine);
      return;
    }
    acceptText(control, messageLine);
    putLineField(changed, field, value);
    fieldTyping(control, event.inputType);
  } else {
    changed[field] = control.value;
    control.closest('.piece-row').querySelector('.piece-class').textContent = classTextOf(changed);
    // A number field reports no text it cannot read; whether that text came
    // with a comma is remembered for the message the field may get.
    const state = { badInput: control.validity.badInput, typedComma: false };
    if (state.badInput) state.typedComma = typedStates.get(piece)?.[field]?.typedComma || !!event.data?.includes(',');
    typedStates.set(changed, { ...typedStates.get(piece), [field]: state });
    fieldTyping(control, event.inputType);
  }
  pieces()[index] = changed;
}

// Packages that are no whole number are refused once the field is left
// ("1," on the way to "1,250" is typed, not refused), the field and its
// piece going back to what they held as it took the focus.
function commitPackages(control) {
  const index = pieceIndexOf(control);
  const fault = packagesFault(control.value, index + 1);
  if (!fault) return;
  const before = fieldStart(control);
  const changed = { ...pieces()[index] };
  putLineField(changed, 'Packages', before);
  pieces()[index] = changed;
  refuseText(control, before, fault, byId('piece-line-message'));
}

// The rows are drawn through the windowed list, so their inputs and buttons
// are served by listeners on the container. An input's value is stored as
// it changes (packages are checked once left); nothing is saved. Enter in an input and the
// Calculate button call `onCalculate`; the Clear button calls `onClear`; a
// field of another piece taking the focus calls `onPieceFocus` with that
// piece's index; `onChange` follows every change of the shipment made other
// than by typing or a click (paste, undo); a row's "save as a product"
// button calls `onSaveProduct` with its piece's index.
export function bindPieceEditor({ onCalculate, onClear, onPieceFocus, onChange, onSaveProduct }) {
  listenToPiecesChanges(onChange);
  const container = piecesContainer();
  createPieceRows(container);
  container.addEventListener('input', storeTyped);
  // Not every engine reports a check box's change, or a select's chosen by
  // the arrow keys, as an input.
  container.addEventListener('change', (event) => {
    if (event.target.matches('input[type="checkbox"][data-field], select[data-field]')) storeTyped(event);
    else if (event.target.matches('input[data-field="Packages"]')) commitPackages(event.target);
  });
  container.addEventListener('focusin', (event) => {
    const index = pieceIndexOf(event.target);
    if (index !== -1) onPieceFocus(index);
    const input = event.target.closest(TYPED_FIELDS);
    if (input) rememberFieldStart(input);
  });
  container.addEventListener('paste', pasteIntoRows);
  // Ctrl+Enter is the page's own shortcut for the same calculation.
  container.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.ctrlKey && event.target.matches('input[data-field]')) onCalculate();
  });
  container.addEventListener('click', (event) => {
    const button = event.target.closest('.piece-delete, .piece-duplicate, .save-product');
    if (!button) return;
    const index = pieceIndexOf(button);
    if (button.classList.contains('piece-delete')) deletePiece(index);
    else if (button.classList.contains('save-product')) onSaveProduct(index);
    else duplicatePiece(index);
  });
  document.addEventListener('keydown', undoKeys);
  for (const [toggleId, unitField] of [
    ['dim-unit-toggle', 'dim'],
    ['wt-unit-toggle', 'wt'],
  ]) {
    byId(toggleId).addEventListener('click', (event) => {
      const button = event.target.closest('[data-unit]');
      if (!button || !switchUnit(unitField, button.dataset.unit)) return;
      renderPieces();
      applyUnitToggleUI();
    });
  }
  byId('add-piece-btn').addEventListener('click', addPiece);
  byId('calculate-btn').addEventListener('click', onCalculate);
  byId('clear-btn').addEventListener('click', onClear);
}
