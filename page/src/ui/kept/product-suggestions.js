// The kept products under each line's description: typing offers them, and
// the one chosen fills the line (through `onChoose`, which knows the
// editor).
import { fieldText } from '../../core/measure/numbers.js';
import { PIECE_FIELDS } from '../../core/measure/piece.js';
import { bindCombobox } from '../kit/combobox.js';
import { products } from './kept-list-store.js';

// "48 × 40 × 48 in, 500 lbs", or what of it is kept.
export function productMeasures(product) {
  const [l, w, h, weight] = PIECE_FIELDS.map((field) => fieldText(product[field]));
  const sides = [l, w, h].every(Boolean) ? `${l} × ${w} × ${h} ${product.units.dim}` : '';
  return [sides, weight && `${weight} ${product.units.wt}`, product.Nmfc && `NMFC ${product.Nmfc}`]
    .filter(Boolean)
    .join(', ');
}

// `onChoose(field, product)`: the product chosen for the line whose
// description field is `field`.
export function bindProductSuggestions({ onChoose }) {
  bindCombobox({
    root: document.getElementById('pieces-container'),
    selector: 'input[data-field="Desc"]',
    label: 'Kept products',
    suggest: (field) => products.suggest(field.value),
    optionParts: (product) => ({ main: product.name, detail: productMeasures(product) }),
    choose: onChoose,
  });
}
