// A book of 50,000 quotes takes a while to open. Meanwhile the History tab
// says it is opening, with the count once known, never that it could not be
// opened; and a change asked for meanwhile waits for the book and asks on
// the quotes it really holds.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { until, WebDriver } from 'selenium-webdriver';
import { launch } from './harness.mjs';
import { textOf } from './dialog.mjs';
import { seedQuoteBook } from './quote-book-seed.mjs';

const BOOK = 50000;

// The page as it is this moment, not once its busy parts have settled.
const now = (driver, script, ...args) => WebDriver.prototype.executeScript.call(driver, script, ...args);
const nowAsync = (driver, script) => WebDriver.prototype.executeAsyncScript.call(driver, script);

// Loads the page again and runs `script` in it while the book is still
// opening (the list busy); null when the book opened before it could run.
// `script` returns what the test needs from that moment.
async function whileOpening(driver, script) {
  for (let attempt = 0; attempt < 3; attempt += 1) {
    await driver.navigate().refresh();
    const outcome = await now(
      driver,
      `if (document.getElementById('history-list').getAttribute('aria-busy') !== 'true') return null;
       ${script}`,
    );
    if (outcome !== null) return outcome;
  }
  throw new Error('the book opened every time before the test could act');
}

// Every text the list shows from now until the book has opened.
const LIST_UNTIL_OPEN = `
  const done = arguments[arguments.length - 1];
  const list = document.getElementById('history-list');
  const seen = [];
  const look = () => {
    const text = list.querySelector('.history-empty')?.textContent;
    if (text && seen.at(-1) !== text) seen.push(text);
    if (list.getAttribute('aria-busy') === 'true') setTimeout(look, 2);
    else done(seen);
  };
  look();`;

describe(`a book of ${BOOK.toLocaleString('en-US')} quotes while it opens`, () => {
  let app;
  before(async () => {
    app = await launch({ state: { historyLimit: BOOK } });
    await seedQuoteBook(app.driver, BOOK);
    await app.restart();
  });
  after(async () => app?.quit());

  test('the list says it is opening, with the count once known, until it has opened', async () => {
    const { driver } = app;
    await whileOpening(driver, 'return true;');
    const seen = await nowAsync(driver, LIST_UNTIL_OPEN);
    assert.ok(!seen.some((text) => /could not be opened/.test(text)), seen.join(' | '));
    assert.equal(seen.at(-1), 'Opening the quote book (50,000 quotes)…', seen.join(' | '));
    assert.equal(await textOf(driver, 'history-count'), '50,000 quotes');
  });

  // Each change is asked for while the book opens, and its question, asked
  // once it has, is dismissed: nothing goes.
  const changes = [
    [
      'a lower limit',
      `const select = document.getElementById('setting-history-limit');
       select.value = '5000';
       select.dispatchEvent(new Event('change', { bubbles: true }));`,
      'Keep only the last 5,000 quotes? This deletes the 45,000 oldest quotes; it cannot be undone.',
    ],
    [
      'Clear All',
      "document.getElementById('clear-history-btn').click();",
      'Clear all 50,000 quotes from the quote book? This cannot be undone.',
    ],
  ];
  for (const [name, act, question] of changes) {
    test(`${name} chosen while it opens asks on the whole book`, async () => {
      const { driver } = app;
      await whileOpening(driver, `${act} return true;`);
      const asked = await driver.wait(until.alertIsPresent(), 60_000, 'no question was asked');
      assert.equal(await asked.getText(), question);
      await asked.dismiss();
      assert.equal((await app.storedHistory()).length, BOOK);
      assert.equal(await textOf(driver, 'history-count'), '50,000 quotes');
      assert.equal(await now(driver, "return document.getElementById('setting-history-limit').value"), '50000');
    });
  }
});
