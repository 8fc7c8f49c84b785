// The address book as a CSV file: one party a row, its name, its address
// lines (as many columns as the longest address takes) and its contact and
// phone. A file of another program is read by its header: the columns named
// for the name, the contact and the phone, every other column an address
// line in its order, but for separate city, state and ZIP columns, which
// make one line ("Dallas TX 75201") as an address is written; a file
// without a header holds the name first and the address after it.
import { csvTable, headerName, headerSample, readCsvTable } from '../text/csv-table.js';
import { DESC_FIELD, readHeader } from '../shipment/pasted-header.js';
import { PIECE_FIELDS } from '../measure/piece.js';
import { keptParty, makeParty, partyFault } from './party.js';

const ROLE_NAMES = new Map([
  ...['name', 'company', 'companyname', 'party'].map((name) => [name, 'name']),
  ...['contact', 'attn', 'attention', 'contactname'].map((name) => [name, 'contact']),
  ...['phone', 'tel', 'telephone', 'phonenumber'].map((name) => [name, 'phone']),
  ...['city', 'town'].map((name) => [name, 'city']),
  ...['state', 'province', 'stateprovince', 'region'].map((name) => [name, 'state']),
  ...['zip', 'zipcode', 'postalcode', 'postcode', 'postal'].map((name) => [name, 'zip']),
]);
// The columns of the place line, in its order.
const PLACE_ROLES = ['city', 'state', 'zip'];
const ADDRESS_WORDS = /address|street|city|state|zip|postal|country|line/;

export function partiesCsv(parties) {
  const lines = Math.max(1, ...parties.map(({ address }) => address.length));
  const header = ['Name', ...Array.from({ length: lines }, (_, k) => `Address ${k + 1}`), 'Contact', 'Phone'];
  const rows = parties.map(({ name, address, contact, phone }) => [
    name,
    ...Array.from({ length: lines }, (_, k) => address[k] ?? ''),
    contact,
    phone,
  ]);
  return csvTable([header, ...rows]);
}

const roleOf = (cell) => ROLE_NAMES.get(headerName(cell)) ?? (ADDRESS_WORDS.test(headerName(cell)) ? 'address' : null);

// The role of each column when the first row names them, else null.
export function headerRoles(cells) {
  const roles = cells.map(roleOf);
  return roles.includes('name') ? roles.map((role) => role ?? 'address') : null;
}

// A first row that names a description and a measure is a list of products
// or pieces, never parties: read without a header, its "Description" would
// become a party.
function namesProducts(cells) {
  const fields = (readHeader(cells, () => null) ?? []).map(({ field }) => field);
  return fields.includes(DESC_FIELD) && fields.some((field) => PIECE_FIELDS.includes(field));
}

// The parts of one row; the city, state and ZIP join into one address line
// where the first of them stands.
function rowParts(cells, roles) {
  const parts = { name: '', address: [], contact: '', phone: '' };
  const place = {};
  let placeAt = -1;
  cells.forEach((cell, k) => {
    const role = roles ? roles[k] : k === 0 ? 'name' : 'address';
    if (PLACE_ROLES.includes(role)) {
      if (placeAt < 0) placeAt = parts.address.push('') - 1;
      place[role] = cell;
    } else if (role === 'address') parts.address.push(cell);
    else if (role) parts[role] = cell;
  });
  if (placeAt >= 0)
    parts.address[placeAt] = PLACE_ROLES.map((role) => place[role])
      .filter(Boolean)
      .join(' ');
  return parts;
}

// Reads a file: { parties (kept records, in file order), skipped, refusal }.
export function readPartiesCsv(text) {
  const { rows } = readCsvTable(text);
  if (rows.length > 0 && namesProducts(rows[0].cells)) {
    return {
      parties: [],
      skipped: [],
      refusal: `the file is a list of products (its first line names ${headerSample(rows[0].cells)}): import it under Products`,
    };
  }
  const roles = rows.length > 0 ? headerRoles(rows[0].cells) : null;
  const body = roles ? rows.slice(1) : rows;
  const parties = [];
  const skipped = [];
  for (const { line, cells } of body) {
    const party = makeParty(rowParts(cells, roles));
    const fault = party ? partyFault(party) : 'no name';
    if (fault) skipped.push({ line, reason: fault });
    else parties.push(keptParty(party, ''));
  }
  return { parties, skipped, refusal: null };
}
