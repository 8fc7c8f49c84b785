// The second line of a piece row: what the freight line is (handling unit,
// its packages, description, NMFC item, hazardous, stackable) and its own
// density and class; under it, shown once Hazmat is ticked, what a bill of
// lading says of a hazardous line. Built from the piece alone, like the rest
// of the row.
import {
  LINE_FIELD_NAMES,
  LINE_TEXT_LIMITS,
  LINE_TYPES,
  PACKING_GROUP_CHOICES,
  lineFields,
} from '../../core/shipment/line-fields.js';
import { iconButton } from '../kit/icons.js';
import { newElement } from '../kit/dom.js';

function lineControl(element, index, field, label) {
  element.dataset.field = field;
  element.setAttribute('aria-label', `Piece ${index + 1} ${label}`);
  return element;
}

// A select of `choices` ([value, caption]).
function select(value, index, field, label, choices) {
  const element = lineControl(document.createElement('select'), index, field, label);
  element.append(
    ...choices.map(([choice, caption]) => {
      const option = document.createElement('option');
      option.value = choice;
      option.textContent = caption;
      return option;
    }),
  );
  element.value = value;
  return element;
}

const typeSelect = (value, index) =>
  select(
    value,
    index,
    'Type',
    'handling unit',
    LINE_TYPES.map((type) => [type, type]),
  );

const packingGroupSelect = (value, index) =>
  select(value, index, 'PackingGroup', LINE_FIELD_NAMES.PackingGroup, PACKING_GROUP_CHOICES);

function textInput(value, index, field, placeholder) {
  const input = lineControl(document.createElement('input'), index, field, LINE_FIELD_NAMES[field]);
  input.type = 'text';
  input.placeholder = placeholder;
  input.value = value;
  // Not a maxlength: the browser would cut a long paste without a word.
  input.dataset.limit = String(LINE_TEXT_LIMITS[field]);
  return input;
}

function checkbox(checked, index, field, label, caption) {
  const wrapper = newElement('label', 'piece-check');
  const box = lineControl(document.createElement('input'), index, field, label);
  box.type = 'checkbox';
  box.checked = checked;
  wrapper.append(box, caption);
  return wrapper;
}

// Keeps the line as a product, named by its description.
const saveProductButton = (index) =>
  iconButton('save-product', 'bookmark-plus', `Save piece ${index + 1} as a product`, 'Save as a product');

// `classText` is the line's "9.38 lb/ft³ · class 100", or empty.
export function pieceLine(piece, index, classText) {
  const fields = lineFields(piece);
  const line = newElement('div', 'piece-line');
  const figures = newElement('span', 'piece-class', classText);
  // Kept in its place while hidden, so every row keeps one height.
  const hazmat = newElement('div', 'piece-hazmat');
  hazmat.append(
    textInput(fields.UnNumber, index, 'UnNumber', 'UN number'),
    textInput(fields.ShippingName, index, 'ShippingName', 'Shipping name'),
    textInput(fields.HazardClass, index, 'HazardClass', 'Hazard class'),
    packingGroupSelect(fields.PackingGroup, index),
  );
  line.append(
    typeSelect(fields.Type, index),
    textInput(fields.Packages, index, 'Packages', 'Pkgs'),
    textInput(fields.PackageType, index, 'PackageType', 'Package type'),
    textInput(fields.Desc, index, 'Desc', 'Description'),
    saveProductButton(index),
    textInput(fields.Nmfc, index, 'Nmfc', 'NMFC item'),
    checkbox(fields.Hazmat, index, 'Hazmat', 'hazmat', 'Hazmat'),
    checkbox(fields.Stack, index, 'Stack', 'stackable', 'Stackable'),
    figures,
    hazmat,
  );
  return line;
}

// The value a line control holds: a box's check, else its text.
export const lineControlValue = (control) => (control.type === 'checkbox' ? control.checked : control.value);
