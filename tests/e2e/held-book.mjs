// The quote book held slow the way another writer holds it: a write
// transaction of its own on the quotes, kept going until released, which
// every write of the page waits behind. Scripts for the page: start holding,
// whether it holds yet, and let go.
export const HOLD_BOOK = `(() => {
  const opening = indexedDB.open('tarnwick');
  opening.onsuccess = () => {
    const db = opening.result;
    let held = true;
    window.releaseBook = () => { held = false; };
    const quotes = db.transaction('quotes', 'readwrite').objectStore('quotes');
    const keep = () => { if (held) quotes.count().onsuccess = keep; };
    keep();
    quotes.transaction.oncomplete = () => db.close();
    window.bookHeld = true;
  };
})()`;

export const BOOK_HELD = 'window.bookHeld === true';

export const RELEASE_BOOK = 'window.releaseBook()';
