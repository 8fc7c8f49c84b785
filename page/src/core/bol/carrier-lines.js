// The bill's carrier information: one row per freight line (handling units,
// packages, the line's weight, the hazardous mark, the commodity as the
// carrier must read it, NMFC item and the line's own class) and the grand
// total; and what must be said before a bill can be made.
import { fixed, grouped, shortest, toNumber, typedCount } from '../measure/numbers.js';
import { storedQuantity } from '../measure/quantity.js';
import { wtFactor } from '../measure/units.js';
import { lineClass } from '../classes/line-classes.js';
import { PACKING_GROUPS, basicDescription, lineFields } from '../shipment/line-fields.js';
import { bolNumberFault } from './bol-number.js';
import { MAX_ORDERS, orderRows, ordersFault } from '../shipment/bill-fields.js';

const UN_NUMBER = /^(UN|NA)\d{4}$/;

// The message for a hazardous line whose description is missing or
// malformed, or null.
function hazmatLineFault(piece, lineNumber) {
  const fields = lineFields(piece);
  if (!fields.Hazmat) return null;
  const where = `Line ${lineNumber} is hazardous`;
  if (!UN_NUMBER.test(fields.UnNumber)) return `${where}: give its UN number as UN or NA and four digits (UN1263).`;
  if (fields.ShippingName.trim() === '') return `${where}: give its proper shipping name.`;
  if (fields.HazardClass.trim() === '') return `${where}: give its hazard class (3, 8, 2.1, or 3 (8)).`;
  if (fields.PackingGroup !== '' && !PACKING_GROUPS.includes(fields.PackingGroup))
    return `${where}: its packing group is I, II, III or none.`;
  return null;
}

// Packages are counted in whole numbers, read as the field takes them; an
// empty count is none given. A line kept before the field refused other
// text may still hold some: the bill is not made with it.
const packageCount = (piece) => typedCount(lineFields(piece).Packages);

function packagesFault(piece, lineNumber) {
  return Number.isNaN(packageCount(piece)) ? `Line ${lineNumber} packages: type a whole number of packages.` : null;
}

// The line's weight in pounds: a unit's weight times the handling units.
const linePounds = (piece, units) => toNumber(piece.Weight) * wtFactor(units) * storedQuantity(piece);

// A weight as the bill prints it, grouped as every amount the page writes.
export const weightText = (pounds) => `${grouped(Number(fixed(pounds, 1)))} lbs`;

// Words alone, in one case, each between blanks: "Paint " and "PAINT" say
// the same, and "Pain" is not found in "Paint".
const wordsOf = (content) =>
  ` ${
    content
      .toLowerCase()
      .match(/[a-z0-9.]+/g)
      ?.join(' ') ?? ''
  } `;

// The commodity as printed: a hazardous line's basic description first,
// then what the line says it is, unless the description already says it
// ("Paint" after "UN1263, Paint, 3, PG II" would read as a second item);
// "not stackable" as the quote says it.
function commodityText(fields) {
  const basic = fields.Hazmat ? basicDescription(fields) : '';
  const repeats = basic !== '' && wordsOf(basic).includes(wordsOf(fields.Desc));
  const parts = [basic, repeats ? '' : fields.Desc, fields.Stack ? '' : 'not stackable'];
  return parts.filter(Boolean).join(', ');
}

export const CARRIER_HEAD = [
  'HU Qty',
  'HU Type',
  'Pkg Qty',
  'Pkg Type',
  'Weight',
  'HM',
  'Commodity description',
  'NMFC #',
  'Class',
];

// One row of texts per line, on the scale the shown result was read from.
export function carrierRows(pieces, units, scale) {
  return pieces.map((piece) => {
    const fields = lineFields(piece);
    const cls = lineClass(piece, units, scale)?.cls;
    return [
      String(storedQuantity(piece)),
      fields.Type,
      fields.Packages.trim() === '' ? '' : grouped(packageCount(piece)),
      fields.PackageType,
      weightText(linePounds(piece, units)),
      fields.Hazmat ? 'X' : '',
      commodityText(fields),
      fields.Nmfc,
      cls === undefined ? '' : shortest(cls),
    ];
  });
}

// The grand total: handling units, packages and weight of every line (in
// pounds, and as printed).
export function carrierTotals(pieces, units) {
  let handlingUnits = 0;
  let packages = 0;
  let pounds = 0;
  for (const piece of pieces) {
    handlingUnits += storedQuantity(piece);
    packages += packageCount(piece);
    pounds += linePounds(piece, units);
  }
  return { handlingUnits, packages, pounds, weight: weightText(pounds) };
}

export const hasHazmat = (pieces) => pieces.some((piece) => lineFields(piece).Hazmat);

// What keeps the bill from being made, as { message, field } (the page's
// field to mark, or a line's number), or null.
export function billRefusal(bill, pieces) {
  if (bill.number.trim() === '') return { message: 'BOL number: give the bill a number.', field: 'bol-number' };
  const numberFault = bolNumberFault(bill.number);
  if (numberFault) return { message: numberFault, field: 'bol-number' };
  if (bill.terms === 'third-party' && bill.billTo.trim() === '')
    return {
      message: 'Third party freight charges: fill in Bill to, the name and address of the party that pays.',
      field: 'bol-bill-to',
    };
  const orders = orderRows(bill.orders).length;
  if (orders > MAX_ORDERS)
    return {
      message: `Customer orders: the bill has room for ${MAX_ORDERS}; ${orders} were given. Put the others in the special instructions.`,
      field: 'bol-orders',
    };
  const orderFault = ordersFault(bill.orders);
  if (orderFault) return { message: orderFault, field: 'bol-orders' };
  for (let i = 0; i < pieces.length; i += 1) {
    const message = hazmatLineFault(pieces[i], i + 1) ?? packagesFault(pieces[i], i + 1);
    if (message) return { message, line: i };
  }
  if (hasHazmat(pieces) && bill.emergencyPhone.trim() === '')
    return {
      message:
        'Emergency response telephone number: a bill with hazardous materials must give one (a number answered at all times).',
      field: 'bol-emergency-phone',
    };
  return null;
}
