// Settings → Addresses: the address book, searched, edited (all of a
// party's lines in one field, as the shipment's fields hold them), deleted
// and exchanged as CSV.
import { keptParty, partyFault, partyFromText, partyText } from '../../core/parties/party.js';
import { partiesCsv, readPartiesCsv } from '../../core/parties/parties-csv.js';
import { parties } from './kept-list-store.js';
import { bindKeptListTab } from './kept-list-tab.js';
import { partyDetail } from './party-suggestions.js';

function fromValues({ text }, record) {
  const party = partyFromText(text);
  if (!party) return { fault: 'it needs a name' };
  const fault = partyFault(party);
  return fault ? { fault } : { record: keptParty(party, record.usedAt) };
}

export function bindAddressesTab() {
  bindKeptListTab({
    tab: 'addresses',
    title: 'Kept addresses',
    list: parties,
    noun: ['address', 'addresses'],
    parts: (party) => ({ main: party.name, detail: partyDetail(party) }),
    fieldsOf: () => [{ key: 'text', label: 'Name and address', kind: 'lines' }],
    valuesOf: (party) => ({ text: partyText(party) }),
    blank: () => ({ name: '', address: [], contact: '', phone: '' }),
    fromValues,
    csvText: partiesCsv,
    readCsv: (text) => {
      const read = readPartiesCsv(text);
      return { records: read.parties, skipped: read.skipped, refusal: read.refusal };
    },
  });
}
