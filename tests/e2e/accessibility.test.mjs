// The accessibility engine run in the real host: no WCAG 2.1 A or AA
// violation, colour contrast included, in each state of the page and in both
// themes.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { launch } from './harness.mjs';
import { axeViolations } from './axe.mjs';
import { byId, closeIfOpen, openSettings, showTab } from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';

const entry = (L, Weight, Class, Density) => palletEntry({ L, Weight, Class, Density });
const HISTORY = [entry('48', '500', 100, '9.38'), entry('24', '800', 55, '39.93')];

// Replaces the search text by keystrokes, as the page listens to input events.
async function search(driver, text) {
  const field = await byId(driver, 'nmfc-search');
  await driver.executeScript((element) => element.select(), field);
  await field.sendKeys(Key.BACK_SPACE, ...(text ? [text] : []));
}

// Types into the empty fields of the first piece row.
async function typePiece(driver, values) {
  for (const [field, value] of Object.entries(values)) {
    await driver.findElement(By.css(`#pieces-container .piece-row > input[data-field="${field}"]`)).sendKeys(value);
  }
}

// Each state is reached from the one before it, as a user would go.
const STATES = [
  [
    'start',
    async (driver) => {
      await byId(driver, 'clear-btn').click();
      await search(driver, '');
    },
  ],
  [
    'an invalid piece shown',
    async (driver) => {
      await typePiece(driver, { L: '48', W: '40', Weight: '500' });
      await byId(driver, 'calculate-btn').click();
      await driver.wait(() => byId(driver, 'err-pieces').isDisplayed(), 2000);
    },
  ],
  [
    'a result shown',
    async (driver) => {
      await typePiece(driver, { H: '48' });
      await byId(driver, 'calculate-btn').click();
      assert.equal(await byId(driver, 'class-result').getText(), '100');
    },
  ],
  [
    'shipment details unfolded, a line described, a refused text',
    async (driver) => {
      await driver.findElement(By.css('#quote-details summary')).click();
      await byId(driver, 'quote-consignee').sendKeys('Beta Supply');
      await byId(driver, 'quote-origin').sendKeys('x'.repeat(41));
      await driver.findElement(By.css('#pieces-container [data-field="Desc"]')).sendKeys('Machine parts');
      await driver.findElement(By.css('#pieces-container [data-field="Hazmat"]')).click();
    },
  ],
  [
    'commodity lookup with results',
    async (driver) => {
      await search(driver, 'noi');
    },
  ],
  ['settings dialog on Branding', async (driver) => openSettings(driver)],
  ['settings dialog on Defaults', async (driver) => showTab(driver, 'defaults')],
  ['settings dialog on History, with entries', async (driver) => showTab(driver, 'history')],
];

describe('accessibility engine in the real host', () => {
  let app;
  before(async () => {
    app = await launch({ state: { history: HISTORY } });
  });
  after(async () => app?.quit());

  for (const theme of ['light', 'dark']) {
    test(`no WCAG 2.1 A/AA violations in the ${theme} theme`, async () => {
      const { driver } = app;
      await closeIfOpen(driver);
      const dark = await driver.executeScript(() => document.body.classList.contains('dark-mode'));
      if (dark !== (theme === 'dark')) await byId(driver, 'theme-toggle').click();
      const found = {};
      for (const [state, reach] of STATES) {
        await reach(driver);
        const violations = await axeViolations(driver);
        if (violations.length > 0) found[state] = violations;
      }
      assert.deepEqual(found, {});
    });
  }
});
