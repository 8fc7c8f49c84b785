// The second line of a piece row: what the freight line is (handling unit,
// description, NMFC item, hazardous, stackable) and its own density and
// class. Built from the piece alone, like the rest of the row.
import { LINE_TEXT_LIMITS, LINE_TYPES, lineFields } from '../../core/shipment/line-fields.js';
import { iconElement } from '../kit/icons.js';

function lineControl(element, index, field, label) {
  element.dataset.idx = String(index);
  element.dataset.field = field;
  element.setAttribute('aria-label', `Piece ${index + 1} ${label}`);
  return element;
}

function typeSelect(value, index) {
  const select = lineControl(document.createElement('select'), index, 'Type', 'handling unit');
  select.append(
    ...LINE_TYPES.map((type) => {
      const option = document.createElement('option');
      option.value = type;
      option.textContent = type;
      return option;
    }),
  );
  select.value = value;
  return select;
}

function textInput(value, index, field, label, placeholder) {
  const input = lineControl(document.createElement('input'), index, field, label);
  input.type = 'text';
  input.placeholder = placeholder;
  input.value = value;
  // Not a maxlength: the browser would cut a long paste without a word.
  input.dataset.limit = String(LINE_TEXT_LIMITS[field]);
  return input;
}

function checkbox(checked, index, field, label, caption) {
  const wrapper = document.createElement('label');
  wrapper.className = 'piece-check';
  const box = lineControl(document.createElement('input'), index, field, label);
  box.type = 'checkbox';
  box.checked = checked;
  wrapper.append(box, caption);
  return wrapper;
}

// Keeps the line as a product, named by its description.
function saveProductButton(index) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'save-product';
  button.dataset.idx = String(index);
  button.setAttribute('aria-label', `Save piece ${index + 1} as a product`);
  button.title = 'Save as a product';
  button.append(iconElement('bookmark-plus'));
  return button;
}

// `classText` is the line's "9.38 lb/ft³ · class 100", or empty.
export function pieceLine(piece, index, classText) {
  const fields = lineFields(piece);
  const line = document.createElement('div');
  line.className = 'piece-line';
  const figures = document.createElement('span');
  figures.className = 'piece-class';
  figures.textContent = classText;
  line.append(
    typeSelect(fields.Type, index),
    textInput(fields.Desc, index, 'Desc', 'description', 'Description'),
    saveProductButton(index),
    textInput(fields.Nmfc, index, 'Nmfc', 'NMFC item', 'NMFC item'),
    checkbox(fields.Hazmat, index, 'Hazmat', 'hazmat', 'Hazmat'),
    checkbox(fields.Stack, index, 'Stack', 'stackable', 'Stackable'),
    figures,
  );
  return line;
}

// The value a line control holds: a box's check, else its text.
export const lineControlValue = (control) => (control.type === 'checkbox' ? control.checked : control.value);
