// The freight-line fields a piece may carry besides its measures: what it is
// (`Desc`), its handling unit (`Type`), its NMFC item (`Nmfc`), whether it is
// hazardous (`Hazmat`) and whether it may be stacked (`Stack`). A piece holds
// only the fields that differ from the defaults, so a piece nobody described
// is the very record it was before lines had fields, and a stored piece
// without them reads as a stackable pallet with nothing more said. A bill of
// lading adds its own: the packages on the line (`Packages`, `PackageType`)
// and a hazardous line's description (`UnNumber`, `ShippingName`,
// `HazardClass`, `PackingGroup`).
import { typedCount } from '../measure/numbers.js';

export const LINE_TYPES = ['Pallet', 'Skid', 'Crate', 'Carton', 'Drum', 'Bundle', 'Roll', 'Loose', 'Other'];

// The packing groups a hazardous line may name (none for some classes),
// and the choices a field offers for them ([value, caption]).
export const PACKING_GROUPS = ['I', 'II', 'III'];
export const PACKING_GROUP_CHOICES = [['', 'No PG'], ...PACKING_GROUPS.map((group) => [group, `PG ${group}`])];

export const BILL_LINE_FIELDS = ['Packages', 'PackageType', 'UnNumber', 'ShippingName', 'HazardClass', 'PackingGroup'];

export const LINE_FIELDS = ['Desc', 'Type', 'Nmfc', 'Hazmat', 'Stack', ...BILL_LINE_FIELDS];

export const LINE_DEFAULTS = Object.freeze({
  Desc: '',
  Type: 'Pallet',
  Nmfc: '',
  Hazmat: false,
  Stack: true,
  ...Object.fromEntries(BILL_LINE_FIELDS.map((field) => [field, ''])),
});

// The longest texts a line field takes (longer text is refused, never cut).
export const LINE_TEXT_LIMITS = {
  Desc: 100,
  Nmfc: 20,
  Packages: 6,
  PackageType: 20,
  UnNumber: 6,
  ShippingName: 200,
  HazardClass: 20,
  PackingGroup: 3,
};
// The text fields' names in a sentence.
export const LINE_FIELD_NAMES = Object.freeze({
  Desc: 'description',
  Nmfc: 'NMFC item',
  Packages: 'packages',
  PackageType: 'package type',
  UnNumber: 'UN number',
  ShippingName: 'proper shipping name',
  HazardClass: 'hazard class',
  PackingGroup: 'packing group',
});

// What each field accepts; anything else reads as the default.
const ACCEPTS = {
  Desc: (value) => typeof value === 'string',
  Type: (value) => LINE_TYPES.includes(value),
  Nmfc: (value) => typeof value === 'string',
  Hazmat: (value) => typeof value === 'boolean',
  Stack: (value) => typeof value === 'boolean',
  ...Object.fromEntries(BILL_LINE_FIELDS.map((field) => [field, (value) => typeof value === 'string'])),
};

const readField = (piece, field) => (ACCEPTS[field](piece[field]) ? piece[field] : LINE_DEFAULTS[field]);

// Every line field of `piece`, defaults standing for what it does not hold.
export function lineFields(piece) {
  return Object.fromEntries(LINE_FIELDS.map((field) => [field, readField(piece, field)]));
}

// The fields of `piece` that are set (readable and not the default), in
// their stored order: what a copy or a stored entry keeps.
export function setLineFields(piece) {
  return Object.fromEntries(
    LINE_FIELDS.map((field) => [field, readField(piece, field)]).filter(
      ([field, value]) => value !== LINE_DEFAULTS[field],
    ),
  );
}

// Sets one field on a working piece; a default value removes the field.
export function putLineField(piece, field, value) {
  if (value === LINE_DEFAULTS[field] || !ACCEPTS[field](value)) delete piece[field];
  else piece[field] = value;
}

// The message for a text too long for its field, or null when it fits.
export function lineTextFault(field, text, pieceNumber) {
  const limit = LINE_TEXT_LIMITS[field];
  if (limit === undefined || text.length <= limit) return null;
  return `Piece ${pieceNumber} ${LINE_FIELD_NAMES[field]} can hold at most ${limit} characters; ${text.length} were given. Shorten it.`;
}

// The message for packages that are no whole number of packages (a kind of
// package typed with them, "12 ctn", counts none), or null. Checked once the
// field is left: "1," on the way to "1,250" is no number yet.
export function packagesFault(text, pieceNumber) {
  if (!Number.isNaN(typedCount(text))) return null;
  return `Piece ${pieceNumber} packages: type a whole number (12 or 1,250); the kind of package goes in Package type.`;
}

// Of a stored piece, the line fields of the wrong kind, to be removed.
export function wrongLineFields(piece) {
  return LINE_FIELDS.filter((field) => field in piece && !ACCEPTS[field](piece[field]));
}

// A hazardous line's basic description in the regulation's order: number,
// proper shipping name, hazard class (subsidiary classes in parentheses as
// typed), packing group when it has one: "UN1263, Paint, 3, PG II".
export function basicDescription({ UnNumber, ShippingName, HazardClass, PackingGroup }) {
  return [UnNumber, ShippingName, HazardClass, PackingGroup ? `PG ${PackingGroup}` : ''].filter(Boolean).join(', ');
}
