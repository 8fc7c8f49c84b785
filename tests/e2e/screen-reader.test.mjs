// What a screen reader hears: the AT-SPI tree of the real window, read from
// the accessibility bus the way Orca reads it (tests/e2e/atspi-tree.py), so
// names and states are checked where they reach the user, beyond what the
// accessibility engine sees inside the page.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { By, Key } from 'selenium-webdriver';
import { useApp, waitFor } from './harness.mjs';
import { pieceField } from './pieces.mjs';
import { textOf } from './dialog.mjs';
import { AT_SPI_BUS_LAUNCHER } from '../support/headless-session.mjs';

// Debian's python3-gi and gir1.2-atspi-2.0 serve the system's Python.
const PYTHON = '/usr/bin/python3';
const TREE_SCRIPT = fileURLToPath(new URL('./atspi-tree.py', import.meta.url));
const READ_TIMEOUT_MS = 20_000;

// Why the tree cannot be read on this machine, or false when it can.
function missingTool() {
  if (!existsSync(AT_SPI_BUS_LAUNCHER)) return `${AT_SPI_BUS_LAUNCHER} is missing (Debian at-spi2-core)`;
  try {
    execFileSync(PYTHON, ['-c', "import gi; gi.require_version('Atspi', '2.0')"], { stdio: 'ignore' });
  } catch {
    return `${PYTHON} cannot load AT-SPI (Debian python3-gi, gir1.2-atspi-2.0)`;
  }
  return false;
}

function readTree(app) {
  return new Promise((resolve, reject) => {
    execFile(
      PYTHON,
      [TREE_SCRIPT, String(app.hostPid)],
      { env: app.env, timeout: READ_TIMEOUT_MS },
      (error, out, err) =>
        error ? reject(new Error(`reading the AT-SPI tree failed: ${err || error.message}`)) : resolve(JSON.parse(out)),
    );
  });
}

// Every node below `node` (itself included) that `matches`.
function findAll(node, matches) {
  return [...(matches(node) ? [node] : []), ...node.children.flatMap((child) => findAll(child, matches))];
}

const isPressed = (node) => node.states.includes('pressed');

// The unit toggles by name, each with whether it is pressed.
function unitToggles(tree) {
  const toggles = findAll(tree, (node) => node.role === 'toggle button');
  return Object.fromEntries(toggles.map((node) => [node.name, isPressed(node)]));
}

// The tree once the page's part of it is there: the web process joins the
// window's tree a moment after the page has loaded.
function pageTree(app, ready) {
  return waitFor('the page in the AT-SPI tree', READ_TIMEOUT_MS, async () => {
    const tree = await readTree(app);
    return findAll(tree, (node) => node.role === 'document web').length > 0 && ready(tree) ? tree : null;
  });
}

describe('the AT-SPI tree of the window', { skip: missingTool() }, () => {
  const app = useApp({ accessibility: true });

  test('the unit toggles have full names and say which one is on', async () => {
    const start = await pageTree(app, (tree) => Object.keys(unitToggles(tree)).length === 4);
    assert.deepEqual(unitToggles(start), {
      'Inches, in': true,
      'Centimetres, cm': false,
      'Pounds, lbs': true,
      'Kilograms, kg': false,
    });

    for (const unit of ['cm', 'kg']) await app.driver.findElement(By.css(`[data-unit="${unit}"]`)).click();
    const metric = await pageTree(app, (tree) => unitToggles(tree)['Centimetres, cm'] === true);
    assert.deepEqual(unitToggles(metric), {
      'Inches, in': false,
      'Centimetres, cm': true,
      'Pounds, lbs': false,
      'Kilograms, kg': true,
    });
  });

  test('the density reference table is named by its caption', async () => {
    const caption = (await textOf(app.driver, 'ref-table-caption')).trim();
    assert.match(caption, /^Lowest density of each class/);
    const tree = await pageTree(app, () => true);
    assert.deepEqual(
      findAll(tree, (node) => node.role === 'table').map((node) => node.name),
      [caption],
    );
  });

  test("the close button of the window's notice bar has a name", async () => {
    const tree = await pageTree(app, () => true);
    const [bar] = findAll(tree, (node) => node.role === 'info bar');
    assert.ok(bar, 'the notice bar is in the tree');
    assert.deepEqual(
      findAll(bar, (node) => node.role === 'push button').map((node) => node.name),
      ['Close the notice'],
    );
  });

  test('the list of kept addresses is named, and so is the option moved to', async () => {
    const { driver } = app;
    await driver.findElement(By.css('#quote-details summary')).click();
    await driver.findElement(By.id('quote-consignee')).sendKeys('Delta Freight', Key.ENTER, '9 Pier Rd');
    for (const [field, value] of Object.entries({ L: '48', W: '40', H: '48', Weight: '500' })) {
      await pieceField(driver, 0, field).sendKeys(value);
    }
    await driver.findElement(By.id('calculate-btn')).click();
    await driver.findElement(By.id('clear-btn')).click();
    // A new shipment folds its details again.
    await driver.findElement(By.css('#quote-details summary')).click();
    const field = await driver.findElement(By.id('quote-consignee'));
    // Typed until the kept consignee is offered (it is kept once its quote is).
    await waitFor('the kept consignee offered', READ_TIMEOUT_MS, async () => {
      await driver.executeScript((element) => element.select(), field);
      await field.sendKeys(Key.BACK_SPACE, 'delta');
      return driver.executeScript(() => document.querySelectorAll('.suggestions [role="option"]').length === 1);
    });
    await field.sendKeys(Key.ARROW_DOWN);
    const isList = (node) => node.role === 'list box' && node.name === 'Kept addresses';
    const tree = await pageTree(app, (read) => findAll(read, isList).length === 1);
    const [list] = findAll(tree, isList);
    const options = findAll(list, (node) => node.role === 'list item');
    assert.deepEqual(
      options.map((node) => [node.name, node.states.includes('selected'), node.states.includes('focused')]),
      [['Delta Freight 9 Pier Rd', true, true]],
    );
    const [combobox] = findAll(tree, (node) => node.role === 'combo box' && node.name === 'Consignee');
    assert.ok(combobox, 'the consignee field is heard as a combo box named Consignee');
    assert.ok(combobox.states.includes('expanded'), 'the combo box says its list is open');
  });
});
