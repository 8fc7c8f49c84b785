// The lines of the results card under the class: the hint about the next
// cheaper class, the shipment's totals and the warnings. They belong to the
// shown result and are kept with it as `session.result.notes`, where Copy and
// the PDF quote read them.
import { session } from '../session.js';
import { byId } from './dom.js';

// `notes` as resultNotes gives them: { totalsText, hint, warnings }.
export function showResultNotes(notes) {
  session.result.notes = notes;
  byId('result-hint').textContent = notes.hint ?? '';
  byId('result-totals').textContent = notes.totalsText ?? '';
  byId('result-warnings').replaceChildren(
    ...notes.warnings.map((text) => {
      const item = document.createElement('li');
      item.textContent = text;
      return item;
    }),
  );
}

export function clearResultNotes() {
  byId('result-hint').textContent = '';
  byId('result-totals').textContent = '';
  byId('result-warnings').replaceChildren();
}
