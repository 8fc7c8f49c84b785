// Every file the page names carries the local day, the one its document
// prints. The host runs in a time zone whose day is not UTC's at this hour
// (14 hours ahead from 10:00 UTC on, 11 behind before it), so a name dated
// by UTC cannot pass.
process.env.TZ = new Date().getUTCHours() >= 10 ? 'Pacific/Kiritimati' : 'Pacific/Pago_Pago';

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { useApp } from './harness.mjs';
import { byId, closeIfOpen, openSettings, showTab } from './dialog.mjs';
import { fillPieces } from './pieces.mjs';
import { localDayText } from '../../page/src/core/text/local-day.js';

const pressWithCtrl = (app, key) => app.pressKeys(`ctrl+${key}`);
const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-days-'));

describe('file names', () => {
  const app = useApp();

  test('the quote, the quote book and the kept lists are named by the local day', async () => {
    const { driver } = app;
    const day = localDayText(new Date());
    assert.notEqual(day, new Date().toISOString().slice(0, 10), 'the zone is a day off UTC');
    assert.equal(await driver.executeScript(() => new Date().getDate()), new Date().getDate(), "the page's zone");

    await fillPieces(driver, [{ L: '48', W: '40', H: '48', Weight: '500' }]);
    await byId(driver, 'calculate-btn').click();
    await driver.wait(async () => (await byId(driver, 'class-result').getText()) === '100', 10_000, 'no result');
    await pressWithCtrl(app, 's');
    const quote = await app.waitForDownload(/^freight-class-100-/);
    assert.ok(quote.endsWith(`/freight-class-100-${day}-Q-000001.pdf`), quote);
    const printed = execFileSync('pdftotext', [quote, '-'], { encoding: 'utf8', timeout: 60_000 });
    assert.ok(printed.includes(`Date ${day}`), `the quote prints the day it is named by:\n${printed}`);

    // The kept lists need something to export: a file of each, chosen
    // through its file field.
    const files = [
      ['addresses', 'Name,Address 1\nAcme,12 Main St\n'],
      ['products', 'Description,L,W,H,Weight\nBolts,48,40,36,500\n'],
    ];
    await openSettings(driver);
    for (const [list, text] of files) {
      await showTab(driver, list);
      const path = join(scratch, `${list}.csv`);
      writeFileSync(path, text);
      await byId(driver, `import-${list}-file`).sendKeys(path);
      await driver.wait(async () => (await byId(driver, `${list}-count`).getText()).startsWith('1 '), 10_000);
    }
    for (const list of ['history', 'addresses', 'products']) {
      await showTab(driver, list);
      await byId(driver, `export-${list}-btn`).click();
      const saved = await app.waitForDownload(new RegExp(`^freight-${list}-`));
      assert.ok(saved.endsWith(`/freight-${list}-${day}.csv`), saved);
    }
    await closeIfOpen(driver);
  });
});
