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
