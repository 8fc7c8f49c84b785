// The page driven by real key presses (WebDriver actions): the settings
// dialog's focus trap and Escape, its tabs, history entries and commodity
// rows chosen from the keyboard, the shortcuts, and focus after a delete.
import { afterEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { useApp } from './harness.mjs';
import { inPieceRow } from './pieces.mjs';
import { byId, closeIfOpen, isDialogOpen, openSettings, showTab, textOf } from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';
import { pressWithCtrl } from './keys.mjs';

const entry = (L, Class, Density) => palletEntry({ L, Class, Density });
const HISTORY = [entry('48', 100, '9.38'), entry('24', 65, '18.75')];

const press = (driver, ...keys) =>
  driver
    .actions()
    .sendKeys(...keys)
    .perform();

// Where the keyboard focus is, told by id, else by what it is.
const focused = (driver) =>
  driver.executeScript(() => {
    const element = document.activeElement;
    if (element.id) return element.id;
    if (element.matches('.history-item')) return `history-item ${element.closest('[data-row-index]').dataset.rowIndex}`;
    if (element.matches('tr[data-cls]')) return `commodity ${element.dataset.cls}`;
    if (element.matches('.piece-delete')) return `delete ${element.closest('[data-row-index]').dataset.rowIndex}`;
    if (element.matches('input[data-field]'))
      return `${element.dataset.field} ${element.closest('[data-row-index]').dataset.rowIndex}`;
    return element.tagName;
  });

const insideDialog = (driver) =>
  driver.executeScript(() => document.getElementById('settings-modal').contains(document.activeElement));

async function tabUntil(driver, wanted, limit = 25) {
  for (let i = 0; i < limit; i += 1) {
    if (wanted(await focused(driver))) return;
    await press(driver, Key.TAB);
  }
  assert.fail(`Tab never reached the control (last: ${await focused(driver)})`);
}

async function typePiece(driver, row, values) {
  const inputs = await driver.findElements(By.css(`#pieces-container .piece-row:nth-child(${row + 1}) input`));
  for (const [k, value] of values.entries()) await inputs[k].sendKeys(value);
}

const historyLength = async (app) => (await app.storedState()).history.length;

describe('keyboard', () => {
  const app = useApp({ state: { history: HISTORY } });
  afterEach(async () => closeIfOpen(app.driver));

  test('the dialog takes the focus, keeps Tab and Shift+Tab inside, and Escape closes it as Close does', async () => {
    const { driver } = app;
    await byId(driver, 'settings-btn').sendKeys(Key.ENTER);
    await driver.wait(() => isDialogOpen(driver), 2000);
    assert.equal(await focused(driver), 'setting-name');
    await press(driver, 'Pending Name');

    // More presses than the dialog has controls, both ways round.
    const seen = new Set();
    for (let i = 0; i < 12; i += 1) {
      await press(driver, Key.TAB);
      assert.equal(await insideDialog(driver), true, `Tab ${i + 1} left the dialog for ${await focused(driver)}`);
      seen.add(await focused(driver));
    }
    // the colour picker and the logo's file chooser among them
    for (const control of [
      'setting-color',
      'setting-logo',
      'reset-branding-btn',
      'modal-save-btn',
      'modal-close-btn',
    ]) {
      assert.ok(seen.has(control), `${control} not reached: ${[...seen].join(', ')}`);
    }
    for (let i = 0; i < 12; i += 1) {
      await driver.actions().keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT).perform();
      assert.equal(await insideDialog(driver), true, `Shift+Tab ${i + 1} left the dialog for ${await focused(driver)}`);
    }

    await press(driver, Key.ESCAPE);
    assert.equal(await isDialogOpen(driver), false);
    assert.equal(await focused(driver), 'settings-btn');
    assert.equal(await textOf(driver, 'business-name-display'), '', 'Escape puts the branding back');
    assert.equal(await byId(driver, 'modal-close-btn').getAttribute('title'), 'Close (Esc)');
  });

  // One full round each way from the dialog's first control: Shift+Tab goes
  // to the last control at once and then back through every control.
  test('Shift+Tab from the first control goes to the last, and walks back in the exact reverse of Tab', async () => {
    const { driver } = app;
    await openSettings(driver);
    const first = await driver.executeScript(() => {
      const close = document.getElementById('modal-close-btn');
      close.focus();
      return document.activeElement.id;
    });
    assert.equal(first, 'modal-close-btn');
    const forward = [first];
    for (;;) {
      await press(driver, Key.TAB);
      const at = await focused(driver);
      if (at === first) break;
      forward.push(at);
      assert.ok(forward.length < 20, `Tab never came back to the first control: ${forward.join(', ')}`);
    }
    const backward = [first];
    for (let i = 0; i < forward.length; i += 1) {
      await driver.actions().keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT).perform();
      backward.push(await focused(driver));
    }
    assert.deepEqual(backward, [first, ...forward.slice(1).reverse(), first]);
  });

  test('arrow keys move between the tabs, which show their panels', async () => {
    const { driver } = app;
    await openSettings(driver);
    await byId(driver, 'tab-btn-branding').click();
    const steps = [
      [Key.ARROW_RIGHT, 'defaults'],
      [Key.ARROW_RIGHT, 'history'],
      [Key.ARROW_RIGHT, 'addresses'],
      [Key.ARROW_RIGHT, 'products'],
      [Key.ARROW_RIGHT, 'branding'],
      [Key.ARROW_LEFT, 'products'],
      [Key.HOME, 'branding'],
      [Key.END, 'products'],
    ];
    for (const [key, tab] of steps) {
      await press(driver, key);
      const state = await driver.executeScript(() => ({
        selected: document.querySelector('[role="tab"][aria-selected="true"]').dataset.tab,
        panel: document.querySelector('.tab-content.active').id,
        inTabOrder: [...document.querySelectorAll('[role="tab"]')].filter((t) => t.tabIndex === 0).length,
      }));
      assert.deepEqual(state, { selected: tab, panel: `tab-${tab}`, inTabOrder: 1 });
      assert.equal(await focused(driver), `tab-btn-${tab}`);
    }
  });

  test('a history entry restores with Enter or with Space', async () => {
    const { driver } = app;
    for (const [index, key, length] of [
      [1, Key.ENTER, '24'],
      [0, Key.SPACE, '48'],
    ]) {
      await openSettings(driver);
      await showTab(driver, 'history');
      await tabUntil(driver, (name) => name === `history-item ${index}`);
      await press(driver, key);
      assert.equal(await isDialogOpen(driver), false);
      const values = await driver.executeScript(() =>
        [...document.querySelectorAll('#pieces-container .piece-row > input')].map((input) => input.value),
      );
      assert.deepEqual(values, [length, '40', '48', '500', '1']); // a restored piece counts once
      assert.equal(await textOf(driver, 'class-result'), String(HISTORY[index].Class));
    }
  });

  test('a commodity row is chosen with Enter', async () => {
    const { driver } = app;
    await byId(driver, 'nmfc-search').sendKeys('tires');
    await press(driver, Key.TAB);
    assert.equal(await focused(driver), 'commodity 77.5');
    await press(driver, Key.ENTER);
    const highlighted = await driver.executeScript(() =>
      [...document.querySelectorAll('.highlight-row')].map((r) => r.id),
    );
    assert.deepEqual(highlighted, ['row-77.5']);
  });

  test('Ctrl+Enter calculates once from anywhere, also from a piece field; tooltips name the keys', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    await typePiece(driver, 0, ['48', '40', '48', '500']);
    const before = await historyLength(app);
    // from a piece field, whose own Enter also calculates
    await pressWithCtrl(driver, Key.ENTER);
    assert.equal(await textOf(driver, 'class-result'), '100');
    assert.equal(await historyLength(app), before + 1);
    // from the page outside any field
    await byId(driver, 'clear-btn').click();
    await typePiece(driver, 0, ['24', '24', '24', '100']);
    await driver.findElement(By.css('.main-title h1')).click();
    await pressWithCtrl(driver, Key.ENTER);
    assert.equal(await textOf(driver, 'class-result'), '85');
    assert.equal(await historyLength(app), before + 2);

    assert.equal(await byId(driver, 'calculate-btn').getAttribute('title'), 'Calculate Class (Ctrl+Enter)');
    assert.equal(await byId(driver, 'pdf-btn').getAttribute('title'), 'PDF (Ctrl+S)');
    assert.equal(await byId(driver, 'print-btn').getAttribute('title'), 'Print (Ctrl+P)');
  });

  test('Ctrl+S saves the quote instead of the page, and never prints', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    await typePiece(driver, 0, ['48', '40', '48', '500']);
    await byId(driver, 'calculate-btn').click();
    await driver.executeScript(() => {
      window.printCalls = 0;
      window.print = () => {
        window.printCalls += 1;
      };
      document.addEventListener('keydown', (event) => {
        window.lastCtrlS = event.defaultPrevented;
      });
    });
    await pressWithCtrl(driver, 's');
    const file = await app.waitForDownload(/^freight-class-100-.*\.pdf$/);
    assert.ok(file);
    assert.deepEqual(await driver.executeScript(() => [window.printCalls, window.lastCtrlS]), [0, true]);
  });

  test('after a delete the focus goes to the neighbouring row, not to the top of the page', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    await byId(driver, 'add-piece-btn').click();
    await byId(driver, 'add-piece-btn').click();
    await driver.findElement(By.css(inPieceRow(1, '.piece-delete'))).sendKeys(Key.ENTER);
    assert.equal(await focused(driver), 'delete 1', 'the row that moved up');
    await press(driver, Key.ENTER);
    assert.equal(await focused(driver), 'L 0', 'the one row left, whose delete is out of use');
    assert.equal(await driver.executeScript(() => document.querySelectorAll('.piece-row').length), 1);
  });
});
