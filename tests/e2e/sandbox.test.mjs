// A system that lets no program make user namespaces (a container, a
// hardened kernel) cannot run the engine's sandbox: the program says so in a
// message box and ends with status 101 instead of dying in the engine, and
// --no-sandbox starts it without the sandbox.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { readlinkSync } from 'node:fs';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { descendants, spawnHost, useApp, waitFor } from './harness.mjs';

// Runs the host in a user namespace of its own where no further one may be
// made, without capabilities, as an unprivileged user on such a system is.
const DENY_NAMESPACES = [
  'unshare',
  '--user',
  '--map-root-user',
  'sh',
  '-c',
  'echo 0 > /proc/sys/user/max_user_namespaces && exec setpriv --bounding-set=-all --inh-caps=-all "$@"',
  'deny-namespaces',
];

function namespacesCanBeDenied() {
  try {
    execFileSync(DENY_NAMESPACES[0], [...DENY_NAMESPACES.slice(1), 'true'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

describe('a system without user namespaces', () => {
  const app = useApp({ windowManager: true });

  const TITLE = 'Tarnwick cannot start';
  const closeMessage = () =>
    new Promise((resolve) => execFile('wmctrl', ['-F', '-c', TITLE], { env: app.env }, (error) => resolve(!error)));
  // The titles of the windows the window manager manages.
  const windowTitles = () =>
    execFileSync('wmctrl', ['-l'], { env: app.env, encoding: 'utf8' })
      .split('\n')
      .filter(Boolean)
      .map((line) => line.split(/\s+/).slice(3).join(' '));

  it('ends with status 101 after a message box that says why and what to change', async (t) => {
    if (!namespacesCanBeDenied()) {
      t.skip('user namespaces cannot be denied here');
      return;
    }
    const failing = spawnHost(app, { wrapper: DENY_NAMESPACES });
    try {
      // The message box stays until it is closed.
      await waitFor('the message box to close', 20_000, closeMessage);
      const outcome = await Promise.race([failing.exit, sleep(10_000).then(() => ({ code: 'still running' }))]);
      assert.equal(outcome.code, 101, outcome.errors);
      assert.match(outcome.errors, /^running the application failed: the web engine's sandbox cannot start: /);
      assert.match(outcome.errors, /user namespaces/);
      assert.match(outcome.errors, /kernel\.unprivileged_userns_clone/);
      assert.match(outcome.errors, /--no-sandbox/);
    } finally {
      failing.child.kill('SIGKILL');
    }
  });

  it('starts with --no-sandbox, the page unconfined', async (t) => {
    if (!namespacesCanBeDenied()) {
      t.skip('user namespaces cannot be denied here');
      return;
    }
    const host = spawnHost(app, { wrapper: DENY_NAMESPACES, args: ['--no-sandbox'] });
    try {
      const web = await waitFor('the web process', 30_000, () =>
        descendants(host.child.pid).find(({ name }) => name === 'WebKitWebProces'),
      );
      // The driven host's window and the new one.
      await waitFor('the window', 20_000, () => windowTitles().filter((title) => title === 'Tarnwick').length === 2);
      await sleep(1000);
      assert.equal(host.child.exitCode, null, 'still running');
      assert.deepEqual(windowTitles(), ['Tarnwick', 'Tarnwick']);
      // The wrapper ends in the host itself.
      assert.equal(readlinkSync(`/proc/${web.pid}/ns/mnt`), readlinkSync(`/proc/${host.child.pid}/ns/mnt`));
    } finally {
      host.child.kill('SIGKILL');
    }
  });
});
