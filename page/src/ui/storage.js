// The state document in local storage: the load at script start and every save.
import { session } from '../session.js';
import { STATE_KEY, readStateDocument, serializeStateDocument } from '../core/state-document.js';
import { showNotice } from './notice.js';

const UNREADABLE_KEY = `${STATE_KEY}.unreadable`;

const SAVE_REFUSED_MESSAGE =
  'This change could not be saved: the browser storage refused it (it may be full; a large logo takes much room).';

// The record as it is stored: while the settings dialog is open its branding
// edits are provisional, so the branding as it was at opening is written.
function storedText() {
  const { appState, pendingBranding } = session;
  return serializeStateDocument(pendingBranding ? { ...appState, branding: pendingBranding } : appState);
}

// Writes the whole record and returns true, or, when the storage refuses
// the write, tells the user and returns false: the caller then ends its
// operation there, and what it changed in memory reaches the storage with
// the next save that succeeds.
export function saveState() {
  try {
    localStorage.setItem(STATE_KEY, storedText());
    return true;
  } catch {
    showNotice(SAVE_REFUSED_MESSAGE);
    return false;
  }
}

// A key under which `text` can be kept without overwriting an earlier,
// different unreadable text; null when this very text is kept already.
function freeUnreadableKey(text) {
  for (let n = 1; ; n += 1) {
    const key = n === 1 ? UNREADABLE_KEY : `${UNREADABLE_KEY}.${n}`;
    const kept = localStorage.getItem(key);
    if (kept === text) return null;
    if (kept === null) return key;
  }
}

// Stored text that cannot be read is kept under a key of its own, then the
// defaults are written so that the next run starts cleanly. Returns whether
// the text is safe.
function keepUnreadableText(text) {
  try {
    const key = freeUnreadableKey(text);
    if (key !== null) localStorage.setItem(key, text);
    localStorage.setItem(STATE_KEY, storedText());
    return true;
  } catch {
    return false;
  }
}

// Loads the state document into `session.appState`.
export function loadState() {
  const text = localStorage.getItem(STATE_KEY);
  const { state, unreadable } = readStateDocument(text);
  session.appState = state;
  if (!unreadable) return;
  const kept = keepUnreadableText(text);
  showNotice(
    kept
      ? `The saved settings could not be read, so the page starts with the defaults. The unreadable text is kept in local storage under "${UNREADABLE_KEY}".`
      : 'The saved settings could not be read and could not be kept aside; the page starts with the defaults.',
  );
}
