// Settings → Products: the kept products, searched, edited, deleted and
// exchanged as CSV (in the editor's units).
import { session } from '../../session.js';
import { keptProduct, productFault } from '../../core/products/product.js';
import { productsCsv, readProductsCsv } from '../../core/products/products-csv.js';
import { LINE_TYPES } from '../../core/shipment/line-fields.js';
import { cellNumber } from '../../core/shipment/pasted-cells.js';
import { PIECE_FIELDS } from '../../core/measure/piece.js';
import { fieldText } from '../../core/measure/numbers.js';
import { products } from './kept-list-store.js';
import { bindKeptListTab } from './kept-list-tab.js';
import { productMeasures } from './product-suggestions.js';

const MEASURE_LABELS = { L: 'Length', W: 'Width', H: 'Height', Weight: 'Weight' };

// The fields of a product's form, its measures in the units it was kept in.
const fieldsOf = ({ units }) => [
  { key: 'name', label: 'Name', kind: 'text' },
  ...PIECE_FIELDS.map((field) => ({
    key: field,
    label: `${MEASURE_LABELS[field]} (${field === 'Weight' ? units.wt : units.dim})`,
    kind: 'text',
  })),
  { key: 'Type', label: 'Handling unit', kind: 'select', options: LINE_TYPES },
  { key: 'Nmfc', label: 'NMFC item', kind: 'text' },
  { key: 'Hazmat', label: 'Hazmat', kind: 'check' },
  { key: 'Stack', label: 'Stackable', kind: 'check' },
];

function fromValues(values, record) {
  const product = { ...values, name: values.name.trim(), Nmfc: values.Nmfc.trim(), units: record.units };
  if (product.name === '') return { fault: 'it needs a name' };
  for (const field of PIECE_FIELDS) {
    const text = values[field].trim();
    const number = text === '' ? '' : cellNumber(text, { decimalComma: true, thousandsComma: field === 'Weight' });
    if (number === null) return { fault: `the ${MEASURE_LABELS[field].toLowerCase()} is not a number` };
    product[field] = number;
  }
  const fault = productFault(product);
  return fault ? { fault } : { record: keptProduct(product, record.usedAt) };
}

export function bindProductsTab() {
  bindKeptListTab({
    tab: 'products',
    list: products,
    noun: ['product', 'products'],
    parts: (product) => ({ main: product.name, detail: productMeasures(product) }),
    fieldsOf,
    valuesOf: (product) => ({
      ...Object.fromEntries(PIECE_FIELDS.map((field) => [field, fieldText(product[field])])),
      name: product.name,
      Type: product.Type,
      Nmfc: product.Nmfc,
      Hazmat: product.Hazmat,
      Stack: product.Stack,
    }),
    fromValues,
    csvText: (records) => productsCsv(records, session.appState.units),
    readCsv: (text) => {
      const read = readProductsCsv(text, session.appState.units);
      return { records: read.products, skipped: read.skipped, refusal: read.refusal };
    },
  });
}
