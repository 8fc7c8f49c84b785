// The clipboard summary of the shown result over the current shipment.
import { pieceTexts } from './piece.js';
import { storedQuantity } from './quantity.js';
import { lineFields } from './line-fields.js';
import { accessorialsText, emptyDetails, routeText } from './quote-details.js';

// What a described line is, after its measures: ", Crate, Steel brackets,
// NMFC 156600, hazmat, not stackable"; a plain pallet says nothing more.
function lineText(piece) {
  const { Type, Desc, Nmfc, Hazmat, Stack } = lineFields(piece);
  const parts = [
    Type === 'Pallet' && !Desc && !Nmfc ? '' : Type,
    Desc,
    Nmfc ? `NMFC ${Nmfc}` : '',
    Hazmat ? 'hazmat' : '',
    Stack ? '' : 'not stackable',
  ].filter(Boolean);
  return parts.length > 0 ? `, ${parts.join(', ')}` : '';
}

// The details in the quote's order: number, shipper, consignee, route,
// pickup date, services; the notes come last of all. Empty ones say nothing.
function detailLines(details) {
  const party = (label, text) => (text.trim() ? [`${label}: ${text.split('\n').join(', ')}`] : []);
  return [
    ...(details.reference ? [`Quote: ${details.reference}`] : []),
    ...party('Shipper', details.shipper),
    ...party('Consignee', details.consignee),
    routeText(details),
    details.pickupDate ? `Pickup date: ${details.pickupDate}` : null,
    accessorialsText(details),
  ].filter(Boolean);
}

// A piece of several units says how many; a single unit says nothing more.
function quantityText(piece) {
  const quantity = storedQuantity(piece);
  return quantity === 1 ? '' : `, Qty ${quantity}`;
}

// The carrier's view under its own heading, each line indented like a piece.
const carrierText = (lines) => (lines.length === 0 ? [] : ["Carrier's view:", ...lines.map((line) => `  ${line}`)]);

// `scaleLabel`, when given, names the scale that gave the class under the
// density; `notes` (the hint under the class, warnings) follow the pieces,
// then the `carrier` lines; `details` of the quote stand between the class
// and the pieces, its notes at the end.
export function buildSummary(
  classText,
  densityText,
  pieces,
  units,
  { scaleLabel, notes = [], carrier = [], details = emptyDetails() } = {},
) {
  const pieceLines = pieces.map((piece, i) => {
    const [l, w, h, weight] = pieceTexts(piece);
    return `  Piece ${i + 1}: ${l}×${w}×${h} ${units.dim}, ${weight} ${units.wt}${quantityText(piece)}${lineText(piece)}`;
  });
  const scaleLines = scaleLabel ? [`Density scale: ${scaleLabel}`] : [];
  const noteLines = details.notes.trim() ? [`Notes: ${details.notes}`] : [];
  return [
    `Freight Class: ${classText}`,
    `Density: ${densityText} lb/ft³`,
    ...scaleLines,
    ...detailLines(details),
    ...pieceLines,
    ...notes,
    ...carrierText(carrier),
    ...noteLines,
  ].join('\n');
}
