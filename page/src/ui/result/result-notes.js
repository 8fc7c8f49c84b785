// The lines of the results card under the class: the hint about the next
// cheaper class, the shipment's totals, the warnings and the carrier's view.
// They belong to the shown result and are kept with it as
// `session.result.notes`, where Copy and the PDF quote read them.
import { session } from '../../session.js';
import { byId, unbrokenParts } from '../kit/dom.js';
import { carrierView } from '../../core/carrier/result-notes.js';

function listItems(texts) {
  return texts.map((text) => {
    const item = document.createElement('li');
    item.textContent = text;
    return item;
  });
}

// The carrier's view block is hidden while it has no line.
function showCarrierLines(lines) {
  byId('result-carrier').replaceChildren(...listItems(lines));
  byId('result-carrier-block').hidden = lines.length === 0;
}

const TOTALS_SEPARATOR = ' · ';

// `notes` as resultNotes gives them: { totalsText, hint, warnings, lines, carrier, share }.
export function showResultNotes(notes) {
  session.result.notes = notes;
  byId('result-hint').textContent = notes.hint ?? '';
  byId('result-lines').textContent = notes.lines ?? '';
  byId('result-totals').replaceChildren(
    ...unbrokenParts(notes.totalsText?.split(TOTALS_SEPARATOR) ?? [], TOTALS_SEPARATOR),
  );
  byId('result-warnings').replaceChildren(...listItems(notes.warnings));
  showCarrierLines(carrierView(notes));
}

export function clearResultNotes() {
  byId('result-hint').textContent = '';
  byId('result-lines').textContent = '';
  byId('result-totals').textContent = '';
  byId('result-warnings').replaceChildren();
  showCarrierLines([]);
}
