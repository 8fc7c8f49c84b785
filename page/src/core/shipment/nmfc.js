// The built-in commodity catalogue (NMFC codes with their standard classes,
// ascending by code), the search over it and a commodity put on a piece.
import { lineFields, putLineField } from './line-fields.js';

export const nmfcData = [
  { code: '16030', desc: 'Automobiles, NOI', cls: 85 },
  { code: '22500', desc: 'Batteries, Electric Storage', cls: 70 },
  { code: '23340', desc: 'Beverages, Alcoholic, NOI', cls: 70 },
  { code: '28220', desc: 'Books, Bound, NOI', cls: 70 },
  { code: '37720', desc: 'Cabinets, Wood', cls: 150 },
  { code: '38420', desc: 'Cameras / Photography Equipment', cls: 100 },
  { code: '40560', desc: 'Carpet / Rugs', cls: 100 },
  { code: '46030', desc: 'Clothing / Wearing Apparel, NOI', cls: 175 },
  { code: '49700', desc: 'Computers / Peripherals, NOI', cls: 100 },
  { code: '53460', desc: 'Desks, Office, NOI', cls: 125 },
  { code: '55650', desc: 'Electronics, Consumer, NOI', cls: 125 },
  { code: '60390', desc: 'Engines, Internal Combustion, NOI', cls: 85 },
  { code: '61300', desc: 'Equipment, Agricultural, NOI', cls: 85 },
  { code: '64500', desc: 'Exercise / Fitness Equipment, NOI', cls: 92.5 },
  { code: '65700', desc: 'Fixtures, Lighting, NOI', cls: 100 },
  { code: '68100', desc: 'Food, Canned, NOI', cls: 55 },
  { code: '68240', desc: 'Food, Frozen, NOI', cls: 65 },
  { code: '69480', desc: 'Foodstuffs, Dry, NOI', cls: 65 },
  { code: '72800', desc: 'Garden / Lawn Equipment, NOI', cls: 85 },
  { code: '82950', desc: 'Furniture, Household, NOI', cls: 125 },
  { code: '83520', desc: 'Furniture, Office, NOI', cls: 125 },
  { code: '84470', desc: 'Glass, Window / Plate', cls: 200 },
  { code: '85820', desc: 'Grains, NOI', cls: 55 },
  { code: '86800', desc: 'Hardware, NOI', cls: 70 },
  { code: '88685', desc: 'HVAC Equipment, NOI', cls: 85 },
  { code: '92420', desc: 'Iron or Steel Articles, NOI', cls: 70 },
  { code: '93900', desc: 'Janitorial / Cleaning Supplies, NOI', cls: 85 },
  { code: '97460', desc: 'Lumber / Wood Boards, NOI', cls: 60 },
  { code: '100440', desc: 'Medical Devices / Equipment, NOI', cls: 100 },
  { code: '107100', desc: 'Machinery, NOI', cls: 85 },
  { code: '108400', desc: 'Mattresses / Box Springs', cls: 250 },
  { code: '109740', desc: 'Metal Articles, NOI', cls: 70 },
  { code: '113980', desc: 'Motors, Electric, NOI', cls: 85 },
  { code: '115440', desc: 'Musical Instruments, NOI', cls: 150 },
  { code: '119300', desc: 'Paper, NOI', cls: 70 },
  { code: '122400', desc: 'Paints / Lacquers, NOI', cls: 70 },
  { code: '123240', desc: 'Pallets, Wood, Empty', cls: 150 },
  { code: '125100', desc: 'Pharmaceuticals, NOI', cls: 85 },
  { code: '126780', desc: 'Pipes, Metal, NOI', cls: 70 },
  { code: '132800', desc: 'Plastics Articles, NOI', cls: 85 },
  { code: '137900', desc: 'Printed Matter / Publications, NOI', cls: 70 },
  { code: '145600', desc: 'Rubber Articles, NOI', cls: 85 },
  { code: '148240', desc: 'Safety Equipment, NOI', cls: 100 },
  { code: '150150', desc: 'Sheet Metal, NOI', cls: 150 },
  { code: '155900', desc: 'Steel, Structural, NOI', cls: 50 },
  { code: '157100', desc: 'Stones, Granite / Marble, Slabs', cls: 55 },
  { code: '160400', desc: 'Tires, Pneumatic, NOI', cls: 77.5 },
  { code: '161320', desc: 'Tools, Hand, NOI', cls: 70 },
  { code: '161440', desc: 'Tools, Power, NOI', cls: 85 },
  { code: '162630', desc: 'Toys / Games, NOI', cls: 85 },
  { code: '168540', desc: 'Televisions / Monitors', cls: 110 },
  { code: '172000', desc: 'Textiles, NOI', cls: 125 },
  { code: '174900', desc: 'Trailers, NOI', cls: 85 },
  { code: '178260', desc: 'Vehicle Parts / Accessories, NOI', cls: 85 },
  { code: '182600', desc: 'Wire, Electrical, NOI', cls: 70 },
  { code: '183600', desc: 'Wood Articles, NOI', cls: 100 },
];

export const MAX_COMMODITY_MATCHES = 20;
export const EMPTY_QUERY_TEXT = 'Type to search commodities';
export const NO_MATCH_TEXT = 'No matching commodities found';

// Plain substring search over description (case-insensitive) and code, in
// catalogue order. Gives either the rows to list or the one line to show
// instead of a table, and how many rows matched in all (`total`).
export function searchCommodities(query) {
  const needle = String(query).trim().toLowerCase();
  if (needle === '') return { rows: [], total: 0, message: EMPTY_QUERY_TEXT };
  const matches = nmfcData.filter((row) => row.desc.toLowerCase().includes(needle) || row.code.includes(needle));
  const rows = matches.slice(0, MAX_COMMODITY_MATCHES);
  return { rows, total: matches.length, message: rows.length > 0 ? null : NO_MATCH_TEXT };
}

// The line under a list that shows only part of the matches; empty when
// every match is listed.
export function partialMatchesText(shown, total) {
  return shown < total ? `Showing ${shown} of ${total} — type more to narrow` : '';
}

// A commodity put on a piece: its NMFC item always, its description only
// where the piece has none, so a description the user typed is never lost.
// Gives the changed copy and whether the piece's own description was kept.
export function withCommodity(piece, { code, desc }) {
  const changed = { ...piece };
  putLineField(changed, 'Nmfc', code);
  const kept = lineFields(piece).Desc.trim() !== '';
  if (!kept) putLineField(changed, 'Desc', desc);
  return { piece: changed, kept };
}
