import { afterEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { Key } from 'selenium-webdriver';
import { useApp } from './harness.mjs';
import {
  byId,
  chooseFilesAtOnce,
  clearHistory,
  closeIfOpen,
  delaySlowReads,
  isDialogOpen,
  isShown,
  openSettings,
  showTab,
  textOf,
} from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';

const fixture = (name) => new URL(`./fixtures/${name}`, import.meta.url).pathname;
const RED = fixture('logo-red.png');
const BLUE = fixture('logo-blue.png');
const dataUrl = (path) => `data:image/png;base64,${readFileSync(path).toString('base64')}`;
const fileFor = (path, name = 'logo.png') => ({
  name,
  type: 'image/png',
  base64: readFileSync(path).toString('base64'),
});

const DEFAULT_BRANDING = { name: '', color: '#2563eb', logo: '' };

function pageBranding(driver) {
  return driver.executeScript(() => ({
    name: document.getElementById('business-name-display').textContent,
    logo: document.getElementById('business-logo').getAttribute('src') ?? '',
    primary: document.documentElement.style.getPropertyValue('--primary').trim(),
    header: getComputedStyle(document.querySelector('.branding-header')).display !== 'none',
  }));
}

function formBranding(driver) {
  return driver.executeScript(() => ({
    name: document.getElementById('setting-name').value,
    color: document.getElementById('setting-color').value,
    hex: document.getElementById('color-hex-label').textContent,
    preview: document.getElementById('logo-preview').getAttribute('src') ?? '',
  }));
}

// A colour chooser cannot be typed into; set its value as the picker does.
function pickColor(driver, color) {
  return driver.executeScript((value) => {
    const chooser = document.getElementById('setting-color');
    chooser.value = value;
    chooser.dispatchEvent(new Event('input', { bubbles: true }));
  }, color);
}

async function typeName(driver, text) {
  const field = byId(driver, 'setting-name');
  await field.clear();
  if (text) await field.sendKeys(text);
  else await driver.executeScript(() => document.getElementById('setting-name').dispatchEvent(new Event('input')));
}

async function waitForLogo(driver, url) {
  await driver.wait(async () => (await pageBranding(driver)).logo === url, 5000, 'logo never arrived');
}

describe('settings dialog: branding', () => {
  const app = useApp();
  afterEach(async () => closeIfOpen(app.driver));

  test('opens on Branding with its footer; the backdrop does not close it, Escape does', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    assert.equal(await isShown(driver, 'modal-footer'), false);
    assert.equal(await isShown(driver, 'tab-history'), true);
    await byId(driver, 'modal-close-btn').click();
    assert.equal(await isDialogOpen(driver), false);

    await openSettings(driver);
    assert.equal(await isShown(driver, 'tab-branding'), true);
    assert.equal(await isShown(driver, 'tab-history'), false);
    assert.equal(await isShown(driver, 'modal-footer'), true);
    const activeTab = await driver.executeScript(() => document.querySelector('.tab-btn.active').dataset.tab);
    assert.equal(activeTab, 'branding');

    await driver.actions().move({ x: 5, y: 5 }).click().perform();
    assert.equal(await isDialogOpen(driver), true);
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    assert.equal(await isDialogOpen(driver), false);
  });

  test('live edits show at once, as plain text; Save Changes stores them for the next run', async () => {
    const { driver } = app;
    await openSettings(driver);
    const name = 'Acme <b>Freight</b> & <img src=x onerror="window.pwned=1">';
    await typeName(driver, name);
    assert.equal((await pageBranding(driver)).name, name);
    const markupInName = await driver.executeScript(
      () => document.getElementById('business-name-display').children.length + (window.pwned ?? 0),
    );
    assert.equal(markupInName, 0);

    await pickColor(driver, '#b91c1c');
    assert.equal(await textOf(driver, 'color-hex-label'), '#b91c1c');
    assert.equal((await pageBranding(driver)).primary, '#b91c1c');

    await byId(driver, 'setting-logo').sendKeys(RED);
    await waitForLogo(driver, dataUrl(RED));
    assert.equal((await formBranding(driver)).preview, dataUrl(RED));
    assert.equal(await isShown(driver, 'business-logo'), true);
    assert.deepEqual(
      (await app.storedState())?.branding ?? DEFAULT_BRANDING,
      DEFAULT_BRANDING,
      'nothing stored before Save Changes',
    );

    await byId(driver, 'modal-save-btn').click();
    assert.equal(await isDialogOpen(driver), false);
    const saved = { name, color: '#b91c1c', logo: dataUrl(RED) };
    assert.deepEqual((await app.storedState()).branding, saved);

    await app.restart();
    assert.deepEqual(await pageBranding(app.driver), { name, logo: saved.logo, primary: '#b91c1c', header: true });
    await openSettings(app.driver);
    assert.deepEqual(await formBranding(app.driver), { name, color: '#b91c1c', hex: '#b91c1c', preview: saved.logo });
    await byId(app.driver, 'modal-cancel-btn').click();
  });

  test('every way out but Save Changes puts the branding back, on the page, in the form and in storage', async () => {
    const { driver } = app;
    const before = await pageBranding(driver);
    const stored = (await app.storedState()).branding;
    const ways = [
      ['edits, then Cancel', 'modal-cancel-btn', false],
      ['edits, then the close button', 'modal-close-btn', false],
      ['Reset Branding, then Cancel', 'modal-cancel-btn', true],
    ];
    for (const [label, exit, reset] of ways) {
      await openSettings(driver);
      if (reset) {
        await byId(driver, 'reset-branding-btn').click();
        assert.deepEqual(await pageBranding(driver), { name: '', logo: '', primary: '#2563eb', header: false }, label);
        assert.deepEqual(
          await formBranding(driver),
          { name: '', color: '#2563eb', hex: '#2563eb', preview: '' },
          label,
        );
      } else {
        await typeName(driver, 'Someone Else');
        await pickColor(driver, '#15803d');
        await byId(driver, 'setting-logo').sendKeys(BLUE);
        await waitForLogo(driver, dataUrl(BLUE));
      }
      await byId(driver, exit).click();
      assert.deepEqual(await pageBranding(driver), before, label);
      assert.deepEqual((await app.storedState()).branding, stored, label);
      await openSettings(driver);
      assert.deepEqual(
        await formBranding(driver),
        { name: stored.name, color: stored.color, hex: stored.color, preview: stored.logo },
        label,
      );
      await byId(driver, 'modal-cancel-btn').click();
    }
    await app.restart();
    assert.deepEqual(await pageBranding(app.driver), before);
  });

  test('emptying the name hides the name line, and the header once there is no logo either', async () => {
    const { driver } = app;
    await openSettings(driver);
    await byId(driver, 'setting-logo').sendKeys(BLUE);
    await waitForLogo(driver, dataUrl(BLUE));
    await typeName(driver, 'Named');
    assert.equal(await isShown(driver, 'business-name-display'), true);
    await typeName(driver, '');
    assert.equal(await isShown(driver, 'business-name-display'), false);
    assert.equal((await pageBranding(driver)).header, true, 'the logo keeps the header');
    await byId(driver, 'reset-branding-btn').click();
    assert.equal((await pageBranding(driver)).header, false);
    await byId(driver, 'modal-cancel-btn').click();
  });

  test('Reset Branding then Save Changes stores the default branding and hides the header', async () => {
    const { driver } = app;
    await openSettings(driver);
    await byId(driver, 'reset-branding-btn').click();
    await byId(driver, 'modal-save-btn').click();
    assert.deepEqual((await app.storedState()).branding, DEFAULT_BRANDING);
    assert.equal((await pageBranding(driver)).header, false);
    assert.equal(await isShown(driver, 'business-logo'), false);
  });

  test('of two quick logo selections the later one wins, whichever read finishes first', async () => {
    const { driver } = app;
    await delaySlowReads(driver, 'readAsDataURL');
    const orders = [
      ['the earlier read finishes last', [fileFor(RED, 'slow.png'), fileFor(BLUE)], dataUrl(BLUE)],
      ['the earlier read finishes first', [fileFor(BLUE), fileFor(RED, 'slow.png')], dataUrl(RED)],
    ];
    for (const [label, files, expected] of orders) {
      await openSettings(driver);
      await chooseFilesAtOnce(driver, 'setting-logo', files);
      await waitForLogo(driver, expected);
      await sleep(800); // room for the other read to land, if it were not dropped
      assert.equal((await pageBranding(driver)).logo, expected, label);
      assert.equal((await formBranding(driver)).preview, expected, label);
      await byId(driver, 'modal-cancel-btn').click();
    }
  });

  test('a logo read that ends after the dialog closed or after Reset Branding is dropped', async () => {
    const { driver } = app;
    for (const [label, button] of [
      ['closed', 'modal-cancel-btn'],
      ['reset', 'reset-branding-btn'],
    ]) {
      await openSettings(driver);
      await chooseFilesAtOnce(driver, 'setting-logo', [fileFor(BLUE)], button);
      await sleep(500);
      assert.equal((await pageBranding(driver)).logo, '', label);
      assert.equal(await isShown(driver, 'business-logo'), false, label);
      if (await isDialogOpen(driver)) await byId(driver, 'modal-cancel-btn').click();
    }
    // The next write of the document must not carry it either.
    await driver.findElement({ id: 'theme-toggle' }).click();
    assert.equal((await app.storedState()).branding.logo, '');
  });

  test('choosing the same logo file again loads it again', async () => {
    const { driver } = app;
    await openSettings(driver);
    await byId(driver, 'setting-logo').sendKeys(RED);
    await waitForLogo(driver, dataUrl(RED));
    await byId(driver, 'reset-branding-btn').click();
    await byId(driver, 'setting-logo').sendKeys(RED);
    await waitForLogo(driver, dataUrl(RED));
    await byId(driver, 'modal-cancel-btn').click();
  });
  test('a Save Changes that the storage refuses keeps the dialog open with the edits, the stored branding as it was', async () => {
    const { driver } = app;
    const stored = (await app.storedState())?.branding;
    const before = await pageBranding(driver);
    await openSettings(driver);
    // Logos are scaled down when read, so the storage is filled up to its
    // quota by another key instead, and a longer name no longer fits.
    await driver.executeScript(() => {
      let fits = 0;
      let fails = 16 * 1024 * 1024;
      while (fails - fits > 64) {
        const size = Math.floor((fits + fails) / 2);
        try {
          localStorage.setItem('filler', 'x'.repeat(size));
          fits = size;
        } catch {
          fails = size;
        }
      }
      localStorage.setItem('filler', 'x'.repeat(fits));
    });
    const edited = 'A name long enough not to fit into the storage that is left over';
    try {
      await typeName(driver, edited);
      await byId(driver, 'modal-save-btn').click();
      assert.equal(await isDialogOpen(driver), true);
      const notice = await driver.executeScript(() => document.querySelector('.notice.visible')?.textContent ?? null);
      assert.match(notice, /could not be saved/);
      assert.deepEqual((await app.storedState())?.branding, stored);
      // The edits are not lost: the dialog and the page still show them,
      // still pending, so Cancel below reverts them.
      assert.equal(await byId(driver, 'setting-name').getAttribute('value'), edited);
      assert.equal((await pageBranding(driver)).name, edited);
    } finally {
      await driver.executeScript(() => localStorage.removeItem('filler'));
    }
    await byId(driver, 'modal-cancel-btn').click();
    assert.deepEqual(await pageBranding(driver), before);
  });

  test('in the dark theme a colour edit shows in the label only; the light theme then shows it', async () => {
    const { driver } = app;
    // Colours fade over 0.3 s, so wait for the fill to settle.
    const accent = async (expected) => {
      const fill = () =>
        driver.executeScript(() => getComputedStyle(document.getElementById('calculate-btn')).backgroundColor);
      await driver.wait(async () => (await fill()) === expected, 5000).catch(() => {});
      return fill();
    };
    const setTheme = async (theme) => {
      const dark = await driver.executeScript(() => document.body.classList.contains('dark-mode'));
      if (dark !== (theme === 'dark')) await byId(driver, 'theme-toggle').click();
      const isDark = () => driver.executeScript(() => document.body.classList.contains('dark-mode'));
      await driver.wait(async () => (await isDark()) === (theme === 'dark'), 2000, `theme did not become ${theme}`);
    };
    await setTheme('dark');
    await openSettings(driver);
    await pickColor(driver, '#0d9488');
    assert.equal(await textOf(driver, 'color-hex-label'), '#0d9488');
    assert.equal(await accent('rgb(96, 165, 250)'), 'rgb(96, 165, 250)');
    await byId(driver, 'modal-save-btn').click();
    assert.equal((await app.storedState()).branding.color, '#0d9488');
    await setTheme('light');
    assert.equal(await accent('rgb(13, 148, 136)'), 'rgb(13, 148, 136)');
  });
});

describe('settings dialog: branding edits pending while other actions save', () => {
  const saved = { name: 'Saved Co', color: '#7c3aed', logo: '' };
  const entry = palletEntry();
  const app = useApp({ state: { branding: saved, history: [entry] } });
  afterEach(async () => closeIfOpen(app.driver));

  test('Save Default, Clear Default, Clear All and a restore store the branding as it was at opening', async () => {
    const { driver } = app;
    await openSettings(driver);
    await typeName(driver, 'Pending Name');
    await pickColor(driver, '#ea580c');

    await showTab(driver, 'defaults');
    await byId(driver, 'def-l').sendKeys('48');
    await byId(driver, 'save-defaults-btn').click();
    let stored = await app.storedState();
    assert.deepEqual(stored.branding, saved, 'Save Default');
    assert.equal(stored.defaults.L, '48');

    await byId(driver, 'clear-defaults-btn').click();
    stored = await app.storedState();
    assert.deepEqual(stored.branding, saved, 'Clear Default');
    assert.equal(stored.defaults.L, '');

    await showTab(driver, 'history');
    const item = await driver.findElement({ css: '#history-list .history-item' });
    await item.click();
    stored = await app.storedState();
    assert.deepEqual(stored.branding, saved, 'restore');
    assert.equal(await isDialogOpen(driver), false);
    assert.equal((await pageBranding(driver)).name, 'Saved Co');

    await openSettings(driver);
    await typeName(driver, 'Pending Again');
    await showTab(driver, 'history');
    await clearHistory(driver);
    stored = await app.storedState();
    assert.deepEqual(stored.branding, saved, 'Clear All');
    assert.deepEqual(stored.history, []);
    await byId(driver, 'modal-close-btn').click();

    assert.deepEqual(await pageBranding(driver), { name: 'Saved Co', logo: '', primary: '#7c3aed', header: true });
    await app.restart();
    assert.deepEqual(await pageBranding(app.driver), { name: 'Saved Co', logo: '', primary: '#7c3aed', header: true });
  });
});

describe('settings dialog: default piece', () => {
  const app = useApp();
  afterEach(async () => closeIfOpen(app.driver));

  const pieceValues = (driver) =>
    driver.executeScript(() =>
      [...document.querySelectorAll('#pieces-container .piece-row > input:not([data-field="Qty"])')].map(
        (input) => input.value,
      ),
    );

  async function fillDefaults(driver, values) {
    for (const [id, value] of Object.entries(values)) {
      const field = byId(driver, id);
      await field.clear();
      await field.sendKeys(value);
    }
  }

  test('Save Default stores the texts and reads "Saved!" until 1800 ms after the last click', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'defaults');
    await fillDefaults(driver, { 'def-l': '48', 'def-w': '40', 'def-h': '48', 'def-wt': '500' });
    await byId(driver, 'save-defaults-btn').click();
    assert.deepEqual((await app.storedState()).defaults, { L: '48', W: '40', H: '48', Weight: '500' });
    assert.equal((await textOf(driver, 'save-defaults-btn')).trim(), 'Saved!');
    await sleep(1000);
    await byId(driver, 'save-defaults-btn').click();
    await sleep(1200); // past 1800 ms after the first click, not after the second
    assert.equal((await textOf(driver, 'save-defaults-btn')).trim(), 'Saved!');
    await driver.wait(async () => (await textOf(driver, 'save-defaults-btn')).trim() === 'Save Default', 2000);
    const icon = await driver.executeScript(() => document.querySelector('#save-defaults-btn svg')?.dataset.lucide);
    assert.equal(icon, 'save');
  });

  test('Use Default Now applies the saved default, converted into the current units, and closes', async () => {
    const { driver } = app;
    await driver.findElement({ css: '#dim-unit-toggle [data-unit="cm"]' }).click();
    await openSettings(driver);
    await showTab(driver, 'defaults');
    await fillDefaults(driver, { 'def-l': '99' }); // typed but not saved: not used
    await byId(driver, 'apply-defaults-btn').click();
    assert.equal(await isDialogOpen(driver), false);
    assert.deepEqual(await pieceValues(driver), ['121.92', '101.6', '121.92', '500']);
    assert.equal((await app.storedState()).defaults.L, '48');
  });

  test('Clear Default empties the fields and the stored default; Use Default Now then does nothing', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'defaults');
    await byId(driver, 'clear-defaults-btn').click();
    assert.deepEqual((await app.storedState()).defaults, { L: '', W: '', H: '', Weight: '' });
    const fields = await driver.executeScript(() =>
      ['def-l', 'def-w', 'def-h', 'def-wt'].map((id) => document.getElementById(id).value),
    );
    assert.deepEqual(fields, ['', '', '', '']);
    const before = await pieceValues(driver);
    await byId(driver, 'apply-defaults-btn').click();
    assert.equal(await isDialogOpen(driver), true);
    assert.deepEqual(await pieceValues(driver), before);
  });
});

describe('settings dialog: tabs under the pointer', () => {
  const app = useApp();
  afterEach(async () => {
    await closeIfOpen(app.driver);
    await app.driver.manage().window().setRect({ width: 950, height: 950 });
  });

  // A scroll bar over the tab strip once took every click on a tab's lower
  // half; a person clicks the middle of the word.
  const TABS = ['defaults', 'history', 'addresses', 'products', 'branding'];
  for (const width of [800, 950, 1280]) {
    test(`at ${width} px wide a pointer click on the middle of each tab opens it`, async () => {
      const { driver } = app;
      await driver.manage().window().setRect({ width, height: 800 });
      await openSettings(driver);
      for (const tab of TABS) {
        await app.clickWithPointer(byId(driver, `tab-btn-${tab}`));
        await driver.wait(
          async () => (await byId(driver, `tab-btn-${tab}`).getAttribute('aria-selected')) === 'true',
          2000,
          `the click at the middle of ${tab} did not open it`,
        );
      }
    });
  }
});
