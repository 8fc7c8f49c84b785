// The "Bill of lading" section: its fields drawn from the working shipment's
// bill (the offered number while the bill has none), and every edit stored
// back into it. A text past its field's limit, a SCAC that is not 2 to 4
// letters (typed in any case, kept in capitals) and a 17-digit number whose check digit is wrong are
// refused at the field; so is a customer order whose packages or weight is
// no number, and the bill is not made with it.
import { session } from '../../session.js';
import {
  BILL_CHOICES,
  BILL_TEXT_FIELDS,
  CUSTOMER_CHECK,
  billBeyond,
  billTextFault,
  emptyBill,
  ordersFault,
} from '../../core/shipment/bill-fields.js';
import { bolNumberFault, offeredBolNumber } from '../../core/bol/bol-number.js';
import { ordersWeightNote } from '../../core/bol/order-lines.js';
import { acceptText, refuseText } from '../kit/field-limit.js';
import { byId } from '../kit/dom.js';

export const offeredNumber = () => offeredBolNumber(session.appState.bol);

// The bill as it would be made now: the working one, its number the offered
// one while it has none.
export function billToMake() {
  const bill = session.shipment.details.bill ?? emptyBill();
  return { ...bill, number: bill.number.trim() === '' ? offeredNumber() : bill.number.trim() };
}

// Sets one field of the working shipment's bill (made on its first edit).
// A changed copy takes the bill's place: undo steps share the details' bill.
export function putBillField(key, value) {
  const { details } = session.shipment;
  details.bill = { ...(details.bill ?? emptyBill()), [key]: value };
}

const storedText = (key) => session.shipment.details.bill?.[key] ?? '';

const messageLine = () => byId('bol-message');

// Beside the orders, their weight against the freight lines' when the two
// part: said, never refused.
export function showOrdersNote() {
  const { details, pieces } = session.shipment;
  const note = ordersWeightNote(details.bill?.orders ?? '', pieces, session.appState.units);
  byId('bol-orders-note').textContent = note ?? '';
  byId('bol-orders-note').hidden = note === null;
}

// The fields show the bill; the section is unfolded when the bill says more
// than a new shipment's.
export function showBill() {
  const bill = billToMake();
  for (const { key, id } of BILL_TEXT_FIELDS) {
    byId(id).value = bill[key];
    acceptText(byId(id), messageLine());
  }
  for (const { key, id } of BILL_CHOICES) byId(id).value = bill[key];
  byId(CUSTOMER_CHECK.id).checked = bill[CUSTOMER_CHECK.key];
  byId('bill-of-lading').open = billBeyond(bill, offeredNumber());
  showOrdersNote();
}

// Marks a field with the message why the bill was not made, and takes the
// user to it.
export function refuseAtField(id, message) {
  const input = byId(id);
  byId('bill-of-lading').open = true;
  refuseText(input, input.value, message, messageLine());
  input.focus();
}

// The text a field held when it took the focus: a refused number or SCAC
// goes back to it once the field is left.
let textAtFocus = '';

// A SCAC is written in capitals: "odfl" is taken as ODFL, the caret kept.
function inCapitals(input) {
  const upper = input.value.toUpperCase();
  if (upper === input.value) return;
  const { selectionStart, selectionEnd } = input;
  input.value = upper;
  input.setSelectionRange(selectionStart, selectionEnd);
}

// Text past the limit is refused as it is typed; a malformed number or
// SCAC once the field is left, going back to what it held before; an order
// that is no number once the field is left.
function storeText(input, key, committed) {
  if (key === 'scac') inCapitals(input);
  const fault = billTextFault(key, input.value);
  const tooLong = fault && input.value.length > BILL_TEXT_FIELDS.find((field) => field.key === key).limit;
  if (tooLong) {
    refuseText(input, storedText(key), fault, messageLine());
    return;
  }
  const commitFault = key === 'number' ? bolNumberFault(input.value) : fault;
  if (committed && commitFault) {
    putBillField(key, textAtFocus);
    refuseText(input, textAtFocus, commitFault, messageLine());
    return;
  }
  putBillField(key, input.value);
  // An order that is no number is marked with its text kept: going back
  // would cost every other order typed with it. The bill refuses it too.
  const orderFault = committed && key === 'orders' ? ordersFault(input.value) : null;
  if (orderFault) refuseText(input, input.value, orderFault, messageLine());
  else acceptText(input, messageLine());
  if (committed && key === 'orders') showOrdersNote();
}

function storeChoice(control) {
  const choice = BILL_CHOICES.find(({ id }) => id === control.id);
  if (choice) putBillField(choice.key, control.value);
  else if (control.id === CUSTOMER_CHECK.id) putBillField(CUSTOMER_CHECK.key, control.checked);
}

const textField = (target) => BILL_TEXT_FIELDS.find(({ id }) => id === target.id);

export function bindBillSection() {
  const section = byId('bill-of-lading');
  // The lines may have changed while the section was folded.
  section.addEventListener('toggle', () => {
    if (section.open) showOrdersNote();
  });
  section.addEventListener('focusin', (event) => {
    if (textField(event.target)) textAtFocus = event.target.value;
  });
  section.addEventListener('input', (event) => {
    const field = textField(event.target);
    if (field) storeText(event.target, field.key, false);
  });
  // A box or a select may come as a change only; a typed field is checked
  // whole once it is left.
  section.addEventListener('change', (event) => {
    const field = textField(event.target);
    if (field) storeText(event.target, field.key, true);
    else storeChoice(event.target);
  });
}
