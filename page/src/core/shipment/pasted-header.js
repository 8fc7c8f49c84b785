// The first line of pasted pieces when it names the columns: which field
// each column fills, and the units the names carry.

export const DESC_FIELD = 'Desc';

const MEASURE_FIELDS = ['L', 'W', 'H', 'Weight'];
export const POSITIONAL_COLUMNS = [...MEASURE_FIELDS, 'Qty', DESC_FIELD];
export const FIELD_NAMES = {
  L: 'length',
  W: 'width',
  H: 'height',
  Weight: 'weight',
  Qty: 'quantity',
  [DESC_FIELD]: 'description',
};

// Column names as a header writes them, lower case and without blanks.
const HEADER_NAMES = new Map([
  ...['l', 'length', 'len'].map((name) => [name, 'L']),
  ...['w', 'width'].map((name) => [name, 'W']),
  ...['h', 'height', 'ht'].map((name) => [name, 'H']),
  ...['weight', 'wt', 'grossweight', 'grosswt'].map((name) => [name, 'Weight']),
  ...['qty', 'quantity', 'pcs', 'pieces'].map((name) => [name, 'Qty']),
  ...['description', 'desc', 'commodity', 'item', 'product'].map((name) => [name, DESC_FIELD]),
]);

// Unit words a header may carry, and the unit each stands for; units the
// editor has no switch for are named so that the refusal can say why.
const UNIT_WORDS = new Map([
  ...['in', 'inch', 'inches'].map((word) => [word, { kind: 'dim', unit: 'in' }]),
  ...['cm', 'centimetre', 'centimetres', 'centimeter', 'centimeters'].map((word) => [
    word,
    { kind: 'dim', unit: 'cm' },
  ]),
  ...['mm', 'm', 'ft', 'feet'].map((word) => [word, { kind: 'dim', unit: word }]),
  ...['lb', 'lbs', 'pound', 'pounds'].map((word) => [word, { kind: 'wt', unit: 'lbs' }]),
  ...['kg', 'kgs', 'kilogram', 'kilograms', 'kilo', 'kilos'].map((word) => [word, { kind: 'wt', unit: 'kg' }]),
  ...['g', 't', 'oz'].map((word) => [word, { kind: 'wt', unit: word }]),
]);
const EDITOR_UNITS = { dim: ['in', 'cm'], wt: ['lbs', 'kg'] };
const KIND_OF_FIELD = { L: 'dim', W: 'dim', H: 'dim', Weight: 'wt' };
const KIND_NAMES = { dim: 'length', wt: 'weight' };

function headerWords(cell) {
  return cell
    .toLowerCase()
    .replace(/["″]/g, ' in ')
    .split(/[\s()[\].,:/_-]+/)
    .filter(Boolean);
}

// The field a header cell names and the unit words it carries. "in" beside
// another unit word is the preposition ("Length in cm").
function readHeaderCell(cell) {
  const words = headerWords(cell);
  let units = words.filter((word) => UNIT_WORDS.has(word));
  if (units.length > 1) units = units.filter((word) => word !== 'in');
  const nameWords = words.filter((word) => !UNIT_WORDS.has(word) || !units.includes(word));
  const named = nameWords.filter((word) => word !== 'in');
  let field = HEADER_NAMES.get(named.join(''));
  if (!field) {
    const fields = new Set(named.map((word) => HEADER_NAMES.get(word)).filter(Boolean));
    if (fields.size === 1) [field] = fields;
  }
  // A lone unit word is no name ("in" or "kg" alone names no column).
  return { field: field ?? null, units: units.map((word) => UNIT_WORDS.get(word)) };
}

// A first line whose cells hold no number and name at least one column.
export function readHeader(cells, numberOf) {
  if (cells.some((cell, k) => cell !== '' && numberOf(cell, k) !== null)) return null;
  const read = cells.map(readHeaderCell);
  return read.some(({ field }) => field) ? read : null;
}

// The unit of each kind the header names, or the reason it cannot be used.
export function headerUnits(header) {
  const found = { dim: new Set(), wt: new Set() };
  for (const { field, units } of header) {
    for (const { kind, unit } of units) {
      const fieldKind = KIND_OF_FIELD[field];
      if (fieldKind && fieldKind !== kind) {
        return { refusal: `the ${FIELD_NAMES[field]} column is headed with a ${KIND_NAMES[kind]} unit (${unit})` };
      }
      found[kind].add(unit);
    }
  }
  const units = { dim: null, wt: null };
  for (const kind of ['dim', 'wt']) {
    const named = [...found[kind]];
    if (named.length > 1) {
      return {
        refusal: `the ${KIND_NAMES[kind]} columns are in different units (${named.join(' and ')}); put them in one unit`,
      };
    }
    if (named.length === 1 && !EDITOR_UNITS[kind].includes(named[0])) {
      return {
        refusal: `${KIND_NAMES[kind]}s in ${named[0]} cannot be entered; use ${EDITOR_UNITS[kind].join(' or ')}`,
      };
    }
    units[kind] = named[0] ?? null;
  }
  return { units };
}

// Which field each column fills: the header's names, or else the positions.
export function headerColumns(header) {
  const columns = header.map(({ field }) => field);
  const seen = new Set();
  for (const field of columns) {
    if (!field) continue;
    if (seen.has(field)) return { refusal: `two columns are headed ${FIELD_NAMES[field]}` };
    seen.add(field);
  }
  const missing = MEASURE_FIELDS.filter((field) => !seen.has(field));
  if (missing.length > 0) {
    return { refusal: `no column is headed ${missing.map((field) => FIELD_NAMES[field]).join(', ')}` };
  }
  return { columns };
}
