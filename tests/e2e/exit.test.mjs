// Every save survives the way the program ends: closed through the window
// manager or asked to end by the desktop session (SIGTERM, SIGHUP), right
// after the page saved. Both signals end the program through its ordinary
// exit, not the signal's default action.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { By } from 'selenium-webdriver';
import { descendants, spawnHost, useApp, waitFor } from './harness.mjs';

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
  const CALCULATE = `
    const inputs = document.querySelectorAll('#pieces-container .piece-row input');
    for (const [i, value] of ['48', '40', '48', '500'].entries()) {
      inputs[i].value = value;
      inputs[i].dispatchEvent(new Event('input', { bubbles: true }));
    }
    document.getElementById('calculate-btn').click();
    return document.querySelectorAll('#history-list .history-item').length;`;

  it('is written again and found after a restart, 3 times', async () => {
    for (let round = 1; round <= 3; round += 1) {
      const network = app.hostProcesses().find(({ name }) => name === NETWORK_PROCESS);
      assert.ok(network, `a network process before round ${round}`);
      assert.equal(await app.driver.executeScript(CALCULATE), round, `shown in round ${round}`);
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
