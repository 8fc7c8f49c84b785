import { test } from 'node:test';
import assert from 'node:assert/strict';
import { keptParty, partyFault, partyFromText, partyKey, partyText } from '../../page/src/core/parties/party.js';

test('a field of lines reads as a party and is written back whole', () => {
  const cases = [
    ['name alone', 'Acme Corp', { name: 'Acme Corp', address: [], contact: '', phone: '' }],
    [
      'name and address, blank lines and blanks dropped',
      '  Acme  Corp \n\n12 Main St\r\nChicago, IL 60601  ',
      { name: 'Acme Corp', address: ['12 Main St', 'Chicago, IL 60601'], contact: '', phone: '' },
    ],
    [
      'contact and phone lines',
      'Acme\n12 Main St\nContact: Jo Lee\nphone:555-0100',
      { name: 'Acme', address: ['12 Main St'], contact: 'Jo Lee', phone: '555-0100' },
    ],
  ];
  for (const [name, text, party] of cases) {
    assert.deepEqual(partyFromText(text), party, name);
    assert.deepEqual(partyFromText(partyText(party)), party, `${name}, written and read again`);
  }
  assert.equal(partyFromText(' \n \n'), null, 'a blank field is no party');
});

test('the same name and address is one party, whatever the case, blanks and contact', () => {
  const key = (text) => partyKey(partyFromText(text));
  assert.equal(key('Acme Corp\n12 Main St'), key('ACME  corp\n 12 main st\nPhone: 1'));
  assert.notEqual(key('Acme Corp\n12 Main St'), key('Acme Corp\n14 Main St'), 'a changed address is another party');
  assert.notEqual(key('Acme Corp\n12 Main St'), key('Acme Corp 12 Main St'), 'lines are part of the address');
});

test('a kept party carries its folded text, for searching without accents or case', () => {
  const kept = keptParty(partyFromText('Société Générale\nRue Émile 4'), '2026-12-14T10:00:00Z');
  assert.equal(kept.folded, 'societe generale rue emile 4');
  assert.equal(kept.foldedName, 'societe generale');
});

test('a party too long for its field is refused', () => {
  assert.equal(partyFault(partyFromText(`A\n${'x'.repeat(298)}`)), null);
  assert.match(partyFault(partyFromText(`A\n${'x'.repeat(299)}`)), /longer than 300/);
});
