// Storage that would silently not keep anything: the page says so at start,
// naming the folder; a data folder that cannot be used at all ends the
// program with status 101 and a message box that says why.
//
// The tests run as root, whom folder permissions do not stop, so an
// unwritable folder is made either by a file where the folder should be or,
// where the system allows it, by a read-only bind mount.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { createProfile, launch, spawnHost, useApp, waitFor, withApp } from './harness.mjs';

const APP_ID = 'com.tarnwick.desktop';

// Makes `folder` read-only through a bind mount of itself; false where
// mounting is not permitted.
function mountReadOnly(folder) {
  try {
    execFileSync('mount', ['--bind', folder, folder], { stdio: 'ignore' });
  } catch {
    return false;
  }
  execFileSync('mount', ['-o', 'remount,bind,ro', folder], { stdio: 'ignore' });
  return true;
}

function unmount(folder) {
  execFileSync('umount', [folder], { stdio: 'ignore' });
}

// The two ways to make a folder unusable: [name, make(folder) -> undo or null].
const UNUSABLE = [
  [
    'a file where the folder should be',
    (folder) => {
      rmSync(folder, { recursive: true, force: true });
      writeFileSync(folder, 'not a folder');
      return () => rmSync(folder, { force: true });
    },
  ],
  [
    'a read-only folder',
    (folder) => {
      mkdirSync(folder, { recursive: true });
      return mountReadOnly(folder) ? () => unmount(folder) : null;
    },
  ],
];

const noticeText = (driver) =>
  driver.executeScript(() => {
    const notice = document.getElementById('page-notice');
    return notice?.classList.contains('visible') ? notice.textContent : null;
  });

describe('storage that does not keep changes', () => {
  for (const [name, makeUnusable] of UNUSABLE) {
    it(`shows a notice naming the storage folder: ${name}`, async (t) => {
      const first = await launch();
      const { profile } = first;
      await first.quit();
      const folder = join(profile.dataHome, APP_ID, 'storage');
      const undo = makeUnusable(folder);
      if (!undo) {
        t.skip('mounting is not permitted here');
        return;
      }
      let app;
      try {
        app = await launch({ profile });
        const text = await app.driver.wait(() => noticeText(app.driver), 10_000, 'the notice is shown');
        assert.match(text, /^Changes will not be kept: the storage folder (.+) cannot be written \(.+\)\.$/);
        assert.equal(/the storage folder (.+) cannot/.exec(text)[1], folder);
      } finally {
        await app?.quit();
        undo();
      }
    });
  }

  it('shows no such notice when the storage can be written', async () => {
    await withApp({}, async (app) => {
      await sleep(1000);
      assert.equal(await noticeText(app.driver), null);
    });
  });
});

describe('a data folder that cannot be used', () => {
  const app = useApp({ windowManager: true });

  const TITLE = 'Tarnwick cannot start';
  const closeMessage = () =>
    new Promise((resolve) => execFile('wmctrl', ['-F', '-c', TITLE], { env: app.env }, (error) => resolve(!error)));

  for (const [name, makeUnusable] of UNUSABLE) {
    it(`ends with status 101 after a message box: ${name}`, async (t) => {
      const profile = createProfile();
      const folder = join(profile.dataHome, APP_ID);
      const undo = makeUnusable(folder);
      if (!undo) {
        t.skip('mounting is not permitted here');
        return;
      }
      try {
        const failing = spawnHost(app, { profile });
        // The message box stays until it is closed.
        await waitFor('a message box to close', 20_000, closeMessage);
        const outcome = await Promise.race([failing.exit, sleep(10_000).then(() => 'still running')]);
        assert.equal(outcome.code, 101);
        assert.match(outcome.errors, new RegExp(`^running the application failed: .*${folder}`));
      } finally {
        undo();
      }
    });
  }
});
