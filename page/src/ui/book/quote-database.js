// The quote book's database: IndexedDB in the web view's profile folder,
// through `idb`'s promises. Two object stores: "quotes" holds one record
// { id, entry } per kept quote (key `id`); "meta" keeps the book's limit
// (key "limit") and the text of state documents whose history was moved
// into the book. Every write is one transaction that resolves only once it
// has completed (committed to disk).
import { openDB, unwrap } from 'idb';
import { DISK_FULL_ERROR } from '../../core/saved/disk-room.js';
import { diskIsFull } from '../saved/disk-room.js';

const DATABASE_NAME = 'tarnwick';
const DATABASE_VERSION = 1;
const QUOTES = 'quotes';
const META = 'meta';
const LIMIT_KEY = 'limit';

export async function openQuoteDatabase() {
  const db = await openDB(DATABASE_NAME, DATABASE_VERSION, {
    upgrade(database) {
      database.createObjectStore(QUOTES, { keyPath: 'id' });
      database.createObjectStore(META);
    },
  });
  return {
    countQuotes: () => db.count(QUOTES),
    readQuotes: () => db.getAll(QUOTES),
    // { text, movedAt } of each state document moved in.
    readMovedDocuments: async () => (await db.getAll(META)).filter((kept) => typeof kept?.text === 'string'),
    // The limit, or undefined for a book of before it kept one.
    readLimit: () => db.get(META, LIMIT_KEY),
    // Removes the records of `remove` (ids), puts those of `put`, keeps
    // `limit` when given and, with `meta`, { key, value } beside them; with
    // `clear` every quote goes first. All or nothing. A write refused for
    // lack of room fails with a DiskFullError; any other failure once the
    // transaction is under way is marked `underWay`: had the storage
    // stopped then, the transaction may have committed unheard.
    async write({ put = [], remove = [], clear = false, limit = null, meta = null }) {
      const transaction = db.transaction([QUOTES, META], 'readwrite', { durability: 'strict' });
      // The plain store: tens of thousands of requests need no promise each;
      // a failing one aborts the transaction, which `done` reports.
      const quotes = unwrap(transaction.objectStore(QUOTES));
      if (clear) quotes.clear();
      for (const id of remove) quotes.delete(id);
      for (const record of put) quotes.put(record);
      // The meta store only when written to: the quotes' requests may have
      // ended the transaction already, and it then takes no more.
      if (limit !== null || meta) {
        const metaStore = unwrap(transaction.objectStore(META));
        if (limit !== null) metaStore.put(limit, LIMIT_KEY);
        if (meta) metaStore.put(meta.value, meta.key);
      }
      try {
        await transaction.done;
      } catch (error) {
        if (await ranOutOfRoom(error, { put, meta })) throw diskFull(error);
        throw Object.assign(error, { underWay: true });
      }
    },
  };
}

// The engine refuses a write for lack of room with QuotaExceededError; on a
// full disk its database fails the transaction, which then ends as an
// AbortError. Whether the disk is full tells the two aborts apart.
async function ranOutOfRoom(error, written) {
  if (error?.name === 'QuotaExceededError') return true;
  return error?.name === 'AbortError' && diskIsFull(2 * JSON.stringify(written).length);
}

function diskFull(cause) {
  const error = new Error('The disk is full', { cause });
  error.name = DISK_FULL_ERROR;
  return error;
}
