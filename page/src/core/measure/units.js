// Units of the working piece list: the factors that bring values to inches
// and pounds, and the conversion of entered values when a unit is switched.
import { round2, toNumber } from './numbers.js';
import { copyPiece } from './piece.js';

export const CM_PER_INCH = 2.54;
// The double nearest to 1 ÷ 2.54. Computing `1 / 2.54` divides by the double
// next to 2.54 and lands one step lower (0.39370078740157477).
export const INCHES_PER_CM = 0.3937007874015748;
export const LBS_PER_KG = 2.20462;
// 0.3048³: the cubic metres in a cubic foot.
export const CUBIC_METRES_PER_CUBIC_FOOT = 0.028316846592;

export const DIMENSION_FIELDS = ['L', 'W', 'H'];
export const WEIGHT_FIELDS = ['Weight'];

export const defaultUnits = () => ({ dim: 'in', wt: 'lbs' });

// The units the editor can be switched to, by kind, and each unit's name.
export const EDITOR_UNITS = Object.freeze({ dim: ['in', 'cm'], wt: ['lbs', 'kg'] });
export const UNIT_NAMES = Object.freeze({ in: 'inches', cm: 'centimetres', lbs: 'pounds', kg: 'kilograms' });

// Factor that brings a dimension in the given units to inches.
export function dimFactor(units) {
  return units.dim === 'cm' ? INCHES_PER_CM : 1;
}

// Factor that brings a weight in the given units to pounds.
export function wtFactor(units) {
  return units.wt === 'kg' ? LBS_PER_KG : 1;
}

// A volume given in cubic feet, in the system of the dimension unit: cubic
// feet for inches, cubic metres for centimetres ({ amount, unit }).
export function volumeInUnits(cubicFeet, units) {
  return dimFactor(units) === 1
    ? { amount: cubicFeet, unit: 'ft³' }
    : { amount: cubicFeet * CUBIC_METRES_PER_CUBIC_FOOT, unit: 'm³' };
}

// Factor applied to dimensions when switching to `newUnit`.
export function dimSwitchFactor(newUnit) {
  return newUnit === 'cm' ? CM_PER_INCH : INCHES_PER_CM;
}

// Factor applied to weights when switching to `newUnit`.
export function wtSwitchFactor(newUnit) {
  return newUnit === 'kg' ? 1 / LBS_PER_KG : LBS_PER_KG;
}

// A copy of `piece` whose non-empty `fields` are multiplied by `factor` and
// rounded to two decimals; a value that reads as no number stays not-a-number.
export function convertPieceFields(piece, fields, factor) {
  const converted = { ...piece };
  for (const field of fields) {
    if (piece[field] !== '') converted[field] = round2(toNumber(piece[field]) * factor);
  }
  return converted;
}

export function convertPiecesDim(pieces, newUnit) {
  const factor = dimSwitchFactor(newUnit);
  return pieces.map((piece) => convertPieceFields(piece, DIMENSION_FIELDS, factor));
}

export function convertPiecesWt(pieces, newUnit) {
  const factor = wtSwitchFactor(newUnit);
  return pieces.map((piece) => convertPieceFields(piece, WEIGHT_FIELDS, factor));
}

// A copy of `piece` in inches and pounds, by the switch's factors but kept
// to the full double: rounding to two decimals here would move a density
// worked out from the copy away from the one worked out from the original.
// A value that reads as no number stays as it is.
export function pieceInInchesAndPounds(piece, units) {
  const inInches = (value) => exactly(value, dimFactor(units));
  const inPounds = (value) => exactly(value, wtFactor(units));
  return { L: inInches(piece.L), W: inInches(piece.W), H: inInches(piece.H), Weight: inPounds(piece.Weight) };
}

function exactly(value, factor) {
  const number = toNumber(value);
  return factor === 1 || Number.isNaN(number) ? value : number * factor;
}

// The saved default piece is entered in inches and pounds; placed into the
// working list it is converted into the current units the way a unit switch
// converts, and taken as it is when the units are inches and pounds.
export function defaultPieceInUnits(defaults, units) {
  let piece = copyPiece(defaults);
  if (units.dim === 'cm') piece = convertPieceFields(piece, DIMENSION_FIELDS, dimSwitchFactor('cm'));
  if (units.wt === 'kg') piece = convertPieceFields(piece, WEIGHT_FIELDS, wtSwitchFactor('kg'));
  return piece;
}

// A default piece is saved when its length is set; the other fields may be empty.
export function hasDefaultPiece(defaults) {
  return defaults.L !== '' && defaults.L !== undefined && defaults.L !== null;
}
