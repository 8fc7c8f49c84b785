// The "Shipment details" section: its fields drawn from the working
// shipment's details, and every edit stored back into them. Text past a
// field's limit is refused at the field.
import { session } from '../../session.js';
import {
  DETAIL_TEXT_FIELDS,
  PICKUP_DATE_MESSAGE,
  detailTextFault,
  detailsBeyond,
  readPickupDate,
} from '../../core/shipment/quote-details.js';
import { quoteReference } from '../../core/shipment/quote-number.js';
import { PARTY_FIELDS } from '../../core/parties/party-fields.js';
import { acceptText, refuseText } from '../kit/field-limit.js';
import { byId } from '../kit/dom.js';

const accessorialBoxes = () => document.querySelectorAll('#quote-details input[name="accessorial"]');

// A party's box grows with its lines (never below the rows it is drawn
// with), so a long address does not scroll the name out of view.
const PARTY_BOX_ROWS = 3;
function fitPartyBox(input) {
  if (!PARTY_FIELDS.some(({ id }) => id === input.id)) return;
  input.rows = Math.max(PARTY_BOX_ROWS, input.value.split('\n').length);
}

// The fields show the working details; the section is unfolded when they say
// more than a new shipment's (its offered quote number alone keeps it folded).
export function showDetails() {
  const { details } = session.shipment;
  for (const { key, id } of DETAIL_TEXT_FIELDS) {
    byId(id).value = details[key];
    fitPartyBox(byId(id));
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
  if (key === 'pickupDate') storePickupDate(input);
  else details[key] = input.value;
}

// A plain text field rather than the engine's date control, whose empty
// field shows today's date as if it were set and whose typed digits go into
// its calendar (12162026 became 0031-12-31). While it is typed, a complete
// date is stored as soon as it reads as one; once the field is left, it is
// shown as stored, or refused with the ways to write it and back to the date
// it held when it took the focus.
let pickupDateAtFocus = '';

function storePickupDate(input, committed = false) {
  const { details } = session.shipment;
  const date = readPickupDate(input.value);
  if (date !== null) details.pickupDate = date;
  if (!committed) return;
  if (date === null) {
    details.pickupDate = pickupDateAtFocus;
    refuseText(input, pickupDateAtFocus, PICKUP_DATE_MESSAGE, byId('quote-details-message'));
  } else input.value = date;
  pickupDateAtFocus = details.pickupDate;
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
    if (!field) return;
    storeText(event.target, field.key);
    fitPartyBox(event.target);
  };
  section.addEventListener('input', onEdit);
  section.addEventListener('focusin', (event) => {
    if (event.target.id === 'quote-pickup-date') pickupDateAtFocus = session.shipment.details.pickupDate;
  });
  // A box checked may come as a change only.
  section.addEventListener('change', (event) => {
    if (event.target.id === 'quote-pickup-date') storePickupDate(event.target, true);
    else onEdit(event);
  });
}
