// The kill grid: a calculation is made on a fresh profile, then the host,
// the web process or the network process is killed 0 to 1,000 ms after it;
// the program is started again on the same profile and its quote book read.
// A quote the page showed must be in the book (else "LOST"); a notice that
// nothing was changed must leave the book as it was (else "FALSE NOTICE").
// Prints one line per cell and fails when any cell did either.
//   TARNWICK_HOST=build/test/host/tarnwick-automation \
//     dbus-run-session -- node --test --test-timeout=3600000 bench/kill-grid.mjs
//   KILL_GRID_DELAYS="0,250,1000"   the delays in ms (default every 100 ms)
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { launchDirect, waitFor } from '../tests/e2e/harness.mjs';
import { calculation } from '../tests/e2e/remote-page.mjs';

const DELAYS = (process.env.KILL_GRID_DELAYS ?? '0,100,200,300,400,500,600,700,800,900,1000').split(',').map(Number);
// The kernel keeps 15 characters of a process name.
const TARGETS = {
  host: (app) => app.hostPid,
  web: (app) => app.hostProcesses().find(({ name }) => name === 'WebKitWebProces')?.pid,
  network: (app) => app.hostProcesses().find(({ name }) => name === 'WebKitNetworkPr')?.pid,
};
// How long a page that outlives the kill is watched for what it then shows.
const AFTERMATH_MS = 5000;

const SEEN = `({
  shown: document.getElementById('class-result').textContent !== '',
  notice: document.querySelector('#page-notice.visible .notice-text')?.textContent ?? null,
})`;
const BOOK_READ = `(() => {
  const count = document.getElementById('history-count')?.textContent ?? '';
  return /^\\d+ quotes?$/.test(count) ? Number.parseInt(count, 10) : null;
})()`;

const nothingChanged = (notice) => /could not be saved.*Nothing was changed/.test(notice ?? '');

// What the page showed up to `until` (or the moment it went), polled.
async function watch(page, until, seen) {
  let last = seen;
  while (performance.now() < until) {
    try {
      last = await page.evaluate(SEEN);
    } catch {
      return last;
    }
    if (last.notice) return last;
  }
  return last;
}

async function cell(target, delay) {
  let app = await launchDirect();
  try {
    await waitFor('the quote book to open', 30_000, async () => (await app.page.evaluate(BOOK_READ)) === 0);
    await app.page.evaluate(calculation(500));
    const seen = await watch(app.page, performance.now() + delay, { shown: false, notice: null });
    const pid = TARGETS[target](app);
    if (pid) process.kill(pid, 'SIGKILL');
    const after = target === 'network' ? await watch(app.page, performance.now() + AFTERMATH_MS, seen) : seen;
    await sleep(200);
    const { profile } = app;
    await app.quit();
    app = await launchDirect({ profile });
    const kept = await waitFor('the quote book to be read again', 30_000, () => app.page.evaluate(BOOK_READ));
    const fault = after.shown && kept === 0 ? 'LOST' : nothingChanged(after.notice) && kept > 0 ? 'FALSE NOTICE' : '';
    return { target, delay, shown: after.shown, notice: after.notice, kept, fault };
  } finally {
    await app.quit();
  }
}

test('no shown quote is lost and no notice is false when a process is killed', { timeout: 3_600_000 }, async () => {
  const faults = [];
  for (const target of Object.keys(TARGETS)) {
    for (const delay of DELAYS) {
      const outcome = await cell(target, delay);
      const notice = outcome.notice ? ` notice "${outcome.notice.slice(0, 60)}…"` : '';
      console.log(
        `${target.padEnd(8)} ${String(delay).padStart(5)} ms  shown ${outcome.shown ? 'yes' : 'no '}  ` +
          `kept ${outcome.kept}${notice} ${outcome.fault}`,
      );
      if (outcome.fault) faults.push(outcome);
    }
  }
  assert.deepEqual(faults, []);
});
