// The piece editor: rows drawn from `session.shipment.pieces` through the
// windowed list (only the rows in view exist), each by one row builder from
// its piece; adding, duplicating and deleting pieces, unit switches, the
// freight-line fields, error marks kept as data, pasted and imported pieces,
// and undo of changes to the shipment as a whole. Calculate, Clear and the
// piece that last had the focus are handed on.
import { session } from '../../session.js';
import { PIECE_FIELDS, emptyPiece, pieceTexts } from '../../core/measure/piece.js';
import { scaleById } from '../../core/classes/density-scales.js';
import { LINE_FIELDS, lineTextFault, putLineField } from '../../core/shipment/line-fields.js';
import { lineClassText } from '../../core/classes/line-classes.js';
import { fieldFault, fieldLabel, fieldMessage } from '../../core/measure/piece-messages.js';
import { fieldText } from '../../core/measure/numbers.js';
import { copyListedPiece } from '../../core/shipment/shipment.js';
import { MAX_QUANTITY, QTY_FIELD } from '../../core/measure/quantity.js';
import { convertPiecesDim, convertPiecesWt, defaultPieceInUnits, hasDefaultPiece } from '../../core/measure/units.js';
import {
  piecesNotice,
  readColumnValues,
  isFieldPaste,
  readPastedPiecesInSteps,
  readTablePiecesInSteps,
} from '../../core/shipment/pasted-pieces.js';
import { htmlTableRowsInSteps } from '../../core/text/html-table.js';
import { piecesInputSizeRefusal } from '../../core/shipment/pieces-input.js';
import { UndoStack } from '../../core/shipment/undo-stack.js';
import { acceptText, refuseText } from '../kit/field-limit.js';
import { iconElement, refreshIcons } from '../kit/icons.js';
import { lineControlValue, pieceLine } from './piece-line.js';
import { showNotice } from '../kit/notice.js';
import { inSlices } from '../kit/in-slices.js';
import { saveState } from '../saved/storage.js';
import { byId } from '../kit/dom.js';
import { createWindowedList } from '../kit/windowed-list.js';

const ERROR_CLASS = 'input-error';
// Lines under the error line, one per faulty field; past these, one line
// counts the rest (every faulty field keeps its mark and its own message
// in its row's accessible description).
const FAULT_LINES_SHOWN = 20;
const ROW_GAP_PX = 8;
// A row's height (its measures over its line fields) until one is measured.
const ROW_HEIGHT_PX = 80;

const piecesContainer = () => byId('pieces-container');
const pieceCount = (n) => n.toLocaleString('en-US');

let list = null;
// What the last failed calculation marked, by piece index: the fields and
// whether each has a line under the error line. Rows built later (scrolled
// to) take their marks from here.
const marks = new Map();
// What a number field said about its text when it was last changed, per
// piece (pieces are replaced, never edited, so the state follows its piece
// through deletes and undo): { [field]: { badInput, typedComma } }.
const typedStates = new WeakMap();
const undoStack = new UndoStack();
let onPiecesChanged = () => {};
const pieces = () => session.shipment.pieces;

// ---- rows ----------------------------------------------------------------------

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
  input.setAttribute('aria-label', `Piece ${pieceCount(index + 1)} quantity`);
  input.value = piece[QTY_FIELD] === undefined ? '1' : fieldText(piece[QTY_FIELD]);
  return input;
}

function rowButton(className, iconName, label, index) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.dataset.idx = String(index);
  button.setAttribute('aria-label', label);
  button.append(iconElement(iconName));
  return button;
}

// Invisible and unusable while it would delete the only piece, but it keeps
// its place in the row.
function deleteControl(index, onlyPiece) {
  const button = rowButton('piece-delete', 'x', `Delete piece ${pieceCount(index + 1)}`, index);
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
    rowButton('piece-duplicate', 'copy-plus', `Duplicate row ${pieceCount(index + 1)}`, index),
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
const classTextOf = (piece) => lineClassText(piece, session.appState.units, lineScale());

// The row builder: everything a row shows comes from its piece (and the
// marks of a failed calculation kept for its index).
function pieceRow(index) {
  const piece = pieces()[index];
  const row = document.createElement('div');
  row.className = 'piece-row';
  row.dataset.idx = String(index);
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

// Every row drawn again from `session.shipment.pieces`; marks of a failed
// calculation go with the old rows, the error line keeps its state.
export function renderPieces() {
  marks.clear();
  // The number column is as wide as the largest piece number.
  piecesContainer().parentElement.style.setProperty('--piece-num-digits', String(pieces().length).length);
  list.setCount(pieces().length);
}

const firstField = (row) => row.querySelector('input[data-field="L"]');

function focusRow(index) {
  list.focusRow(index, firstField);
}

// ---- undo of whole-list changes -------------------------------------------------

// What the editor holds: the shipment record (its pieces shared, as they are
// never edited in place; its details copied) and the units its values are in.
export const editorRecord = () => ({
  shipment: { pieces: pieces().slice(), details: { ...session.shipment.details } },
  units: { ...session.appState.units },
});

// Called right before a change of the list as a whole (also by the actions
// that replace it: Clear, a restore, the default piece).
export function recordPiecesChange(before = editorRecord()) {
  undoStack.record(before);
}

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
  onPiecesChanged();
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

const UNDO_ACTION = { label: 'Undo', run: undoPiecesChange };

// ---- adding, duplicating, deleting ------------------------------------------------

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
  list.focusRow(Math.min(index, pieces().length - 1), (row) => {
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
  showNotice(`Deleted piece ${pieceCount(index + 1)}.`, UNDO_ACTION);
}

// ---- units ---------------------------------------------------------------------

export function applyUnitToggleUI() {
  const { dim, wt } = session.appState.units;
  for (const [toggleId, unit] of [
    ['dim-unit-toggle', dim],
    ['wt-unit-toggle', wt],
  ]) {
    for (const button of document.querySelectorAll(`#${toggleId} [data-unit]`)) {
      const chosen = button.dataset.unit === unit;
      button.classList.toggle('active', chosen);
      button.setAttribute('aria-pressed', String(chosen));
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

const UNIT_CONVERSIONS = { dim: convertPiecesDim, wt: convertPiecesWt };

// Saves the units, then converts the entered values into `newUnit`. A
// refused save ends the switch there: units and values stay as they were.
// Returns whether the switch was made; it is an undo step of its own unless
// it is part of a larger change (`asStep` false).
function switchUnit(unitField, newUnit, asStep = true) {
  const { units } = session.appState;
  if (units[unitField] === newUnit) return false;
  const before = editorRecord();
  units[unitField] = newUnit;
  if (!saveState()) return false;
  if (asStep) recordPiecesChange(before);
  session.shipment.pieces = UNIT_CONVERSIONS[unitField](pieces(), newUnit);
  return true;
}

// ---- error marks -----------------------------------------------------------------

export function clearErrors() {
  marks.clear();
  for (const marked of document.querySelectorAll(`.${ERROR_CLASS}`)) {
    marked.classList.remove(ERROR_CLASS);
    marked.removeAttribute('aria-invalid');
    marked.removeAttribute('aria-describedby');
  }
  byId('err-pieces').classList.remove('visible');
  byId('piece-faults').replaceChildren();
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
    more.textContent = `And ${pieceCount(fieldCount - lines.length)} more marked fields.`;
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

// ---- pasted and imported pieces ------------------------------------------------------

// Switches the editor to the units a header names; returns the units
// switched to, or null when the save was refused.
function switchToNamedUnits(named) {
  const switched = [];
  for (const unitField of ['dim', 'wt']) {
    const unit = named[unitField];
    if (!unit || unit === session.appState.units[unitField]) continue;
    if (!switchUnit(unitField, unit, false)) return null;
    switched.push(unit);
  }
  if (switched.length > 0) applyUnitToggleUI();
  return switched;
}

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
  onPiecesChanged();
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
    onPiecesChanged();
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

// What a paste brings: { steps } reading its text, or, when it brings no
// text, the table of its HTML (a LibreOffice Calc copy reaches the page as
// HTML only); { refusal } when it is too large to read; null for a short
// single value or HTML without a table, which are the field's own paste.
function pastedSteps(data) {
  const text = data?.getData('text/plain') ?? '';
  if (text !== '') {
    if (isFieldPaste(text)) return null;
    return { refusal: piecesInputSizeRefusal(text.length, 'the pasted text'), steps: readPastedPiecesInSteps(text) };
  }
  const html = data?.getData('text/html') ?? '';
  if (!/<table/i.test(html)) return null;
  return { refusal: piecesInputSizeRefusal(html.length, 'the pasted table'), steps: tableSteps(html) };
}

async function pasteIntoRows(event) {
  const input = event.target.closest?.('input[type="number"][data-field]');
  if (!input) return;
  const pasted = pastedSteps(event.clipboardData);
  if (!pasted) return;
  event.preventDefault();
  if (pasted.refusal) {
    showNotice(piecesNotice({ verb: 'Pasted', refusal: pasted.refusal }));
    return;
  }
  const start = Number(input.dataset.idx);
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
    const question = `Replace the ${pieceCount(rows)} ${rows === 1 ? 'row' : 'rows'} in the editor with the ${pieceCount(taken)} ${taken === 1 ? 'line' : 'lines'} from ${fileName}?`;
    if (!window.confirm(question)) return;
  }
  const fromFile = read.column ? { ...read, pieces: [], refusal: 'the file holds one value per line' } : read;
  placePieces(fromFile, { verb: 'Imported', replaceAll: true });
}

// ---- start-up and binding ---------------------------------------------------------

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
  const index = Number(control.dataset.idx);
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

// Whether the focused field has typing of its own to undo or redo: its
// content differs from what it held when it took the focus, or its own undo
// has steps to redo.
const fieldHistory = new WeakMap();

function fieldTyping(input, inputType) {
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
const TYPED_FIELDS = 'input[data-field]:not([type="checkbox"])';
const dialogOpen = () => byId('settings-modal').classList.contains('open');
const TEXT_FIELDS =
  'input:not([type="button"], [type="checkbox"], [type="radio"], [type="file"]), textarea, select, [contenteditable]';

// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y anywhere on the page but in other text
// fields and the dialog; in a piece field with typing of its own, that
// typing is undone first, as in any text field.
function undoKeys(event) {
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
// field of another piece taking the focus calls `onPieceFocus` with that
// piece's index; `onChange` follows every change of the shipment made other
// than by typing or a click (paste, undo).
export function bindPieceEditor({ onCalculate, onClear, onPieceFocus, onChange }) {
  onPiecesChanged = onChange;
  const container = piecesContainer();
  list = createWindowedList({
    viewport: container,
    buildRow: pieceRow,
    label: 'Pieces',
    rowGap: ROW_GAP_PX,
    estimatedRowHeight: ROW_HEIGHT_PX,
    // Tab and scrolling find a dozen rows ready on either side.
    overscan: 12,
  });
  container.addEventListener('input', storeTyped);
  // Not every engine reports a check box's change as an input.
  container.addEventListener('change', (event) => {
    if (event.target.matches('input[type="checkbox"][data-field]')) storeTyped(event);
  });
  container.addEventListener('focusin', (event) => {
    const control = event.target.closest('[data-idx]');
    if (control) onPieceFocus(Number(control.dataset.idx));
    const input = event.target.closest(TYPED_FIELDS);
    if (input) fieldHistory.set(input, { value: input.value, badInput: input.validity.badInput, redoable: 0 });
  });
  container.addEventListener('paste', pasteIntoRows);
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
