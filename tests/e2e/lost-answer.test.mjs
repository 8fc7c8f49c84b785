// The quote book's storage process ends while a calculation's write is under
// way: the write may have committed before the answer was lost, so the page
// says to look for the quote after a restart rather than that nothing was
// changed; and the same calculation made again just after the restart is
// not recorded twice. The driver's session ends with that process, so the
// page is reached through the engine's inspector; the write is held under
// way by another writer (see held-book.mjs) until the process is killed.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { launchDirect, waitFor } from './harness.mjs';
import { BOOK_HELD, HOLD_BOOK } from './held-book.mjs';
import { CALCULATE, calculation, quotesCounted } from './remote-page.mjs';

const NETWORK_PROCESS = 'WebKitNetworkPr'; // the kernel keeps 15 characters of the name
const NOTICE = "document.getElementById('page-notice')?.textContent ?? null";

describe('an answer of the quote book lost with its storage', () => {
  it('says to look for the quote after a restart, where the same calculation is not recorded again', async () => {
    let app = await launchDirect();
    try {
      await quotesCounted(app.page, 0);
      await app.page.evaluate(CALCULATE);
      await quotesCounted(app.page, 1);
      await app.page.evaluate(HOLD_BOOK);
      await waitFor('the book to be held', 10_000, () => app.page.evaluate(BOOK_HELD));
      await app.page.evaluate(calculation(700));
      const network = app.hostProcesses().find(({ name }) => name === NETWORK_PROCESS);
      process.kill(network.pid, 'SIGKILL');
      const notice = await waitFor('the notice', 10_000, () => app.page.evaluate(NOTICE));
      assert.equal(
        notice,
        "This calculation may have been saved: the quote book's storage stopped before it confirmed; " +
          'after a restart, look for the quote before calculating again.',
      );

      const { profile } = app;
      await app.quit();
      app = await launchDirect({ profile });
      await quotesCounted(app.page, 1);
      await app.page.evaluate(CALCULATE);
      const again = await waitFor('the notice', 10_000, () => app.page.evaluate(NOTICE));
      assert.match(again, /^This calculation is already in the quote book, made at .+: it was not recorded again\.$/);
      assert.equal(await app.page.evaluate("document.getElementById('class-result').textContent"), '100');
      await app.page.evaluate(calculation(700));
      await quotesCounted(app.page, 2);
    } finally {
      await app.quit();
    }
  });
});
