// Settings → Products: the kept products, searched, edited, deleted and
// exchanged as CSV (in the editor's units).
import { session } from '../../session.js';
import { PRODUCT_LINE_FIELDS, keptProduct, productFault } from '../../core/products/product.js';
import { productsCsv, readProductsCsv } from '../../core/products/products-csv.js';
import { LINE_DEFAULTS, LINE_FIELD_NAMES, LINE_TYPES, PACKING_GROUP_CHOICES } from '../../core/shipment/line-fields.js';
import { cellNumber } from '../../core/shipment/pasted-cells.js';
import { PIECE_FIELDS } from '../../core/measure/piece.js';
import { fieldText } from '../../core/measure/numbers.js';
import { products } from './kept-list-store.js';
import { bindKeptListTab } from './kept-list-tab.js';
import { productMeasures } from './product-suggestions.js';

const MEASURE_LABELS = { L: 'Length', W: 'Width', H: 'Height', Weight: 'Weight' };

// How the form shows a line field; any other is a line of text.
const LINE_FIELD_FORMS = {
  Type: { label: 'Handling unit', kind: 'select', options: LINE_TYPES },
  Hazmat: { label: 'Hazmat', kind: 'check' },
  Stack: { label: 'Stackable', kind: 'check' },
  PackingGroup: {
    label: 'Packing group',
    kind: 'select',
    options: PACKING_GROUP_CHOICES,
  },
};
const sentenceStart = (text) => text[0].toUpperCase() + text.slice(1);
const lineFieldForm = (field) =>
  LINE_FIELD_FORMS[field] ?? { label: sentenceStart(LINE_FIELD_NAMES[field]), kind: 'text' };

// The fields of a product's form: every field a product keeps, its
// measures in the units it was kept in.
const fieldsOf = ({ units }) => [
  { key: 'name', label: 'Name', kind: 'text' },
  ...PIECE_FIELDS.map((field) => ({
    key: field,
    label: `${MEASURE_LABELS[field]} (${field === 'Weight' ? units.wt : units.dim})`,
    kind: 'text',
  })),
  ...PRODUCT_LINE_FIELDS.map((field) => ({ key: field, ...lineFieldForm(field) })),
];

const valuesOf = (product) => ({
  name: product.name,
  ...Object.fromEntries(PIECE_FIELDS.map((field) => [field, fieldText(product[field])])),
  ...Object.fromEntries(PRODUCT_LINE_FIELDS.map((field) => [field, product[field] ?? LINE_DEFAULTS[field]])),
});

// A new product's form starts empty, in the editor's units.
const blankProduct = () => ({
  name: '',
  units: { ...session.appState.units },
  ...Object.fromEntries(PIECE_FIELDS.map((field) => [field, ''])),
});

function fromValues(values, record) {
  const product = { name: values.name.trim(), units: record.units };
  if (product.name === '') return { fault: 'it needs a name' };
  for (const field of PIECE_FIELDS) {
    const text = values[field].trim();
    const number = text === '' ? '' : cellNumber(text, { decimalComma: true, thousandsComma: field === 'Weight' });
    if (number === null) return { fault: `the ${MEASURE_LABELS[field].toLowerCase()} is not a number` };
    product[field] = number;
  }
  for (const field of PRODUCT_LINE_FIELDS) {
    const value = values[field];
    product[field] = typeof value === 'string' ? value.trim() : value;
  }
  const fault = productFault(product);
  return fault ? { fault } : { record: keptProduct(product, record.usedAt) };
}

export function bindProductsTab() {
  bindKeptListTab({
    tab: 'products',
    title: 'Kept products',
    list: products,
    noun: ['product', 'products'],
    parts: (product) => ({ main: product.name, detail: productMeasures(product) }),
    fieldsOf,
    valuesOf,
    blank: blankProduct,
    fromValues,
    csvText: (records) => productsCsv(records, session.appState.units),
    readCsv: (text) => {
      const read = readProductsCsv(text, session.appState.units);
      return { records: read.products, skipped: read.skipped, refusal: read.refusal };
    },
  });
}
