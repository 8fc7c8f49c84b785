// The quote of the shown result, read back as a user would see it.
import { By } from 'selenium-webdriver';
import { pdfLines } from '../pdf-text.mjs';

// Exports the shown result and returns the quote's lines of text.
export async function quoteLines(app, cls) {
  await app.driver.findElement(By.id('pdf-btn')).click();
  return pdfLines(await app.waitForDownload(new RegExp(`^freight-class-${cls}-.*\\.pdf$`))).map((l) => l.text);
}
