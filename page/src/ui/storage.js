// The state document in local storage: the load at script start and every save.
import { session } from '../session.js';
import { STATE_KEY, readStateDocument, repairedStateNotice, serializeStateDocument } from '../core/state-document.js';
import { showNotice } from './notice.js';

const UNREADABLE_KEY = `${STATE_KEY}.unreadable`;

const saveRefusedMessage = (what) =>
  `${what} could not be saved: the browser storage refused it (too large, or the storage is full). ` +
  'The page is back to what was saved before.';

// The record as it is stored: while the settings dialog is open its branding
// edits are provisional, so the branding as it was at opening is written.
function storedText() {
  const { appState, brandingAtOpen } = session;
  return serializeStateDocument(brandingAtOpen ? { ...appState, branding: brandingAtOpen } : appState);
}

let showRolledBackState = () => {};

// `redraw` draws the page again from `session.appState` after a refused
// save has put the stored record back in its place.
export function bindStorage({ redraw }) {
  showRolledBackState = redraw;
}

// What is in memory goes back to what is stored, so that the change the
// storage refused does not ride along with (and sink) every later save.
// Branding edits of an open settings dialog are not stored yet; they stay.
function rollBackToStored() {
  const { state } = readStateDocument(localStorage.getItem(STATE_KEY));
  if (session.brandingAtOpen) state.branding = session.appState.branding;
  session.appState = state;
  showRolledBackState();
}

// Writes the whole record and returns true, or, when the storage refuses
// the write, puts the stored record back in memory, tells the user what
// (`what`, e.g. "The imported file") could not be saved and returns false:
// the caller then ends its operation there.
export function saveState(what = 'This change') {
  try {
    localStorage.setItem(STATE_KEY, storedText());
    return true;
  } catch {
    rollBackToStored();
    showNotice(saveRefusedMessage(what));
    return false;
  }
}

// The key that already holds `text`, or else the first free one, so that an
// earlier, different unreadable text is never overwritten.
function unreadableKeyFor(text) {
  for (let n = 1; ; n += 1) {
    const key = n === 1 ? UNREADABLE_KEY : `${UNREADABLE_KEY}.${n}`;
    const held = localStorage.getItem(key);
    if (held === null || held === text) return key;
  }
}

// Stored text that cannot be read is moved to a key of its own (taking it
// from the main key first frees the room the copy needs; if the copy still
// does not fit, the text goes back where it was). Then the defaults are
// written so that the next run starts cleanly. Returns the key that keeps
// the text, or null.
function keepUnreadableText(text) {
  const key = unreadableKeyFor(text);
  if (localStorage.getItem(key) !== text) {
    localStorage.removeItem(STATE_KEY);
    try {
      localStorage.setItem(key, text);
    } catch {
      localStorage.setItem(STATE_KEY, text);
      return null;
    }
  }
  try {
    localStorage.setItem(STATE_KEY, storedText());
  } catch {
    // The text is safe under its own key; the next save tries again.
  }
  return key;
}

// Loads the state document into `session.appState`. Text that cannot be
// read, or a record with fields of the wrong shape (repaired field by field),
// is kept as it was under a key of its own, with one notice.
export function loadState() {
  const text = localStorage.getItem(STATE_KEY);
  const { state, unreadable, repairs, noticeDue } = readStateDocument(text);
  session.appState = state;
  if (!noticeDue) return;
  const key = keepUnreadableText(text);
  if (!unreadable) showNotice(repairedStateNotice(repairs, key));
  else {
    showNotice(
      key
        ? `The saved settings could not be read, so the page starts with the defaults. The unreadable text is kept in local storage under "${key}".`
        : 'The saved settings could not be read, so the page starts with the defaults; the next change replaces them.',
    );
  }
}
