// The state document in local storage: the load at script start, every save,
// and the saved text set aside at a start.
import { session } from '../../session.js';
import {
  STATE_KEY,
  readStateDocument,
  repairedStateNotice,
  serializeStateDocument,
} from '../../core/settings/state-document.js';
import { saveRefusedMessage } from '../../core/saved/storage-use.js';
import { diskFullNotice, storedTextBytes } from '../../core/saved/disk-room.js';
import { diskIsFull } from './disk-room.js';
import { showNotice } from '../kit/notice.js';

const UNREADABLE_KEY = `${STATE_KEY}.unreadable`;

// The record as it is stored: while the settings dialog is open its branding
// edits are provisional, so the branding as it was at opening is written.
function storedText() {
  const { appState, brandingAtOpen } = session;
  return serializeStateDocument(brandingAtOpen ? { ...appState, branding: brandingAtOpen } : appState);
}

let showRolledBackState = () => {};

const writeAgainFailedMessage =
  "The program's storage stopped just after a save and the record could not be written again: " +
  'your latest changes may be missing at the next start.';

// The host tells the page when the engine's storage process ended: a save
// made just before may have gone with it, so the whole record is written
// again (the page's view of the storage was reset with it, so this is a
// change the storage writes out).
function writeAgain() {
  try {
    localStorage.setItem(STATE_KEY, storedText());
  } catch {
    showNotice(writeAgainFailedMessage);
  }
}

// `redraw` draws the page again from `session.appState` after a refused
// save has put the stored record back in its place.
export function bindStorage({ redraw }) {
  showRolledBackState = redraw;
  window.addEventListener('tarnwick-storage-lost', writeAgain);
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

const setAsideNumber = (key) => (key === UNREADABLE_KEY ? 1 : Number(key.slice(UNREADABLE_KEY.length + 1)));
const isSetAsideKey = (key) => key === UNREADABLE_KEY || /^\.\d+$/.test(key.slice(UNREADABLE_KEY.length));

// The keys that hold saved text set aside at a start, in the order they were
// taken.
export function setAsideKeys() {
  const keys = [];
  for (let i = 0; i < localStorage.length; i += 1) {
    const key = localStorage.key(i);
    if (key.startsWith(UNREADABLE_KEY) && isSetAsideKey(key)) keys.push(key);
  }
  return keys.sort((a, b) => setAsideNumber(a) - setAsideNumber(b));
}

// What the refused record and the set-aside texts take, for the notice.
function storageUse() {
  const { appState, brandingAtOpen } = session;
  const branding = brandingAtOpen ?? appState.branding;
  return {
    setAside: setAsideKeys().reduce((sum, key) => sum + localStorage.getItem(key).length, 0),
    logo: typeof branding.logo === 'string' ? branding.logo.length : 0,
    history: JSON.stringify(appState.history).length,
  };
}

const LOST_AT_RESTART = 'It will be gone at the next start unless the disk has room by then.';

// Local storage takes a change at once and writes it to disk behind, and a
// write that finds the disk full fails without a word: after each save the
// page asks whether the disk has room for the record, and says so if not.
async function tellIfDiskFull(what, text) {
  if (await diskIsFull(storedTextBytes(text)))
    showNotice(diskFullNotice(`${what} could not be saved`, LOST_AT_RESTART));
}

// Writes the whole record and returns true, or, when the storage refuses
// the write, puts the stored record back in memory, tells the user what
// (`what`, e.g. "The imported file") could not be saved and why (a full
// disk, or what takes the storage's room), and returns false: the caller
// then ends its operation there.
export function saveState(what = 'This change') {
  const text = storedText();
  try {
    localStorage.setItem(STATE_KEY, text);
  } catch {
    const use = storageUse();
    rollBackToStored();
    diskIsFull(storedTextBytes(text)).then((full) =>
      showNotice(full ? diskFullNotice(`${what} could not be saved`) : saveRefusedMessage(what, use)),
    );
    return false;
  }
  tellIfDiskFull(what, text);
  return true;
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
// does not fit, the text goes back where it was). Then the repaired record is
// written so that the next run starts cleanly. Returns { key, written }: the
// key that keeps the text, or null, and whether the repaired record fits
// beside it.
function keepUnreadableText(text) {
  const key = unreadableKeyFor(text);
  if (localStorage.getItem(key) !== text) {
    localStorage.removeItem(STATE_KEY);
    try {
      localStorage.setItem(key, text);
    } catch {
      localStorage.setItem(STATE_KEY, text);
      return { key: null, written: false };
    }
  }
  try {
    localStorage.setItem(STATE_KEY, storedText());
    return { key, written: true };
  } catch {
    // The text is safe under its own key; the next save tries again.
    return { key, written: false };
  }
}

const NO_ROOM = ' It leaves no room for changes: save it to a file and remove it in Settings → History.';

// Loads the state document into `session.appState`. Text that cannot be
// read, or a record with fields of the wrong shape (repaired field by field),
// is kept as it was under a key of its own, with one notice. Returns
// `settingsLimit`, the history limit the document holds, or null (see
// readStateDocument), and whether a document was `found`. A first start
// writes the defaults, so that a document missing later was lost.
export function loadState() {
  const text = localStorage.getItem(STATE_KEY);
  const found = text !== null;
  const { state, unreadable, repairs, noticeDue, settingsLimit } = readStateDocument(text);
  session.appState = state;
  if (!found) saveState('The settings');
  if (!noticeDue) return { settingsLimit, found };
  const { key, written } = keepUnreadableText(text);
  const noRoom = key && !written ? NO_ROOM : '';
  if (!unreadable) showNotice(repairedStateNotice(repairs, key) + noRoom);
  else {
    showNotice(
      key
        ? `The saved settings could not be read, so the page starts with the defaults. The unreadable text is kept in local storage under "${key}"; Settings → History saves it to a file.${noRoom}`
        : 'The saved settings could not be read, so the page starts with the defaults; the next change replaces them.',
    );
  }
  return { settingsLimit, found };
}

// The set-aside texts, for saving them to files.
export function setAsideTexts() {
  return setAsideKeys().map((key) => ({ key, text: localStorage.getItem(key) }));
}

export function removeSetAsideTexts() {
  for (const key of setAsideKeys()) localStorage.removeItem(key);
}
