import { writeFileSync } from 'node:fs';
import { By, Key } from 'selenium-webdriver';
const { launch } = await import('./harness.mjs');
const ROWS = [
  ['48', '40', '48', '520', '3'],
  ['48', '40', '36', '310', '2'],
  ['40', '40', '40', '1200', '1'],
  ['96', '48', '50', '900', '1'],
  ['30', '30', '30', '250', '4'],
  ['48', '48', '60', '700', '1'],
];
const tag = process.argv[2] ?? 'x';
for (const theme of ['light', 'dark']) {
  const app = await launch({ state: { theme } });
  try {
    const { driver } = app;
    for (const [i, values] of ROWS.entries()) {
      if (i > 0) await driver.findElement(By.id('add-piece-btn')).click();
      for (const [k, field] of ['L', 'W', 'H', 'Weight', 'Qty'].entries()) {
        const input = await driver.findElement(
          By.css(`#pieces-container input[data-idx="${i}"][data-field="${field}"]`),
        );
        if (field === 'Qty') await input.sendKeys(Key.chord(Key.CONTROL, 'a'));
        await input.sendKeys(values[k]);
      }
    }
    await driver.findElement(By.id('calculate-btn')).click();
    await driver.wait(async () => (await driver.findElement(By.id('class-result')).getText()) !== '--', 10000);
    await driver.executeScript('document.activeElement.blur(); window.scrollTo(0, 0);');
    for (const [width, height] of [
      [800, 950],
      [950, 950],
      [1280, 1280],
    ]) {
      await driver.manage().window().setRect({ width, height });
      await driver.sleep(800);
      const inner = await driver.executeScript(
        'return [innerWidth, innerHeight, document.getElementById("pieces-container").clientHeight]',
      );
      console.log(theme, width, height, inner.join(' '));
      writeFileSync(`/tmp/shots/${tag}-${theme}-${width}.png`, Buffer.from(await driver.takeScreenshot(), 'base64'));
    }
  } finally {
    await app.quit();
  }
}
