// Steps shared by the settings and history end-to-end tests.
import { By } from 'selenium-webdriver';

export const byId = (driver, id) => driver.findElement(By.id(id));

export async function openSettings(driver) {
  await byId(driver, 'settings-btn').click();
  await driver.wait(async () => isDialogOpen(driver), 2000, 'settings dialog did not open');
}

// Leaves no dialog open behind a test, whatever state it ended in.
export async function closeIfOpen(driver) {
  if (await isDialogOpen(driver)) await byId(driver, 'modal-close-btn').click();
}

export async function showTab(driver, tab) {
  await driver.findElement(By.css(`.tab-btn[data-tab="${tab}"]`)).click();
}

export function isDialogOpen(driver) {
  return driver.executeScript(() => document.getElementById('settings-modal').classList.contains('open'));
}

export function textOf(driver, id) {
  return driver.executeScript((i) => document.getElementById(i).textContent, id);
}

export function isShown(driver, id) {
  return byId(driver, id).isDisplayed();
}

// Chooses files ({ name, type, base64 } or { name, type, size }) in a file
// field the way the chooser does, all within one script turn, so that no
// read can finish between the selections.
export function chooseFilesAtOnce(driver, id, files, after = '') {
  return driver.executeScript(
    (fieldId, list, afterId) => {
      const field = document.getElementById(fieldId);
      for (const { name, type, base64, size } of list) {
        // A file given by `size` alone is made of zero bytes here in the page.
        const bytes = base64 ? Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)) : new Uint8Array(size);
        const transfer = new DataTransfer();
        transfer.items.add(new File([bytes], name, { type }));
        field.files = transfer.files;
        field.dispatchEvent(new Event('change', { bubbles: true }));
      }
      if (afterId) document.getElementById(afterId).click();
    },
    id,
    files,
    after,
  );
}

// WebKit finishes file reads in the order they start. To see the earlier of
// two selections finish last, reads (by `method`) of files named "slow…"
// start 400 ms late.
export function delaySlowReads(driver, method) {
  return driver.executeScript((name) => {
    const start = FileReader.prototype[name];
    if (start.delaysSlowFiles) return;
    const readLate = function readLate(file, ...rest) {
      if (file.name.startsWith('slow')) setTimeout(() => start.call(this, file, ...rest), 400);
      else start.call(this, file, ...rest);
    };
    readLate.delaysSlowFiles = true;
    FileReader.prototype[name] = readLate;
  }, method);
}

// "Clear All" with its question answered yes (it asks only when there is
// something to clear).
export async function clearHistory(driver) {
  await byId(driver, 'clear-history-btn').click();
  const question = await driver
    .switchTo()
    .alert()
    .catch(() => null);
  await question?.accept();
  // The list is drawn again once the quote book has written the change.
  await driver.wait(
    () => driver.executeScript(() => document.getElementById('history-list').textContent === 'No calculations yet'),
    5000,
  );
}

// Every write to the quote book fails from now on, as on a full disk: the
// database takes the request, then its transaction is aborted.
export function refuseQuoteBookWrites(driver) {
  return driver.executeScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function refusedPut(...args) {
      const request = put.apply(this, args);
      this.transaction.abort();
      return request;
    };
    IDBObjectStore.prototype.put.original = put;
  });
}

export function allowQuoteBookWrites(driver) {
  return driver.executeScript(() => {
    IDBObjectStore.prototype.put = IDBObjectStore.prototype.put.original;
  });
}

// The quote book through its CSV file and back: exported, cleared and
// imported again, then the newest quote restored by a click on it.
export async function throughHistoryFile(app) {
  const { driver } = app;
  await openSettings(driver);
  await showTab(driver, 'history');
  await byId(driver, 'export-history-btn').click();
  const exported = await app.waitForDownload(/^freight-history-.*\.csv$/);
  await clearHistory(driver);
  await byId(driver, 'import-history-file').sendKeys(exported);
  const imported = await driver.wait(
    () => driver.findElements(By.css('#history-list .history-item')).then((items) => items[0]),
    5000,
  );
  await imported.click();
}
