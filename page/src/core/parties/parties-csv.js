// The address book as a CSV file: one party a row, its name, its address
// lines (as many columns as the longest address takes) and its contact and
// phone. A file of another program is read by its header: the columns named
// for the name, the contact and the phone, every other column an address
// line in its order; a file without a header holds the name first and the
// address after it.
import { csvTable, headerName, readCsvTable } from '../text/csv-table.js';
import { keptParty, makeParty, partyFault } from './party.js';

const ROLE_NAMES = new Map([
  ...['name', 'company', 'companyname', 'party'].map((name) => [name, 'name']),
  ...['contact', 'attn', 'attention', 'contactname'].map((name) => [name, 'contact']),
  ...['phone', 'tel', 'telephone', 'phonenumber'].map((name) => [name, 'phone']),
]);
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
function headerRoles(cells) {
  const roles = cells.map(roleOf);
  return roles.includes('name') ? roles.map((role) => role ?? 'address') : null;
}

// Reads a file: { parties (kept records, in file order), skipped }.
export function readPartiesCsv(text) {
  const { rows } = readCsvTable(text);
  const roles = rows.length > 0 ? headerRoles(rows[0].cells) : null;
  const body = roles ? rows.slice(1) : rows;
  const parties = [];
  const skipped = [];
  for (const { line, cells } of body) {
    const parts = { name: '', address: [], contact: '', phone: '' };
    cells.forEach((cell, k) => {
      const role = roles ? roles[k] : k === 0 ? 'name' : 'address';
      if (role === 'address') parts.address.push(cell);
      else if (role) parts[role] = cell;
    });
    const party = makeParty(parts);
    const fault = party ? partyFault(party) : 'no name';
    if (fault) skipped.push({ line, reason: fault });
    else parties.push(keptParty(party, ''));
  }
  return { parties, skipped };
}
