// The accessibility engine run in the real host: no WCAG 2.1 A or AA
// violation, colour contrast included, in each state of the page and in both
// themes.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { useApp } from './harness.mjs';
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
  const app = useApp({ state: { history: HISTORY } });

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

// The WCAG contrast ratio of two computed colours ("rgb(r, g, b)").
function contrast(first, second) {
  const luminance = (text) => {
    const [r, g, b] = text
      .match(/\d+(\.\d+)?/g)
      .slice(0, 3)
      .map(Number);
    const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

describe('what assistive technology and every eye get', () => {
  const app = useApp();

  test('the unit toggles are named and say which unit is on; the reference table has a caption naming its scale', async () => {
    const { driver } = app;
    const toggles = () =>
      driver.executeScript(() =>
        [...document.querySelectorAll('.unit-toggle')].map((group) => ({
          group: group.getAttribute('aria-label'),
          buttons: [...group.querySelectorAll('button')].map(
            (button) => `${button.getAttribute('aria-label')} ${button.getAttribute('aria-pressed')}`,
          ),
        })),
      );
    assert.deepEqual(await toggles(), [
      { group: 'Dimension unit', buttons: ['Inches, in true', 'Centimetres, cm false'] },
      { group: 'Weight unit', buttons: ['Pounds, lbs true', 'Kilograms, kg false'] },
    ]);
    await driver.findElement(By.css('#dim-unit-toggle [data-unit="cm"]')).click();
    await driver.findElement(By.css('#wt-unit-toggle [data-unit="kg"]')).click();
    assert.deepEqual(await toggles(), [
      { group: 'Dimension unit', buttons: ['Inches, in false', 'Centimetres, cm true'] },
      { group: 'Weight unit', buttons: ['Pounds, lbs false', 'Kilograms, kg true'] },
    ]);
    assert.equal(
      await driver.executeScript(() => document.querySelector('.reference-section table caption')?.textContent),
      'Lowest density of each class, Classic (18 classes)',
    );
  });

  test('controls that have a tooltip say the same without it', async () => {
    const { driver } = app;
    const titled = await driver.executeScript(() =>
      [...document.querySelectorAll('[title]')].map((element) => ({
        title: element.title,
        name: element.getAttribute('aria-label') || element.textContent.trim(),
        keys: element.getAttribute('aria-keyshortcuts'),
      })),
    );
    assert.deepEqual(titled, [
      { title: 'Save as a product', name: 'Save piece 1 as a product', keys: null },
      { title: 'Calculate Class (Ctrl+Enter)', name: 'Calculate Class', keys: 'Control+Enter' },
      { title: 'PDF (Ctrl+S)', name: 'PDF', keys: 'Control+S' },
      { title: 'Print (Ctrl+P)', name: 'Print', keys: 'Control+P' },
      { title: 'Bill of lading (Ctrl+B)', name: 'Bill of lading', keys: 'Control+B' },
      { title: 'Close (Esc)', name: 'Close', keys: 'Escape' },
    ]);
    // the page's shortcuts in view
    const hint = await byId(driver, 'shortcut-hint');
    assert.equal(await hint.isDisplayed(), true);
    assert.equal(await hint.getText(), 'Ctrl+Enter calculates, Ctrl+S saves the PDF quote, Ctrl+P prints it');
  });

  test('Copy, PDF and Print look unavailable and say so while there is no result', async () => {
    const { driver } = app;
    const look = () =>
      driver.executeScript(() =>
        ['copy-btn', 'pdf-btn', 'print-btn'].map(
          (id) =>
            `${document.getElementById(id).getAttribute('aria-disabled')} ${getComputedStyle(document.getElementById(id)).opacity}`,
        ),
      );
    await byId(driver, 'clear-btn').click();
    assert.deepEqual(await look(), ['true 0.5', 'true 0.5', 'true 0.5']);
    await typePiece(driver, { L: '48', W: '40', H: '48', Weight: '500' });
    await byId(driver, 'calculate-btn').click();
    assert.deepEqual(await look(), ['false 1', 'false 1', 'false 1']);
    await byId(driver, 'clear-btn').click();
    assert.deepEqual(await look(), ['true 0.5', 'true 0.5', 'true 0.5']);
  });

  for (const theme of ['light', 'dark']) {
    test(`"Copied!" reads at 4.5:1 at least in the ${theme} theme`, async () => {
      const { driver } = app;
      const dark = await driver.executeScript(() => document.body.classList.contains('dark-mode'));
      if (dark !== (theme === 'dark')) await byId(driver, 'theme-toggle').click();
      await byId(driver, 'clear-btn').click();
      await typePiece(driver, { L: '48', W: '40', H: '48', Weight: '500' });
      await byId(driver, 'calculate-btn').click();
      await byId(driver, 'copy-btn').click();
      await driver.wait(async () => (await byId(driver, 'copy-btn').getText()).trim() === 'Copied!', 3000);
      const [text, fill] = await driver.executeScript(() => {
        const button = getComputedStyle(document.getElementById('copy-btn'));
        return [button.color, button.backgroundColor];
      });
      assert.ok(contrast(text, fill) >= 4.5, `${text} on ${fill}: ${contrast(text, fill).toFixed(2)}:1`);
    });
  }

  test('text on a light brand colour is near-black, on the default one white', async () => {
    const { driver } = app;
    const dark = await driver.executeScript(() => document.body.classList.contains('dark-mode'));
    if (dark) await byId(driver, 'theme-toggle').click();
    const onBrand = async (color) => {
      await driver.executeScript((value) => {
        const field = document.getElementById('setting-color');
        field.value = value;
        field.dispatchEvent(new Event('input', { bubbles: true }));
      }, color);
      // past the colours' 0.3 s cross-fade
      await driver.sleep(600);
      return driver.executeScript(() =>
        ['#calculate-btn', '#dim-unit-toggle .active'].map((selector) => {
          const style = getComputedStyle(document.querySelector(selector));
          return [style.color, style.backgroundColor];
        }),
      );
    };
    await openSettings(driver);
    try {
      for (const [color, fill, text] of [
        ['#ffe066', 'rgb(255, 224, 102)', 'rgb(26, 26, 26)'],
        ['#2563eb', 'rgb(37, 99, 235)', 'rgb(255, 255, 255)'],
      ]) {
        assert.deepEqual(await onBrand(color), [
          [text, fill],
          [text, fill],
        ]);
      }
    } finally {
      await closeIfOpen(driver);
    }
  });
});
