// Takes the README's screenshots from the real program, one per theme: a
// shipment of two pallets calculated on a fresh profile. Run it after the page
// changes (after `scripts/test.sh` has built build/test):
//
//   node scripts/screenshots.mjs
//
// TARNWICK_HOST names the automation-enabled host; it defaults to the test build's.
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { By, Key } from 'selenium-webdriver';

const root = fileURLToPath(new URL('..', import.meta.url));
process.env.TARNWICK_HOST ??= `${root}build/test/host/tarnwick-automation`;
const { launch } = await import('../tests/e2e/harness.mjs');

const PALLETS = [
  ['48', '40', '48', '520'],
  ['48', '40', '36', '310'],
];

async function typeRow(driver, index, values) {
  const inputs = await driver.findElements(By.css(`#pieces-container .piece-row:nth-child(${index + 1}) input`));
  for (const [k, value] of values.entries()) await inputs[k].sendKeys(value);
  return inputs;
}

async function takeScreenshot(theme) {
  const app = await launch({ state: { theme } });
  try {
    const { driver } = app;
    await typeRow(driver, 0, PALLETS[0]);
    await driver.findElement(By.id('add-piece-btn')).click();
    const inputs = await typeRow(driver, 1, PALLETS[1]);
    await inputs[3].sendKeys(Key.ENTER);
    await driver.wait(async () => (await driver.findElement(By.id('class-result')).getText()) !== '--', 5000);
    // No text caret in the picture; the gauge marker finishes sliding.
    await driver.executeScript('document.activeElement.blur();');
    await driver.sleep(1000);
    const file = `${root}docs/screenshot-${theme}.png`;
    writeFileSync(file, Buffer.from(await driver.takeScreenshot(), 'base64'));
    console.log(file);
  } finally {
    await app.quit();
  }
}

for (const theme of ['light', 'dark']) await takeScreenshot(theme);
