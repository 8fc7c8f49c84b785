// Every save survives the way the program ends: closed through the window
// manager or asked to end by the desktop session (SIGTERM, SIGHUP), right
// after the page saved. Both signals end the program through its ordinary
// exit, not the signal's default action.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { By } from 'selenium-webdriver';
import { descendants, launchDirect, spawnHost, useApp, waitFor } from './harness.mjs';
import { CALCULATE, QUOTE_COUNT, calculation, quotesCounted } from './remote-page.mjs';

describe('saves made just before the program ends', () => {
  const app = useApp({ windowManager: true });

  // Each round toggles the theme (the page saves at once) and ends the host
  // straight away; the next start must show the saved theme.
  for (const [end, rounds] of [
    ['close', 10],
    ['SIGTERM', 5],
  ]) {
    it(`keeps every save when ended by ${end === 'close' ? 'the window manager' : end}, ${rounds} times`, async () => {
      const kept = [];
      for (let round = 0; round < rounds; round += 1) {
        const before = (await app.storedState())?.theme ?? 'light';
        const expected = before === 'dark' ? 'light' : 'dark';
        await app.driver.findElement(By.id('theme-toggle')).click();
        await app.restartAfter(end);
        const theme = (await app.storedState())?.theme;
        kept.push(theme === expected);
        assert.equal(
          await app.driver.executeScript('return document.body.classList.contains("dark-mode")'),
          theme === 'dark',
          'the page starts with the stored theme',
        );
      }
      assert.deepEqual(kept, Array(rounds).fill(true), 'saves kept, round by round');
    });
  }
});

// The engine's network process writes the storage a few hundred ms after a
// save; killed before that, it would take the save along.
describe('a save when the storage process is killed just after it', () => {
  const app = useApp({ windowManager: true });

  const NETWORK_PROCESS = 'WebKitNetworkPr'; // the kernel keeps 15 characters of the name
  const quotes = (n) => (n === 1 ? '1 quote' : `${n} quotes`);
  const networkProcess = () => app.hostProcesses().find(({ name }) => name === NETWORK_PROCESS);

  it('is written again and found after a restart, 3 times', async () => {
    for (let round = 1; round <= 3; round += 1) {
      const network = networkProcess();
      assert.ok(network, `a network process before round ${round}`);
      // A weight of its own each round: the same calculation made again just
      // after a start would be the newest quote again.
      await app.driver.executeScript(calculation(500 + round));
      // Counted once the calculation's entry is in the quote book.
      const shown = () => app.driver.executeScript(`return ${QUOTE_COUNT}`);
      await app.driver.wait(async () => (await shown()) === quotes(round), 10_000, `shown in round ${round}`);
      process.kill(network.pid, 'SIGKILL');
      await app.restartAfter('close');
      assert.equal((await app.storedState())?.history?.length, round, `stored after round ${round}`);
    }
  });

  it('says so when the record cannot be written again', async () => {
    const notice = await app.driver.executeScript(`
      Storage.prototype.setItem = () => {
        throw new DOMException('full', 'QuotaExceededError');
      };
      window.dispatchEvent(new Event('tarnwick-storage-lost'));
      return document.getElementById('page-notice')?.textContent ?? null;`);
    assert.match(notice ?? '', /could not be written again: your latest changes may be missing at the next start/);
  });
});

// The quote book's connection ends with the storage process while the page
// goes on. The driver's session ends with that process too, so the page is
// reached through the engine's inspector.
describe('the page after the storage process ended', () => {
  const NETWORK_PROCESS = 'WebKitNetworkPr';
  // WebKit connects a page to its database again only at a new start.
  it('keeps its settings, shows the quotes it has, says a calculation cannot be recorded, and records after a restart', async () => {
    let app = await launchDirect();
    try {
      await quotesCounted(app.page, 0);
      await app.page.evaluate(CALCULATE);
      await quotesCounted(app.page, 1);
      // A save just before the kill goes with the process unless the page
      // writes its settings again when told.
      const network = app.hostProcesses().find(({ name }) => name === NETWORK_PROCESS);
      await app.page.evaluate(`
        window.storageLost = false;
        window.addEventListener('tarnwick-storage-lost', () => { window.storageLost = true; });
        document.getElementById('theme-toggle').click();`);
      process.kill(network.pid, 'SIGKILL');
      await waitFor('the page to hear of it', 10_000, () => app.page.evaluate('window.storageLost'));
      await app.page.evaluate(CALCULATE);
      const notice = await waitFor('the notice', 10_000, () =>
        app.page.evaluate("document.getElementById('page-notice')?.textContent"),
      );
      assert.equal(
        notice,
        "This calculation could not be saved: the quote book's storage stopped; restart Tarnwick to save to it " +
          'again. Nothing was changed.',
      );
      assert.equal(await app.page.evaluate(QUOTE_COUNT), '1 quote');
      // The state document is written behind, by the new storage process.
      await sleep(1000);
      const { profile } = app;
      await app.quit();
      app = await launchDirect({ profile });
      await quotesCounted(app.page, 1);
      assert.equal(await app.page.evaluate('document.body.classList.contains("dark-mode")'), true);
      await app.page.evaluate(calculation(600));
      await quotesCounted(app.page, 2);
    } finally {
      await app.quit();
    }
  });
});

describe('ending on a signal', () => {
  const app = useApp();

  for (const signal of ['SIGTERM', 'SIGHUP']) {
    it(`ends cleanly with status 0 on ${signal}`, async () => {
      const host = spawnHost(app);
      try {
        await waitFor('the web process to start', 30_000, () =>
          descendants(host.child.pid).some(({ name }) => name === 'WebKitWebProces'),
        );
        await sleep(1000);
        host.child.kill(signal);
        const outcome = await Promise.race([host.exit, sleep(10_000).then(() => ({ code: 'still running' }))]);
        assert.deepEqual({ code: outcome.code, signal: outcome.signal }, { code: 0, signal: null }, outcome.errors);
      } finally {
        host.child.kill('SIGKILL');
      }
    });
  }
});
