// The clipboard summary of the shown result over the current shipment.
import { pieceTexts } from '../measure/piece.js';
import { storedQuantity } from '../measure/quantity.js';
import { basicDescription, lineFields } from '../shipment/line-fields.js';
import { emptyDetails, hasDetails, shipmentFacts } from '../shipment/quote-details.js';
import { lineClassText } from '../classes/line-classes.js';
import { billSummaryLines } from './bill-summary.js';

// What a described line is, after its measures: ", Crate, Steel brackets,
// NMFC 156600, hazmat, not stackable"; a plain pallet says nothing more.
// A bill's packages follow ("4 pail"), and a hazardous line with its UN
// number gives its basic description for "hazmat".
function lineText(piece) {
  const fields = lineFields(piece);
  const { Type, Desc, Nmfc, Hazmat, Stack, Packages, PackageType } = fields;
  const parts = [
    Type === 'Pallet' && !Desc && !Nmfc ? '' : Type,
    Desc,
    Nmfc ? `NMFC ${Nmfc}` : '',
    [Packages, PackageType].filter(Boolean).join(' '),
    Hazmat ? (fields.UnNumber ? `hazmat ${basicDescription(fields)}` : 'hazmat') : '',
    Stack ? '' : 'not stackable',
  ].filter(Boolean);
  return parts.length > 0 ? `, ${parts.join(', ')}` : '';
}

// The details in the quote's order: number, the quote's dates (as the
// quote prints them: only a quote with details has them), shipper,
// consignee, route, pickup date, services; the notes come last of all.
// Empty ones say nothing.
function detailLines(details, dates) {
  const party = (label, text) => (text.trim() ? [`${label}: ${text.split('\n').join(', ')}`] : []);
  const dated = dates && hasDetails(details);
  return [
    ...(details.reference ? [`Quote: ${details.reference}`] : []),
    ...(dated ? [`Date: ${dates.issued}`, `Valid until: ${dates.validUntil}`] : []),
    ...party('Shipper', details.shipper),
    ...party('Consignee', details.consignee),
    ...shipmentFacts(details),
    ...billSummaryLines(details.bill),
  ];
}

// A line of several units says its weight is each unit's, as the quote's
// "Weight each" column does, and how many; a single unit says nothing more.
function quantityText(piece) {
  const quantity = storedQuantity(piece);
  return quantity === 1 ? '' : ` each, Qty ${quantity}`;
}

// The carrier's view under its own heading, each line indented like a piece.
const carrierText = (lines) => (lines.length === 0 ? [] : ["Carrier's view:", ...lines.map((line) => `  ${line}`)]);

// A line's own density and class on `scale`: ", 9.38 lb/ft³ · class 100";
// nothing for a line that gives none.
function lineClassPart(piece, units, scale) {
  const text = scale ? lineClassText(piece, units, scale) : '';
  return text ? `, ${text}` : '';
}

// The carrier reads the copy: the hints meant for the shipper, ways to a
// cheaper class ("add 102 lbs…"), stay on the card, as a carrier given them
// would read them as the class being open to argument.
const forCarrier = (notes) => notes.filter(({ kind }) => kind !== 'hint');

// `scale`, when given, names the scale that gave the class under the
// density and rates each line on it; the `notes` under the class
// (notesUnderClass: the totals among them, the hint left out) follow the lines, then the
// `carrier` lines; `details` of the quote, with its
// `dates` ({ issued, validUntil }), stand between the class and the pieces,
// its notes at the end.
export function buildSummary(
  classText,
  densityText,
  pieces,
  units,
  { scale, notes = [], carrier = [], details = emptyDetails(), dates } = {},
) {
  const pieceLines = pieces.map((piece, i) => {
    const [l, w, h, weight] = pieceTexts(piece);
    const measures = `${l}×${w}×${h} ${units.dim}, ${weight} ${units.wt}${quantityText(piece)}`;
    return `  Line ${i + 1}: ${measures}${lineClassPart(piece, units, scale)}${lineText(piece)}`;
  });
  const scaleLines = scale ? [`Density scale: ${scale.label}`] : [];
  const noteLines = details.notes.trim() ? [`Notes: ${details.notes}`] : [];
  return [
    `Freight Class: ${classText}`,
    `Density: ${densityText} lb/ft³`,
    ...scaleLines,
    ...detailLines(details, dates),
    ...pieceLines,
    ...forCarrier(notes).map(({ kind, text }) => (kind === 'totals' ? `Total: ${text}` : text)),
    ...carrierText(carrier),
    ...noteLines,
  ].join('\n');
}
