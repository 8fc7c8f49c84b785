// A stored record with a field of the wrong shape: the page starts whole
// (rows, reference table, icons), repairs only the bad field, keeps the text
// as it was under the unreadable key and says so once.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By } from 'selenium-webdriver';
import { STATE_KEY, launch } from './harness.mjs';
import { readFileSync } from 'node:fs';
import { byId, openSettings, showTab, textOf } from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';

const good = palletEntry();

function startedPage(driver) {
  return driver.executeScript(() => ({
    rows: document.querySelectorAll('#pieces-container .piece-row').length,
    table: document.querySelectorAll('#ref-table-body tr').length,
    iconsLeft: document.querySelectorAll('i[data-lucide]').length,
    headers: ['hdr-l', 'hdr-wt'].map((id) => document.getElementById(id).textContent),
    historyItems: document.querySelectorAll('#history-list .history-item').length,
  }));
}

describe('start-up from a damaged stored record', () => {
  let app;
  after(async () => app?.quit());

  const cases = [
    ['history that is not a list', { history: { 0: good } }, 0],
    ['an entry that is null', { history: [null, good] }, 1],
    ['a piece that is null', { history: [{ ...good, pieces: [null, good.pieces[0]] }] }, 1],
    ['branding that is null', { history: [good], branding: null }, 1],
    ['units stored as text', { history: [good], units: 'cm' }, 1],
  ];
  for (const [name, state, entries] of cases) {
    test(name, async () => {
      await app?.quit();
      app = await launch({ state });
      const { driver } = app;
      assert.deepEqual(await startedPage(driver), {
        rows: 1,
        table: 18,
        iconsLeft: 0,
        headers: ['L (in)', 'Wt (lbs)'],
        historyItems: entries,
      });
      assert.match(
        await textOf(driver, 'page-notice'),
        /^Part of the saved settings was damaged and has been repaired/,
      );
      const kept = await driver.executeScript((key) => localStorage.getItem(`${key}.unreadable`), STATE_KEY);
      assert.deepEqual(JSON.parse(kept), state);

      const inputs = await driver.findElements(By.css('#pieces-container .piece-row > input[data-field]'));
      for (const [k, value] of ['48', '40', '48', '500'].entries()) await inputs[k].sendKeys(value);
      await byId(driver, 'calculate-btn').click();
      assert.equal(await textOf(driver, 'class-result'), '100');
      assert.equal((await app.storedState()).history.length, entries + 1);
    });
  }
});

// Stored records no page of ours writes: each opens a working page at once;
// the part at fault is set aside with the text as it was, which Settings →
// History saves to a file and removes to give its room back.
describe('oversized and odd stored records', () => {
  // The storage holds 5 MB in all: records of 4.5 MB stand for the largest
  // that can be stored.
  const big = 4.5 * 1024 * 1024;
  const color = '#2563eb';
  const cases = [
    [
      'a 4.5 MB unknown field',
      { history: [good], junk: 'x'.repeat(big) },
      /"junk", a field this page does not use, set aside/,
    ],
    [
      'a 4.5 MB logo',
      { history: [good], branding: { name: 'Acme', color, logo: `data:image/png;base64,${'A'.repeat(big)}` } },
      /the branding logo set aside: 4718614 characters, more than 1572864/,
    ],
    [
      'a 4.5 MB business name',
      { history: [good], branding: { name: 'N'.repeat(big), color, logo: '' } },
      /the branding name set aside: 4718592 characters, more than 200/,
    ],
    [
      '10,000 history entries',
      { history: Array.from({ length: 10_000 }, () => good) },
      /the history cut to its newest 50 of 10000 entries/,
    ],
    [
      '10,000 history entries under a chosen limit of 500',
      { history: Array.from({ length: 10_000 }, () => good), historyLimit: 500 },
      /the history cut to its newest 500 of 10000 entries/,
    ],
  ];
  // The storage writes behind, and a write of megabytes takes a while: the
  // record is stored from the page and the host ended as a user's desktop
  // does, which lets the write finish, before the page starts from it.
  // On a busy machine the write can still be lost with the host's end: the
  // page then sets nothing aside, and the record is stored once more.
  async function launchOn(state) {
    const app = await launch();
    for (let tries = 0; tries < 3; tries += 1) {
      await app.driver.executeScript((key, text) => localStorage.setItem(key, text), STATE_KEY, JSON.stringify(state));
      await app.restartAfter('SIGTERM');
      const setAside = await app.driver.executeScript((key) => localStorage.getItem(`${key}.unreadable`), STATE_KEY);
      if (setAside !== null) break;
    }
    return app;
  }

  for (const [name, state, repair] of cases) {
    test(name, async () => {
      const app = await launchOn(state);
      try {
        const { driver } = app;
        const started = await startedPage(driver);
        assert.deepEqual([started.rows, started.table, started.iconsLeft], [1, 18, 0]);
        const notice = await textOf(driver, 'page-notice');
        assert.match(notice, /^Part of the saved settings was damaged and has been repaired/);
        assert.match(notice, repair);
        const kept = await driver.executeScript((key) => localStorage.getItem(`${key}.unreadable`), STATE_KEY);
        assert.equal(kept, JSON.stringify(state));

        // The text as it was comes back as a file; removing it gives its room back.
        await openSettings(driver);
        await showTab(driver, 'history');
        assert.match(await textOf(driver, 'set-aside-summary'), /^One saved text was set aside at a start/);
        await byId(driver, 'save-set-aside-btn').click();
        const file = await app.waitForDownload(/^tarnwickState\.unreadable-\d{4}-\d{2}-\d{2}\.txt$/);
        assert.equal(readFileSync(file, 'utf8'), kept);
        await byId(driver, 'remove-set-aside-btn').click();
        await (await driver.switchTo().alert()).accept();
        assert.equal(await byId(driver, 'set-aside-texts').isDisplayed(), false);
        await byId(driver, 'modal-close-btn').click();

        const inputs = await driver.findElements(By.css('#pieces-container input[data-field]'));
        for (const [k, value] of ['48', '40', '48', '500'].entries()) await inputs[k].sendKeys(value);
        await byId(driver, 'calculate-btn').click();
        assert.equal(await textOf(driver, 'class-result'), '100');
        const stored = await app.storedState();
        assert.equal(stored.history[0].Density, '9.38');
        // The quote book holds the new quote and the newest of the history, up to the limit.
        assert.equal(stored.history.length, Math.min(state.history.length + 1, state.historyLimit ?? 50));
        assert.ok(JSON.stringify({ ...stored, history: [] }).length < 100_000);
      } finally {
        await app.quit();
      }
    });
  }

  test('a record behind a byte-order mark is read as it is, without a notice', async () => {
    const app = await launch({ state: `\uFEFF${JSON.stringify({ theme: 'dark', history: [good, good] })}` });
    try {
      const { driver } = app;
      assert.equal((await startedPage(driver)).historyItems, 2);
      assert.equal(await driver.executeScript(() => document.body.classList.contains('dark-mode')), true);
      assert.equal(await driver.executeScript(() => document.getElementById('page-notice')), null);
    } finally {
      await app.quit();
    }
  });
});
