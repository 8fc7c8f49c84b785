// A quote book that cannot be opened (a file stands where its folder goes):
// the page says so at start, and a calculation still shows its result and
// says that it was not recorded.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch } from './harness.mjs';
import { textOf } from './dialog.mjs';
import { CALCULATE } from './remote-page.mjs';

const BOOK_FOLDER = ['com.tarnwick.desktop', 'databases', 'indexeddb'];

describe('a quote book that cannot be opened', () => {
  let app;
  before(async () => {
    const first = await launch();
    const { profile } = first;
    await first.quit();
    const folder = join(profile.dataHome, ...BOOK_FOLDER);
    rmSync(folder, { recursive: true, force: true });
    writeFileSync(folder, 'not a folder');
    app = await launch({ profile });
  });
  after(async () => app?.quit());

  test('a calculation shows its result and says it was not recorded', async () => {
    const { driver } = app;
    assert.match(
      await textOf(driver, 'page-notice'),
      /^The quote book could not be opened \(\w+\): calculations are not recorded in this run\.$/,
    );
    await driver.executeScript(CALCULATE);
    await driver.wait(async () => (await textOf(driver, 'class-result')) === '100', 10_000, 'no class shown');
    assert.equal(
      await textOf(driver, 'page-notice'),
      'This calculation was not recorded: the quote book could not be opened.',
    );
    assert.equal(await textOf(driver, 'history-list'), 'The quote book could not be opened.');
  });
});
