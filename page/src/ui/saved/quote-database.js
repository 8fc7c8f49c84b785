// The page's one database, for the quote book and what else it keeps:
// IndexedDB in the web view's profile folder,
// through `idb`'s promises. "quotes" holds one record { id, entry } per kept
// quote (key `id`); "meta" keeps the book's limit (key "limit"), the
// highest numbers handed out (key "issued numbers") and the text of state
// documents whose history was moved into the book; "parties" and
// "products" are the address book and the kept products (key `key`, see
// ui/kept/kept-list-store.js). Every write is one transaction that resolves only
// once it has completed (committed to disk). The page opens it once.
import { openDB, unwrap } from 'idb';
import { DISK_FULL_ERROR } from '../../core/saved/disk-room.js';
import { diskIsFull } from './disk-room.js';

const DATABASE_NAME = 'tarnwick';
const DATABASE_VERSION = 2;
const QUOTES = 'quotes';
const META = 'meta';
const LIMIT_KEY = 'limit';
// The highest numbers handed out (core/book/issued-numbers.js).
export const ISSUED_KEY = 'issued numbers';
const STORES = [
  [QUOTES, { keyPath: 'id' }],
  [META, undefined],
  ['parties', { keyPath: 'key' }],
  ['products', { keyPath: 'key' }],
];

// Each version adds its stores to those of the versions before, so a book
// of an older version keeps every quote. A store is made when missing rather
// than by the version alone: a database another reader opened first without
// a version (version 1, no stores) still gets every store.
function upgrade(database) {
  for (const [name, options] of STORES) {
    if (!database.objectStoreNames.contains(name)) database.createObjectStore(name, options);
  }
}

// The page lets go of the database when another connection asks for a newer
// version or to delete it, rather than holding that up forever.
let opened = null;
const openDatabase = () =>
  (opened ??= openDB(DATABASE_NAME, DATABASE_VERSION, { upgrade, blocking: () => opened.then((db) => db.close()) }));

// A kept list's store ("parties" or "products"): read whole, and written as
// records put and keys removed in one transaction.
export async function openKeptListStore(name) {
  const db = await openDatabase();
  return {
    readAll: () => db.getAll(name),
    async write({ put = [], remove = [] }) {
      const transaction = db.transaction(name, 'readwrite', { durability: 'strict' });
      const store = unwrap(transaction.objectStore(name));
      for (const key of remove) store.delete(key);
      for (const record of put) store.put(record);
      await completed(transaction, { put });
    },
  };
}

export async function openQuoteDatabase() {
  const db = await openDatabase();
  return {
    countQuotes: () => db.count(QUOTES),
    readQuotes: () => db.getAll(QUOTES),
    // { text, movedAt } of each state document moved in.
    readMovedDocuments: async () => (await db.getAll(META)).filter((kept) => typeof kept?.text === 'string'),
    // The limit, or undefined for a book of before it kept one.
    readLimit: () => db.get(META, LIMIT_KEY),
    // The highest numbers handed out, or undefined before the first paper.
    readIssued: () => db.get(META, ISSUED_KEY),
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
      await completed(transaction, { put, meta });
    },
  };
}

async function completed(transaction, written) {
  try {
    await transaction.done;
  } catch (error) {
    if (await ranOutOfRoom(error, written)) throw diskFull(error);
    throw Object.assign(error, { underWay: true });
  }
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
