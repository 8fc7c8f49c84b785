// Undo and redo of changes to the shipment as a whole, and their keys:
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, which leave a field's own typing to the
// field first.
import { session } from '../../session.js';
import { saveState } from '../saved/storage.js';
import { byId } from '../kit/dom.js';
import { editorRecord, piecesChanged, undoStack } from './editor-record.js';
import { piecesContainer, renderPieces } from './piece-rows.js';
import { applyUnitToggleUI } from './unit-switch.js';

// Puts a recorded editor back; false when the units it needs cannot be saved.
function putBack(record) {
  const { units } = session.appState;
  const unitsChange = units.dim !== record.units.dim || units.wt !== record.units.wt;
  if (unitsChange) {
    Object.assign(units, record.units);
    if (!saveState()) return false;
    applyUnitToggleUI();
  }
  const { shipment } = record;
  session.shipment = { pieces: shipment.pieces.slice(), details: { ...shipment.details } };
  renderPieces();
  piecesChanged();
  return true;
}

export function undoPiecesChange() {
  const back = undoStack.undo(editorRecord());
  if (back && !putBack(back)) undoStack.redo(back);
}

function redoPiecesChange() {
  const forward = undoStack.redo(editorRecord());
  if (forward && !putBack(forward)) undoStack.undo(forward);
}

export const UNDO_ACTION = { label: 'Undo', run: undoPiecesChange };

// Whether the focused field has typing of its own to undo or redo: its
// content differs from what it held when it took the focus, or its own undo
// has steps to redo.
const fieldHistory = new WeakMap();

export function fieldTyping(input, inputType) {
  const history = fieldHistory.get(input);
  if (!history) return;
  if (inputType === 'historyUndo') history.redoable += 1;
  else if (inputType === 'historyRedo') history.redoable = Math.max(0, history.redoable - 1);
  else history.redoable = 0;
}

function fieldHasOwn(input, direction) {
  const history = fieldHistory.get(input);
  if (!history) return false;
  if (direction === 'redo') return history.redoable > 0;
  return input.value !== history.value || input.validity.badInput !== history.badInput;
}

function undoDirection(event) {
  if (!event.ctrlKey || event.altKey || event.metaKey) return null;
  const key = event.key.toLowerCase();
  if (key === 'z') return event.shiftKey ? 'redo' : 'undo';
  return key === 'y' && !event.shiftKey ? 'redo' : null;
}

// The editor's fields that keep typing of their own: measures and texts.
export const TYPED_FIELDS = 'input[data-field]:not([type="checkbox"])';
const dialogOpen = () => byId('settings-modal').classList.contains('open');
const TEXT_FIELDS =
  'input:not([type="button"], [type="checkbox"], [type="radio"], [type="file"]), textarea, select, [contenteditable]';

// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y anywhere on the page but in other text
// fields and the dialog; in a piece field with typing of its own, that
// typing is undone first, as in any text field.
export function undoKeys(event) {
  const direction = undoDirection(event);
  if (!direction || dialogOpen()) return;
  const { target } = event;
  const inEditor = piecesContainer().contains(target);
  if (!inEditor && target.matches?.(TEXT_FIELDS)) return;
  event.preventDefault();
  // The engine keeps a field's typing in its own undo steps (WebKitGTK
  // gives them no keys of their own), so they are asked for by name.
  if (inEditor && target.matches(TYPED_FIELDS) && fieldHasOwn(target, direction)) {
    document.execCommand(direction);
  } else if (direction === 'undo') undoPiecesChange();
  else redoPiecesChange();
}

// The rows are drawn through the windowed list, so their inputs and buttons
// are served by listeners on the container. An input's value is stored as
// it changes; nothing is checked or saved. Enter in an input and the
// Calculate button call `onCalculate`; the Clear button calls `onClear`; a

// Where a field's own typing starts: what it holds as it takes the focus.
export function rememberFieldStart(input) {
  fieldHistory.set(input, { value: input.value, badInput: input.validity.badInput, redoable: 0 });
}

// What the field held as it took the focus.
export const fieldStart = (input) => fieldHistory.get(input)?.value ?? '';
