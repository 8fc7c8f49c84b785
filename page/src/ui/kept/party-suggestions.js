// The address book under the party fields: typing offers the kept parties,
// and the one chosen fills the field, all its lines; the field stores it as
// typed text. A quote that is kept or sent keeps the parties it names.
import { PARTY_FIELDS } from '../../core/parties/party-fields.js';
import { keptParty, partyFromText, partyText } from '../../core/parties/party.js';
import { bindCombobox } from '../kit/combobox.js';
import { parties } from './kept-list-store.js';

export const partyDetail = ({ address, contact, phone }) => [...address, contact, phone].filter(Boolean).join(', ');

export function bindPartySuggestions() {
  bindCombobox({
    root: document,
    selector: PARTY_FIELDS.map(({ id }) => `#${id}`).join(','),
    label: 'Kept addresses',
    suggest: (field) => parties.suggest(field.value),
    optionParts: (party) => ({ main: party.name, detail: partyDetail(party) }),
    choose: (field, party) => {
      field.value = partyText(party);
      field.dispatchEvent(new Event('input', { bubbles: true }));
    },
  });
}

// Keeps the parties `details` name (the one each names, now the most
// recently used); resolves once they are on disk.
export function keepPartiesOf(details, now = new Date()) {
  const usedAt = now.toISOString();
  const named = PARTY_FIELDS.map(({ text }) => partyFromText(text(details) ?? '')).filter(Boolean);
  return named.length === 0 ? Promise.resolve() : parties.keep(named.map((party) => keptParty(party, usedAt)));
}
