// The largest piece any LTL shipment has: a side of at most 1,000 in
// (2,540 cm) and a weight of at most 50,000 lbs (22,680 kg) for one piece.
// A value past these is a slip (a typed zero too many, an exponent), not
// freight, and is refused before it shows a class.
import { grouped, toNumber } from './numbers.js';
import { DIMENSION_FIELDS, INCHES_PER_CM, LBS_PER_KG } from './units.js';

export const PIECE_LIMITS = Object.freeze({ in: 1000, cm: 2540, lbs: 50000, kg: 22680 });

const unitOf = (field, units) => (DIMENSION_FIELDS.includes(field) ? units.dim : units.wt);

// "1,000 in (2,540 cm)" for a dimension, "50,000 lbs (22,680 kg)" for a
// weight: the limit in the units shown first, the other unit after it.
export function limitText(field, units) {
  const [first, other] = DIMENSION_FIELDS.includes(field)
    ? [units.dim, units.dim === 'cm' ? 'in' : 'cm']
    : [units.wt, units.wt === 'kg' ? 'lbs' : 'kg'];
  return `${grouped(PIECE_LIMITS[first])} ${first} (${grouped(PIECE_LIMITS[other])} ${other})`;
}

// Whether a value of `field`, in `units`, is past what any piece can be.
export function isPastLimit(value, field, units) {
  return toNumber(value) > PIECE_LIMITS[unitOf(field, units)];
}

// A value read from a history file, which is in inches and pounds: past
// the limit of both units a piece can be recorded in. A piece recorded at
// 22,680 kg is written as 50,000.7816 lbs (four decimals, rounded up from
// the converted limit), so half a step of those is allowed over it.
const WRITTEN_HALF_STEP = 0.00005;
const FILE_LIMITS = {
  dimension: Math.max(PIECE_LIMITS.in, PIECE_LIMITS.cm * INCHES_PER_CM) + WRITTEN_HALF_STEP,
  weight: Math.max(PIECE_LIMITS.lbs, PIECE_LIMITS.kg * LBS_PER_KG) + WRITTEN_HALF_STEP,
};

export function isPastFileLimit(value, field) {
  return toNumber(value) > (DIMENSION_FIELDS.includes(field) ? FILE_LIMITS.dimension : FILE_LIMITS.weight);
}
