// State documents and CSV files of a given size for the page-work runs.
import { classForDensity } from '../../page/src/core/classes/density-scales.js';
import { fixed } from '../../page/src/core/measure/numbers.js';
import { shipmentDensity } from '../../page/src/core/classes/shipment-totals.js';
import { evaluateShipment } from '../../page/src/core/classes/freight.js';
import { historyToCsv } from '../../page/src/core/book/csv-writing.js';
const dims = ['48', '40', '36', '24.5', '60', '30.25', '42', '18'];
const weights = ['500', '250', '100.25', '1200', '75.5', '640', '333', '980'];

export function makePieces(count) {
  return Array.from({ length: count }, (_, i) => ({
    L: dims[i % 8],
    W: dims[(i + 3) % 8],
    H: dims[(i + 5) % 8],
    Weight: weights[i % 8],
  }));
}

export function makeEntry(pieces, minutesAgo = 0) {
  const [first] = pieces;
  return {
    pieces,
    L: first.L,
    W: first.W,
    H: first.H,
    Weight: first.Weight,
    Density: '7.81',
    Class: 125,
    timestamp: new Date(Date.UTC(2026, 0, 31, 12, 0) - minutesAgo * 60000).toISOString(),
    units: { dim: 'in', wt: 'lbs' },
  };
}

export function stateWithHistory(history) {
  return {
    theme: 'light',
    branding: { name: 'Bench Freight', color: '#2563eb', logo: '' },
    history,
    units: { dim: 'in', wt: 'lbs' },
    defaults: { L: '', W: '', H: '', Weight: '' },
  };
}

// A history CSV as the page exports it: a header, then `lines` entries of
// one to three pieces each.
export function makeHistoryCsv(lines) {
  const quote = (field) => `"${String(field).replaceAll('"', '""')}"`;
  const rows = [['Timestamp', 'Pieces', 'Total Weight (lbs)', 'Density (lb/ft³)', 'Freight Class']];
  for (let i = 0; i < lines; i++) {
    const pieces = makePieces(1 + (i % 3));
    const codes = pieces.map((p, n) => `P${n + 1}:${p.L}x${p.W}x${p.H}/${p.Weight}lbs`);
    // The import reads only lines whose density and class their pieces give.
    const density = shipmentDensity(pieces, { dim: 'in', wt: 'lbs' });
    const time = new Date(Date.UTC(2026, 0, 1) + i * 60000).toISOString();
    rows.push([time, codes.join('; '), '850.3', fixed(density, 2), classForDensity(density)]);
  }
  return rows.map((row) => row.map(quote).join(',')).join('\n');
}

// A quote book of `count` entries as this program records them, newest
// first: one to three pallets each, weights that give several classes, one
// quote a minute back from 30 April 2026 (so four months are covered at
// 50,000), each with the density and class the page itself works out.
// `details(i)` may add shipment details to entry i.
export function makeQuoteBook(count, details = () => null) {
  const weights = ['150', '300', '500', '680', '1000', '2000', '420', '75.5'];
  const newest = Date.UTC(2026, 3, 30, 12, 0);
  return Array.from({ length: count }, (_, i) => {
    const pieces = Array.from({ length: 1 + (i % 3) }, (_, n) => ({
      L: '48',
      W: '40',
      H: String(36 + n * 6),
      Weight: weights[(i + n) % weights.length],
    }));
    const { density, cls } = evaluateShipment(pieces, { dim: 'in', wt: 'lbs' });
    const extra = details(i);
    return {
      pieces,
      ...pieces[0],
      Density: fixed(density, 2),
      Class: cls,
      timestamp: new Date(newest - i * (count > 5000 ? 3 : 30) * 60000).toISOString(),
      units: { dim: 'in', wt: 'lbs' },
      ...(extra ? { details: extra } : {}),
    };
  });
}

// The CSV file this program exports for `entries`.
export const quoteBookCsv = (entries) => historyToCsv(entries);
