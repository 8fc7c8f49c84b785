// A stored record with a field of the wrong shape: the page starts whole
// (rows, reference table, icons), repairs only the bad field, keeps the text
// as it was under the unreadable key and says so once.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By } from 'selenium-webdriver';
import { STATE_KEY, launch } from './harness.mjs';
import { byId, textOf } from './dialog.mjs';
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
