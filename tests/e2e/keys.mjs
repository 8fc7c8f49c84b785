// Shortcuts pressed as a person presses them, through the driver's keys.
import { Key } from 'selenium-webdriver';

// Ctrl (and Shift) held while `key` is pressed.
export function pressWithCtrl(driver, key, shift = false) {
  let actions = driver.actions().keyDown(Key.CONTROL);
  if (shift) actions = actions.keyDown(Key.SHIFT);
  actions = actions.sendKeys(key);
  if (shift) actions = actions.keyUp(Key.SHIFT);
  return actions.keyUp(Key.CONTROL).perform();
}
