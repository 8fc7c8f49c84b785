// The "Shipment details" section: its fields drawn from the working
// shipment's details, and every edit stored back into them. Text past a
// field's limit is refused at the field.
import { session } from '../session.js';
import { DETAIL_TEXT_FIELDS, detailTextFault, detailsBeyond } from '../core/quote-details.js';
import { quoteReference } from '../core/quote-number.js';
import { acceptText, refuseText } from './field-limit.js';

const byId = (id) => document.getElementById(id);
const accessorialBoxes = () => document.querySelectorAll('#quote-details input[name="accessorial"]');

// The fields show the working details; the section is unfolded when they say
// more than a new shipment's (its offered quote number alone keeps it folded).
export function showDetails() {
  const { details } = session.shipment;
  for (const { key, id } of DETAIL_TEXT_FIELDS) {
    byId(id).value = details[key];
    acceptText(byId(id), byId('quote-details-message'));
  }
  for (const box of accessorialBoxes()) box.checked = details.accessorials.includes(box.value);
  byId('quote-details').open = detailsBeyond(details, quoteReference(session.appState.quote));
}

function storeText(input, key) {
  const { details } = session.shipment;
  const messageLine = byId('quote-details-message');
  const fault = detailTextFault(key, input.value);
  if (fault) {
    refuseText(input, details[key], fault, messageLine);
    return;
  }
  acceptText(input, messageLine);
  details[key] = input.value;
}

function storeAccessorials() {
  session.shipment.details.accessorials = Array.from(accessorialBoxes())
    .filter((box) => box.checked)
    .map((box) => box.value);
}

export function bindQuoteDetails() {
  const section = byId('quote-details');
  const onEdit = (event) => {
    if (event.target.name === 'accessorial') {
      storeAccessorials();
      return;
    }
    const field = DETAIL_TEXT_FIELDS.find(({ id }) => id === event.target.id);
    if (field) storeText(event.target, field.key);
  };
  section.addEventListener('input', onEdit);
  // A date picked from the calendar, or a box checked, may come as a change only.
  section.addEventListener('change', onEdit);
}
