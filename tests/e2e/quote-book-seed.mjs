// A large quote book written straight into the page's database, as a book
// this program kept looks on disk: far faster than importing it, so that a
// test can start on 50,000 quotes.
import { makeQuoteBook } from '../../bench/lib/page-fixtures.mjs';

// `count` quotes made of a few shipments (each with its own density and
// class), three minutes apart, newest first, keyed 1 (oldest) to `count`.
// The book's own limit is not written: the program reads such a book as one
// of before it kept its limit.
export async function seedQuoteBook(driver, count) {
  const shipments = makeQuoteBook(8);
  const newest = Date.parse(shipments[0].timestamp);
  const outcome = await driver.executeAsyncScript(
    function seed(list, total, start) {
      const done = arguments[arguments.length - 1];
      const opening = indexedDB.open('tarnwick');
      opening.onerror = () => done(String(opening.error));
      opening.onsuccess = () => {
        const db = opening.result;
        const transaction = db.transaction('quotes', 'readwrite');
        const quotes = transaction.objectStore('quotes');
        for (let i = 0; i < total; i += 1) {
          const timestamp = new Date(start - i * 180000).toISOString();
          quotes.put({ id: total - i, entry: { ...list[i % list.length], timestamp } });
        }
        transaction.oncomplete = () => {
          db.close();
          done('written');
        };
        transaction.onabort = () => done(String(transaction.error));
      };
    },
    shipments,
    count,
    newest,
  );
  if (outcome !== 'written') throw new Error(`seeding the quote book failed: ${outcome}`);
}
