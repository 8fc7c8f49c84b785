// Steps shared by the settings and history end-to-end tests.
import { By, until } from 'selenium-webdriver';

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

// Chooses files in a file field the way the chooser does, all within one
// script turn, so that no read can finish between the selections.
export function chooseFilesAtOnce(driver, id, files, after = '') {
  return driver.executeScript(
    (fieldId, list, afterId) => {
      const field = document.getElementById(fieldId);
      for (const { name, type, base64 } of list) {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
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

export async function waitForText(driver, id, text, timeout = 3000) {
  await driver.wait(async () => (await textOf(driver, id)) === text, timeout, `#${id} never read ${text}`);
}

export { By, until };
