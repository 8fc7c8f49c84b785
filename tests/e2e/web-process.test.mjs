// The page's web process: confined in the engine's sandbox, and replaced
// when it dies after the page was shown, with everything saved kept; when it
// keeps dying, the host says so instead of restarting it in a loop. The
// driver ends its session when the web process dies, so these tests reach
// the page through the engine's inspector instead.
import assert from 'node:assert/strict';
import { readlinkSync } from 'node:fs';
import { after, before, describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { launchDirect, shownWindows, waitFor } from './harness.mjs';
import { calculation, quotesCounted } from './remote-page.mjs';

const WEB_PROCESS = 'WebKitWebProces'; // the kernel keeps 15 characters of the name
const GIVE_UP_TITLE = 'Tarnwick: the page keeps stopping';

function webProcesses(app) {
  return app
    .hostProcesses()
    .filter(({ name }) => name === WEB_PROCESS)
    .map(({ pid }) => pid);
}

// The one web process, other than `previous`.
function nextWebProcess(app, previous = null) {
  return waitFor('a web process', 30_000, () => {
    const pids = webProcesses(app);
    return pids.length === 1 && pids[0] !== previous ? pids[0] : null;
  });
}

describe('the web process', () => {
  let app;
  before(async () => {
    app = await launchDirect();
  });
  after(async () => {
    await app?.quit();
  });

  it('runs in a mount namespace of its own (the engine sandbox)', async () => {
    const web = await nextWebProcess(app);
    const hostNamespace = readlinkSync(`/proc/${app.hostPid}/ns/mnt`);
    assert.match(hostNamespace, /^mnt:\[\d+\]$/);
    assert.notEqual(readlinkSync(`/proc/${web}/ns/mnt`), hostNamespace);
  });

  it('is replaced after it is killed, three times, and the page comes back with its history', async () => {
    for (let round = 1; round <= 3; round += 1) {
      // A weight of its own each round: the same calculation made again just
      // after the page came back would be the newest quote again.
      await app.page.evaluate(calculation(500 + round));
      await quotesCounted(app.page, round, `before kill ${round}`);
      await app.page.evaluate('window.tarnwickProbe = "before the kill"');
      const killed = await nextWebProcess(app);
      process.kill(killed, 'SIGKILL');

      await nextWebProcess(app, killed);
      await app.reconnectPage();
      assert.equal(await app.page.evaluate('window.tarnwickProbe'), undefined, 'a new page');
      await quotesCounted(app.page, round, `after kill ${round}`);
    }
  });

  it('stops restarting when it dies again and again, and says so', async () => {
    // The three restarts of the test before fall within the period, so the
    // next quick death is one too many; more deaths follow in case the
    // machine was slow.
    let killed = null;
    for (let death = 1; death <= 4 && shownWindows(app.display, GIVE_UP_TITLE) === 0; death += 1) {
      killed = await nextWebProcess(app, killed);
      process.kill(killed, 'SIGKILL');
      await sleep(500);
    }
    await waitFor(
      'the message that the page keeps stopping',
      30_000,
      () => shownWindows(app.display, GIVE_UP_TITLE) === 1,
    );
    await sleep(2000);
    assert.deepEqual(webProcesses(app), [], 'no web process is started again');
    assert.equal(app.hostProc.exited, false, 'the host waits for the user');
  });
});
