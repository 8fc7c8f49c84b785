// Whether the disk is full, told from the room the host says is free, and
// the notice that names it.

// The engine's databases write whole pages and a journal beside the data,
// so a write needs this much room beyond its own bytes.
const DATABASE_OVERHEAD = 1024 * 1024;

// `available`: the free bytes the host reported (anything else: not known).
export function lacksRoomFor(available, bytes) {
  return typeof available === 'number' && available < bytes + DATABASE_OVERHEAD;
}

// The name of the error a write that ran out of room is given.
export const DISK_FULL_ERROR = 'DiskFullError';

// A state document's text is kept as UTF-16.
export const storedTextBytes = (text) => 2 * text.length;

// "The disk is full: this calculation could not be saved. Nothing was changed."
// `failed` names what was not saved, as a sentence of its own would.
export function diskFullNotice(failed, after = '') {
  const said = `The disk is full: ${failed.charAt(0).toLowerCase()}${failed.slice(1)}.`;
  return after ? `${said} ${after}` : said;
}
