// A party of a shipment (shipper, consignee, bill-to) as the address book
// keeps it: a name, the address lines under it, and an optional contact and
// phone. The field that shows it holds it as lines: the name first, then the
// address, then "Contact: …" and "Phone: …" when it has them. The same name
// and address (whatever the case and blanks) is one party.
import { foldText } from '../text/folded-text.js';

// The most characters a party field takes (the shipper and consignee fields').
export const PARTY_TEXT_LIMIT = 300;

const CONTACT_LINE = /^contact\s*:\s*(.*)$/i;
const PHONE_LINE = /^phone\s*:\s*(.*)$/i;

const cleanLine = (line) =>
  String(line ?? '')
    .replace(/\s+/g, ' ')
    .trim();

// A party from its parts; null without a name.
export function makeParty({ name, address = [], contact = '', phone = '' }) {
  const party = {
    name: cleanLine(name),
    address: address.map(cleanLine).filter(Boolean),
    contact: cleanLine(contact),
    phone: cleanLine(phone),
  };
  return party.name === '' ? null : party;
}

// The party a field's text names, or null for a field left blank.
export function partyFromText(text) {
  const lines = String(text)
    .split(/\r\n|\r|\n/)
    .map(cleanLine)
    .filter(Boolean);
  const parts = { name: lines[0], address: [], contact: '', phone: '' };
  for (const line of lines.slice(1)) {
    const contact = CONTACT_LINE.exec(line);
    const phone = PHONE_LINE.exec(line);
    if (contact) parts.contact = contact[1];
    else if (phone) parts.phone = phone[1];
    else parts.address.push(line);
  }
  return lines.length === 0 ? null : makeParty(parts);
}

// The text a field shows for the party, all its lines.
export function partyText({ name, address, contact, phone }) {
  return [name, ...address, contact && `Contact: ${contact}`, phone && `Phone: ${phone}`].filter(Boolean).join('\n');
}

// One party's identity: its name and address, case and blanks aside.
export const partyKey = ({ name, address }) => foldText([name, ...address].join('\n'));

// A party as the book stores it: with its key and folded text (what a
// search reads), and when it was last used.
export function keptParty(party, usedAt) {
  return {
    ...party,
    key: partyKey(party),
    folded: foldText(partyText(party).replace(/\n/g, ' ')),
    foldedName: foldText(party.name),
    usedAt,
  };
}

// Why a party cannot be kept for its field, or null.
export function partyFault(party) {
  const length = partyText(party).length;
  return length > PARTY_TEXT_LIMIT ? `it is longer than ${PARTY_TEXT_LIMIT} characters` : null;
}
