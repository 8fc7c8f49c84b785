// A list the page keeps for offering while typing (the address book, the
// kept products): every record in memory, keyed by its identity (`key`),
// each written to its own store of the quote book's database first and
// changed in memory only once the write has completed. A list whose store
// could not be opened stays empty and says so when asked to keep something;
// nothing else waits for it.
import { suggestionsFor } from '../../core/text/suggestions.js';
import { openKeptListStore } from '../saved/quote-database.js';

export function keptList(storeName) {
  let store = null;
  let state = 'opening';
  let byKey = new Map();
  let records = [];
  let queue = Promise.resolve();

  // Changes run one after another; each hears the one before it ended.
  const inTurn = (change) => {
    const run = queue.then(change);
    queue = run.catch(() => {});
    return run;
  };
  const show = (next) => {
    byKey = next;
    records = [...next.values()];
  };
  const writeAndShow = async (next, { put = [], remove = [] }) => {
    if (!store) throw new Error(`The ${storeName} store could not be opened.`);
    await store.write({ put, remove });
    show(next);
  };

  return {
    open: () =>
      inTurn(async () => {
        try {
          store = await openKeptListStore(storeName);
          show(new Map((await store.readAll()).map((record) => [record.key, record])));
          state = 'open';
        } catch (error) {
          state = 'failed';
          throw error;
        }
      }),
    // 'opening', 'open' or 'failed'.
    state: () => state,
    records: () => records,
    get: (key) => byKey.get(key),
    suggest: (typed) => suggestionsFor(records, typed),
    // Puts `list` (records with their keys), each in place of one of the
    // same key.
    keep: (list) =>
      inTurn(() => {
        const next = new Map(byKey);
        for (const record of list) next.set(record.key, record);
        return writeAndShow(next, { put: list });
      }),
    // Puts `record` in place of the one of `oldKey` (whose key it may
    // change); resolves with the record it replaced, if any, of the new key.
    replace: (oldKey, record) =>
      inTurn(async () => {
        const next = new Map(byKey);
        next.delete(oldKey);
        const displaced = oldKey === record.key ? null : (next.get(record.key) ?? null);
        next.set(record.key, record);
        await writeAndShow(next, { put: [record], remove: oldKey === record.key ? [] : [oldKey] });
        return displaced;
      }),
    remove: (record) =>
      inTurn(() => {
        const next = new Map(byKey);
        next.delete(record.key);
        return writeAndShow(next, { remove: [record.key] });
      }),
    // Adds the records whose key the list does not hold yet (the first of
    // each key in `list`); resolves with { added, duplicates }.
    importAll: (list) =>
      inTurn(async () => {
        const next = new Map(byKey);
        const added = [];
        for (const record of list) {
          if (next.has(record.key)) continue;
          next.set(record.key, record);
          added.push(record);
        }
        await writeAndShow(next, { put: added });
        return { added: added.length, duplicates: list.length - added.length };
      }),
  };
}

export const parties = keptList('parties');
export const products = keptList('products');
