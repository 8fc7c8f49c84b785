// The kept products as a CSV file with a header naming its columns in the
// words the piece import reads ("Description", "Length (in)", "Weight
// (lbs)"…, units in the header), and the line fields after them. The file
// is written in the editor's units (products kept in the other ones
// converted); a file is read in the units its header names, or else the
// editor's.
import { csvTable, headerName, headerSample, readCsvTable } from '../text/csv-table.js';
import { DESC_FIELD, FIELD_NAMES, headerUnits, readHeader } from '../shipment/pasted-header.js';
import { cellNumber } from '../shipment/pasted-cells.js';
import { PIECE_FIELDS } from '../measure/piece.js';
import { LINE_DEFAULTS, LINE_TYPES, lineFields } from '../shipment/line-fields.js';
import { PRODUCT_LINE_FIELDS, keptProduct, pieceWithProduct, productFault } from './product.js';
import { headerRoles } from '../parties/parties-csv.js';

// Line-field columns, which the piece import leaves out, and the names
// they are read by.
const LINE_COLUMNS = [
  { field: 'Type', header: 'Handling unit', names: ['handlingunit', 'handling', 'unittype', 'type'] },
  { field: 'Nmfc', header: 'NMFC', names: ['nmfc', 'nmfcitem', 'nmfccode', 'nmfcno'] },
  { field: 'Hazmat', header: 'Hazmat', names: ['hazmat', 'hazardous'] },
  { field: 'Stack', header: 'Stackable', names: ['stackable', 'stack'] },
  { field: 'PackageType', header: 'Package type', names: ['packagetype', 'package'] },
  { field: 'UnNumber', header: 'UN number', names: ['unnumber', 'un', 'unna'] },
  { field: 'ShippingName', header: 'Proper shipping name', names: ['propershippingname', 'shippingname'] },
  { field: 'HazardClass', header: 'Hazard class', names: ['hazardclass'] },
  { field: 'PackingGroup', header: 'Packing group', names: ['packinggroup', 'pg'] },
];
// The columns that hold text as it is.
const TEXT_FIELDS = new Set(['Nmfc', 'PackageType', 'UnNumber', 'ShippingName', 'HazardClass', 'PackingGroup']);
const YES = new Set(['yes', 'y', 'true', '1', 'x']);
const NO = new Set(['no', 'n', 'false', '0']);

const measureHeaders = ({ dim, wt }) => [`Length (${dim})`, `Width (${dim})`, `Height (${dim})`, `Weight (${wt})`];
const yesNo = (value) => (value ? 'yes' : 'no');

export function productsCsv(products, units) {
  const header = ['Description', ...measureHeaders(units), ...LINE_COLUMNS.map(({ header: name }) => name)];
  const rows = products.map((product) => {
    const line = pieceWithProduct({}, product, units);
    const fields = lineFields(line);
    return [
      product.name,
      ...PIECE_FIELDS.map((field) => line[field]),
      ...LINE_COLUMNS.map(({ field }) => (typeof fields[field] === 'boolean' ? yesNo(fields[field]) : fields[field])),
    ];
  });
  return csvTable([header, ...rows]);
}

// Which field each header cell names: a line field's own name first (the
// piece import reads "item" as a description), else the piece import's.
function readColumns(cells) {
  const header = readHeader(cells, () => null) ?? cells.map(() => ({ field: null, units: [] }));
  return header.map((read, k) => {
    const own = LINE_COLUMNS.find(({ names }) => names.includes(headerName(cells[k])));
    return own ? { field: own.field, units: [] } : read;
  });
}

function readFlag(cell, field) {
  const word = cell.toLowerCase();
  if (word === '') return { value: LINE_DEFAULTS[field] };
  if (YES.has(word)) return { value: true };
  return NO.has(word) ? { value: false } : { reason: `${field === 'Stack' ? 'stackable' : 'hazmat'} is not yes or no` };
}

// One cell into the product's field; a reason when it cannot be.
function readCell(product, field, cell, numberRules) {
  if (field === DESC_FIELD) product.name = cell;
  else if (PIECE_FIELDS.includes(field)) {
    const number = cell === '' ? '' : cellNumber(cell, numberRules(field));
    if (number === null) return `${FIELD_NAMES[field]} is not a number`;
    product[field] = number;
  } else if (field === 'Type') {
    const type =
      cell === '' ? LINE_DEFAULTS.Type : LINE_TYPES.find((known) => known.toLowerCase() === cell.toLowerCase());
    if (!type) return `the handling unit "${cell.slice(0, 20)}" is not one of ${LINE_TYPES.join(', ')}`;
    product.Type = type;
  } else if (TEXT_FIELDS.has(field)) product[field] = cell;
  else if (field === 'Hazmat' || field === 'Stack') {
    const flag = readFlag(cell, field);
    if (flag.reason) return flag.reason;
    product[field] = flag.value;
  }
  return null;
}

const emptyProduct = (units) => ({
  name: '',
  units,
  L: '',
  W: '',
  H: '',
  Weight: '',
  ...Object.fromEntries(PRODUCT_LINE_FIELDS.map((field) => [field, LINE_DEFAULTS[field]])),
});

// Why a first line without a Description column is no products' header: an
// address list (a name and no measure) is named as one.
function noDescription(cells, header) {
  const measured = header.some(({ field }) => PIECE_FIELDS.includes(field));
  if (measured || !headerRoles(cells)) return 'the first line names no Description column';
  return `the file is a list of addresses (its first line names ${headerSample(cells)}): import it under Addresses`;
}

// Reads a file: { products (kept records, in file order), skipped, refusal }.
// `editorUnits`: the units of columns whose header names none.
export function readProductsCsv(text, editorUnits) {
  const { rows, separator } = readCsvTable(text);
  const none = { products: [], skipped: [] };
  if (rows.length === 0) return { ...none, refusal: 'the file is empty' };
  const header = readColumns(rows[0].cells);
  if (!header.some(({ field }) => field === DESC_FIELD)) {
    return { ...none, refusal: noDescription(rows[0].cells, header) };
  }
  const named = headerUnits(header);
  if (named.refusal) return { ...none, refusal: named.refusal };
  const units = { dim: named.units.dim ?? editorUnits.dim, wt: named.units.wt ?? editorUnits.wt };
  const numberRules = (field) => ({
    decimalComma: separator !== ',',
    thousandsComma: separator === ',' || field === 'Weight',
  });
  const products = [];
  const skipped = [];
  for (const { line, cells } of rows.slice(1)) {
    const product = emptyProduct(units);
    const reason =
      header.map(({ field }, k) => field && readCell(product, field, cells[k] ?? '', numberRules)).find(Boolean) ??
      (product.name === '' ? 'no description' : productFault(product));
    if (reason) skipped.push({ line, reason });
    else products.push(keptProduct(product, ''));
  }
  return { products, skipped, refusal: null };
}
