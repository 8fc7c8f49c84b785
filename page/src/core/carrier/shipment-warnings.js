// Warnings about a classified shipment that can save a reclass or a surprise
// fee. They never stop a calculation; each is one short line for the card.
import { fieldText, fixed, grouped, shortest, toNumber } from '../measure/numbers.js';
import { dimFactor, INCHES_PER_CM } from '../measure/units.js';
import { linearFeet } from './linear-feet.js';
import { WARNING_THRESHOLDS } from './carrier-practice.js';
import { listText, lineNumbersText } from '../text/word-lists.js';

const { overlengthInches: OVERLENGTH_INCHES, linearFeet: LINEAR_FEET_NOTICE, usualDensity } = WARNING_THRESHOLDS;
const LISTED_PIECES = 3;

const DIMENSION_WORDS = [
  ['L', 'long'],
  ['W', 'wide'],
  ['H', 'tall'],
];
const FEE = 'carriers may charge an overlength fee.';

// The dimensions of one piece over the limit, as typed: "110 in long".
function overlengthParts(piece, units) {
  const f = dimFactor(units);
  return DIMENSION_WORDS.filter(([field]) => toNumber(piece[field]) * f > OVERLENGTH_INCHES).map(
    ([field, word]) => `${fieldText(piece[field])} ${units.dim} ${word}`,
  );
}

function limitText(units) {
  const limit = dimFactor(units) === 1 ? OVERLENGTH_INCHES : OVERLENGTH_INCHES / INCHES_PER_CM;
  return `${shortest(Number(fixed(limit, 2)))} ${units.dim}`;
}

// One line over the limit is named with its dimensions; several are listed
// by number (the first few, then how many more).
function overlengthWarning(pieces, units) {
  const over = pieces
    .map((piece, index) => ({ number: index + 1, parts: overlengthParts(piece, units) }))
    .filter(({ parts }) => parts.length > 0);
  if (over.length === 0) return null;
  if (over.length === 1) {
    const [{ number, parts }] = over;
    return `Line ${number} is ${listText(parts)}: ${FEE}`;
  }
  const numbers = over.slice(0, LISTED_PIECES).map(({ number }) => String(number));
  const rest = over.length - numbers.length;
  const listed = rest > 0 ? [...numbers, `${rest} more`] : numbers;
  return `Lines ${listText(listed)} are over ${limitText(units)}: ${FEE}`;
}

// Nothing is stacked, so every line takes floor (an unstackable one to the
// roof) and is named as setting the length.
function floorWarning(pieces, units) {
  const feet = linearFeet(pieces, units);
  if (!(feet >= LINEAR_FEET_NOTICE)) return null;
  const lines = lineNumbersText(pieces.map((piece, index) => index + 1));
  return `About ${grouped(fixed(feet, 0))} linear feet of trailer (${lines}): carriers may rate this by linear foot or cubic capacity.`;
}

function densityWarning(density) {
  const usual = density >= usualDensity.lowest && density <= usualDensity.highest;
  return usual ? null : 'Unusual density: check the units.';
}

// The warnings for valid pieces and their density, most basic first: a
// density that points at wrong units makes the others doubtful too.
export function shipmentWarnings(pieces, units, density) {
  return [densityWarning(density), overlengthWarning(pieces, units), floorWarning(pieces, units)].filter(Boolean);
}
