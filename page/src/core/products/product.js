// A product kept from a freight line: its name (the line's description),
// its measures and weight in the units they were entered in, and its line
// fields (handling unit, package type, NMFC item, hazmat and what a bill says
// of it, stacking). Put on a line it
// fills every field but the quantity, in the editor's units.
import { foldText } from '../text/folded-text.js';
import {
  DIMENSION_FIELDS,
  WEIGHT_FIELDS,
  convertPieceFields,
  dimSwitchFactor,
  wtSwitchFactor,
} from '../measure/units.js';
import { PIECE_FIELDS } from '../measure/piece.js';
import { fieldText } from '../measure/numbers.js';
import {
  LINE_DEFAULTS,
  LINE_FIELDS,
  LINE_FIELD_NAMES,
  LINE_TEXT_LIMITS,
  lineFields,
  putLineField,
} from '../shipment/line-fields.js';

// The line fields a product keeps: all but the description (its name) and
// the package count, which goes with the line's quantity.
export const PRODUCT_LINE_FIELDS = LINE_FIELDS.filter((field) => field !== 'Desc' && field !== 'Packages');

const measureTexts = (piece) => Object.fromEntries(PIECE_FIELDS.map((field) => [field, fieldText(piece[field])]));

// The product a line makes, or null when the line has no description to
// name it by.
export function productFromPiece(piece, units) {
  const fields = lineFields(piece);
  const name = fields.Desc.trim();
  if (name === '') return null;
  const kept = Object.fromEntries(PRODUCT_LINE_FIELDS.map((field) => [field, fields[field]]));
  return { name, units: { dim: units.dim, wt: units.wt }, ...measureTexts(piece), ...kept };
}

// A product's measures in `units`: converted as a unit switch converts
// when it was kept in the other units, else as kept.
function measuresIn(product, units) {
  let measures = measureTexts(product);
  if (product.units.dim !== units.dim) {
    measures = convertPieceFields(measures, DIMENSION_FIELDS, dimSwitchFactor(units.dim));
  }
  if (product.units.wt !== units.wt) {
    measures = convertPieceFields(measures, WEIGHT_FIELDS, wtSwitchFactor(units.wt));
  }
  return measures;
}

// The line `piece` becomes with `product` on it: every field the product
// holds, in `units`; the quantity stays the line's.
export function pieceWithProduct(piece, product, units) {
  const filled = { ...measuresIn(product, units), ...(piece.Qty === undefined ? {} : { Qty: piece.Qty }) };
  putLineField(filled, 'Desc', product.name);
  // A product kept before it had a field gets the field's default.
  for (const field of PRODUCT_LINE_FIELDS) putLineField(filled, field, product[field] ?? LINE_DEFAULTS[field]);
  return filled;
}

// One product per name, whatever its case and blanks.
export const productKey = ({ name }) => foldText(name.replace(/\s+/g, ' ').trim());

// A product as the book stores it, with its key and what a search reads.
export function keptProduct(product, usedAt) {
  const foldedName = foldText(product.name);
  return {
    ...product,
    key: productKey(product),
    folded: product.Nmfc ? `${foldedName} ${foldText(product.Nmfc)}` : foldedName,
    foldedName,
    usedAt,
  };
}

// Why a product cannot be kept, or null.
export function productFault(product) {
  if (product.name.length > LINE_TEXT_LIMITS.Desc) return `the name is longer than ${LINE_TEXT_LIMITS.Desc} characters`;
  const long = PRODUCT_LINE_FIELDS.find(
    (field) => (product[field]?.length ?? 0) > (LINE_TEXT_LIMITS[field] ?? Infinity),
  );
  return long ? `the ${LINE_FIELD_NAMES[long]} is longer than ${LINE_TEXT_LIMITS[long]} characters` : null;
}
