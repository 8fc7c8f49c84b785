// A shown result remembers what it was calculated from (the pieces' values
// and the units). Once the working pieces differ from that, the result is
// stale: the card says so, and Copy and PDF refuse to hand it on.
import { session } from '../../session.js';
import { calculationBasis, matchesBasis } from '../../core/shipment/calculation-basis.js';
import { byId } from '../kit/dom.js';

const STALE_CLASS = 'stale';
const STALE_NOTE_ID = 'stale-note';
const STALE_NOTE_TEXT = 'The pieces have changed since this result. Calculate again to update it.';

// True when a result is shown that no longer matches the working pieces.
export function resultIsStale() {
  return session.result !== null && !matchesBasis(session.resultBasis, session.shipment.pieces, session.appState.units);
}

function staleNote() {
  const existing = byId(STALE_NOTE_ID);
  if (existing) return existing;
  const note = document.createElement('p');
  note.id = STALE_NOTE_ID;
  note.className = 'stale-note';
  note.textContent = STALE_NOTE_TEXT;
  byId('class-result').after(note);
  return note;
}

export function showStaleLook() {
  const stale = resultIsStale();
  byId('results-area').classList.toggle(STALE_CLASS, stale);
  staleNote().hidden = !stale;
}

// Called right after a result is shown for the working pieces as they are.
export function rememberResultBasis() {
  session.resultBasis = calculationBasis(session.shipment.pieces, session.appState.units);
  showStaleLook();
}

// Pieces change by typing, adding, deleting, switching units and whatever
// else the editor offers; the look is worked out again after every input and
// click anywhere (the editor's own listeners, nearer the target, have run by
// then), so no change can leave a stale card looking current.
export function bindStaleResultLook() {
  document.addEventListener('input', showStaleLook);
  document.addEventListener('click', showStaleLook);
}
