// The piece editor: rows drawn whole from `session.pieces`, adding and
// deleting pieces, unit switches, error marks and Clear.
import { session } from '../session.js';
import { fieldText } from '../core/numbers.js';
import { PIECE_FIELDS } from '../core/freight.js';
import { convertPiecesDim, convertPiecesWt, defaultPieceInUnits, emptyPiece, hasDefaultPiece } from '../core/units.js';
import { refreshIcons } from './icons.js';
import { calculateFreightClass, clearResult } from './results.js';
import { saveState } from './storage.js';

const ERROR_CLASS = 'input-error';

const piecesContainer = () => document.getElementById('pieces-container');

// One blank row, its delete icon already drawn, that every row is cloned
// from: a clone costs a fraction of building the row element by element and
// drawing one icon per row.
let blankRow = null;

function makeBlankRow() {
  const row = document.createElement('div');
  row.className = 'piece-row';
  const number = document.createElement('span');
  number.className = 'piece-num';
  row.append(number);
  for (const field of PIECE_FIELDS) {
    const input = document.createElement('input');
    input.type = 'number';
    input.placeholder = '0';
    input.min = '0';
    input.step = '0.1';
    input.dataset.field = field;
    row.append(input);
  }
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'piece-delete';
  button.innerHTML = '<i data-lucide="x"></i>';
  row.append(button);
  const template = document.createElement('template');
  template.content.append(row);
  window.lucide.createIcons({ root: template.content });
  return template.content.firstElementChild;
}

// Stores what the input reports as it changes; nothing is checked or saved.
function bindPieceInput(input, piece, index, field) {
  input.dataset.idx = String(index);
  input.value = fieldText(piece[field]);
  input.addEventListener('input', () => {
    session.pieces[index][field] = input.value;
  });
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') calculateFreightClass();
  });
}

// Invisible and unusable while it would delete the only piece, but it keeps
// its place in the row.
function bindDeleteControl(button, index, onlyPiece) {
  button.dataset.idx = String(index);
  button.setAttribute('aria-label', `Delete piece ${index + 1}`);
  if (onlyPiece) {
    button.style.visibility = 'hidden';
    button.disabled = true;
    button.tabIndex = -1;
  }
  button.addEventListener('click', () => {
    if (session.pieces.length < 2) return;
    session.pieces.splice(index, 1);
    renderPieces();
  });
}

function pieceRow(piece, index, onlyPiece) {
  blankRow ??= makeBlankRow();
  const row = blankRow.cloneNode(true);
  const [number, ...controls] = row.children;
  number.textContent = String(index + 1);
  PIECE_FIELDS.forEach((field, i) => bindPieceInput(controls[i], piece, index, field));
  bindDeleteControl(controls[PIECE_FIELDS.length], index, onlyPiece);
  return row;
}

export function renderPieces() {
  const onlyPiece = session.pieces.length === 1;
  piecesContainer().replaceChildren(...session.pieces.map((piece, index) => pieceRow(piece, index, onlyPiece)));
  refreshIcons();
}

export function addPiece() {
  session.pieces.push(emptyPiece());
  renderPieces();
  piecesContainer().lastElementChild.querySelector('input[data-field="L"]').focus();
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
    document.getElementById(headerId).textContent = label;
  }
  refreshIcons();
}

// Converts the entered values into `newUnit` and saves the units. A refused
// save ends the switch there, before the redraw.
function switchUnit(unitField, newUnit, convert) {
  const { units } = session.appState;
  if (units[unitField] === newUnit) return;
  session.pieces = convert(session.pieces, newUnit);
  units[unitField] = newUnit;
  if (!saveState()) return;
  renderPieces();
  applyUnitToggleUI();
}

export function setDimUnit(newUnit) {
  switchUnit('dim', newUnit, convertPiecesDim);
}

export function setWtUnit(newUnit) {
  switchUnit('wt', newUnit, convertPiecesWt);
}

export function clearErrors() {
  for (const marked of document.querySelectorAll(`.${ERROR_CLASS}`)) marked.classList.remove(ERROR_CLASS);
  document.getElementById('err-pieces').classList.remove('visible');
}

// Marks the listed inputs ({ index, fields } per piece) and shows `message`
// in the error line.
export function showPieceErrors(marks, message) {
  const rows = piecesContainer().children;
  for (const { index, fields } of marks) {
    for (const field of fields) rows[index].querySelector(`input[data-field="${field}"]`).classList.add(ERROR_CLASS);
  }
  const errorLine = document.getElementById('err-pieces');
  errorLine.textContent = message;
  errorLine.classList.add('visible');
}

export function clearForm() {
  session.pieces = [emptyPiece()];
  renderPieces();
  clearResult();
  clearErrors();
}

// Start-up: the saved default piece, in the current units, as the one piece.
export function prefillDefaultPiece() {
  const { defaults, units } = session.appState;
  if (!hasDefaultPiece(defaults)) return;
  session.pieces = [defaultPieceInUnits(defaults, units)];
  renderPieces();
}
