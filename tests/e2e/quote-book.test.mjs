// The quote book in the real host: thousands of quotes in IndexedDB, found by
// search, deleted and brought back, kept through a window-manager close,
// and the history of a state document of before the book moved into it.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Key } from 'selenium-webdriver';
import { launch, STATE_KEY } from './harness.mjs';
import { byId, closeIfOpen, openSettings, showTab, textOf } from './dialog.mjs';
import { makeQuoteBook, quoteBookCsv } from '../../bench/lib/page-fixtures.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-quote-book-'));
const writeScratch = (name, text) => {
  const path = join(scratch, name);
  writeFileSync(path, text);
  return path;
};

async function historyTab(driver) {
  if (!(await driver.executeScript(() => document.getElementById('settings-modal').classList.contains('open')))) {
    await openSettings(driver);
  }
  await showTab(driver, 'history');
}

// Chooses `path` in the import field and waits for the notice that ends the
// import (not the progress lines of reading the file and writing the book).
async function importFile(driver, path) {
  await driver.executeScript(() => document.getElementById('page-notice')?.classList.remove('visible'));
  await byId(driver, 'import-history-file').sendKeys(path);
  await driver.wait(
    () =>
      driver.executeScript(() => {
        const notice = document.getElementById('page-notice');
        return notice?.classList.contains('visible') && !/^(Reading |Importing )/.test(notice.textContent);
      }),
    240000,
    'no notice after the import',
  );
  return textOf(driver, 'page-notice');
}

// Types `text` into the search field as a user does (the field listens to
// `input`), replacing what was there.
async function search(driver, text) {
  const field = await byId(driver, 'history-search');
  await field.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  if (text) await field.sendKeys(text);
  return textOf(driver, 'history-count');
}

// The choice as the select makes it (its value, then its change event),
// with the question a lower limit asks answered `answer`; resolves with the
// question, or null when none was asked. (The message box itself is the one
// Clear All opens, answered for real above.)
async function chooseLimit(driver, limit, answer = true) {
  return driver.executeScript(
    (value, yes) => {
      const select = document.getElementById('setting-history-limit');
      const ask = window.confirm;
      let question = null;
      window.confirm = (text) => {
        question = text;
        return yes;
      };
      select.value = value;
      select.dispatchEvent(new Event('change', { bubbles: true }));
      window.confirm = ask;
      return question;
    },
    String(limit),
    answer,
  );
}

const numberText = (n) => n.toLocaleString('en-US');
const localMonth = (iso) => {
  const date = new Date(iso);
  return `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, '0')}`;
};

describe('a quote book of thousands', () => {
  // Twenty quotes with details (as a calculation records them) in the
  // document of before the book, and 5,000 of today's CSV lines.
  const consignees = [
    'Société Générale Transports\n12 rue de la Paix, Lyon',
    'Acme Freight\nChicago IL',
    'Zürich Handel AG',
  ];
  const detailed = makeQuoteBook(20, (i) => ({
    reference: `Q-${String(101 + i).padStart(6, '0')}`,
    consignee: consignees[i % 3],
    origin: '90210',
  })).map((entry, i) => ({ ...entry, timestamp: new Date(Date.UTC(2026, 4, 10, 12, 20 - i)).toISOString() }));
  const imported = makeQuoteBook(5000);
  const all = [...detailed, ...imported];
  let app;
  before(async () => {
    app = await launch({ state: { history: detailed, historyLimit: 50000 } });
  });
  afterEach(async () => closeIfOpen(app.driver));
  after(async () => app?.quit());

  test('5,000 imported quotes are counted, and found by reference, consignee, class and month', async () => {
    const { driver } = app;
    await historyTab(driver);
    assert.equal(await textOf(driver, 'history-count'), '20 quotes');
    const notice = await importFile(driver, writeScratch('five-thousand.csv', quoteBookCsv(imported)));
    assert.equal(notice, 'Imported 5,000 entries.');
    assert.equal(await textOf(driver, 'history-count'), '5,020 quotes');
    assert.equal((await app.storedHistory()).length, 5020);

    const count = (match) => all.filter(match).length;
    const cases = [
      ['Q-000107', 1],
      ['q-00010', 9],
      ['societe generale', count((e) => e.details?.consignee.startsWith('Société'))],
      ['ZURICH', count((e) => e.details?.consignee.startsWith('Zürich'))],
      ['class 85', count((e) => e.Class === 85)],
      // No text of these quotes holds "85": a bare number finds the class.
      ['85', count((e) => e.Class === 85)],
      ['2026-03', count((e) => localMonth(e.timestamp) === '2026-03')],
      ['class 85 2026-03', count((e) => e.Class === 85 && localMonth(e.timestamp) === '2026-03')],
      ['nowhere at all', 0],
    ];
    for (const [typed, expected] of cases) {
      assert.ok(expected > 0 || typed === 'nowhere at all', typed);
      assert.equal(await search(driver, typed), `${numberText(expected)} of 5,020 quotes`, typed);
    }

    // The newest match first, its consignee shown with the match marked.
    await search(driver, 'societe');
    const first = await driver.executeScript(() => {
      const item = document.querySelector('#history-list .history-item');
      return {
        title: item.querySelector('.history-quote').textContent,
        marked: [...item.querySelectorAll('mark')].map((m) => m.textContent),
      };
    });
    assert.deepEqual(first, { title: 'Q-000101 · Société Générale Transports', marked: ['Société'] });

    // Found by a field the title does not show: the row names the field,
    // ahead of the pieces and the date, where the row's end cannot cut it.
    await search(driver, 'lyon');
    const found = await driver.executeScript(() => {
      const item = document.querySelector('#history-list .history-item');
      const mark = item.querySelector('.history-match mark');
      const line = mark.closest('.history-meta');
      return {
        match: item.querySelector('.history-match').textContent,
        inView: mark.getBoundingClientRect().right <= line.getBoundingClientRect().right,
      };
    });
    assert.deepEqual(found, { match: 'Consignee: 12 rue de la Paix, Lyon', inView: true });
    assert.equal(await search(driver, ''), '5,020 quotes');
  });

  test('a quote deleted from the keyboard comes back with Undo, in its place and whole', async () => {
    const { driver } = app;
    await historyTab(driver);
    const before = await app.storedHistory();
    const at = before.findIndex((entry) => entry.details?.reference === 'Q-000107');
    assert.equal(await search(driver, 'Q-000107'), '1 of 5,020 quotes');
    await driver.executeScript(() => document.querySelector('#history-list .history-item').focus());
    const focused = [];
    for (let i = 0; i < 2; i++) {
      await driver.switchTo().activeElement().sendKeys(Key.TAB);
      focused.push(
        await driver.executeScript(() => ({
          className: document.activeElement.className,
          name: document.activeElement.getAttribute('aria-label'),
        })),
      );
    }
    assert.deepEqual(focused, [
      { className: 'repeat-quote', name: 'Repeat quote Q-000107 as a new shipment' },
      { className: 'history-delete', name: 'Delete quote Q-000107' },
    ]);
    await driver.switchTo().activeElement().sendKeys(Key.ENTER);
    await driver.wait(async () => (await textOf(driver, 'history-count')) === '0 of 5,019 quotes', 5000);
    assert.equal(await textOf(driver, 'page-notice'), 'Quote Q-000107 deleted. Undo');
    assert.equal((await app.storedHistory()).length, 5019);

    await driver.findElement({ css: '#page-notice .notice-action' }).click();
    await driver.wait(async () => (await textOf(driver, 'history-count')) === '1 of 5,020 quotes', 5000);
    const after = await app.storedHistory();
    assert.equal(
      after.findIndex((entry) => entry.details?.reference === 'Q-000107'),
      at,
    );
    assert.deepEqual(after, before);
    await search(driver, '');
  });

  test('Clear All says how many quotes it removes', async () => {
    const { driver } = app;
    await historyTab(driver);
    await byId(driver, 'clear-history-btn').click();
    const question = await driver.switchTo().alert();
    assert.equal(await question.getText(), 'Clear all 5,020 quotes from the quote book? This cannot be undone.');
    await question.dismiss();
    assert.equal(await textOf(driver, 'history-count'), '5,020 quotes');
  });

  test('a lower limit asks, then drops the oldest', async () => {
    const { driver } = app;
    await historyTab(driver);
    const question = await chooseLimit(driver, 500, false);
    assert.equal(question, 'Keep only the last 500 quotes? This deletes the 4,520 oldest quotes; it cannot be undone.');
    assert.equal(await byId(driver, 'setting-history-limit').getAttribute('value'), '50000');
    assert.equal((await app.storedHistory()).length, 5020);

    await chooseLimit(driver, 500, true);
    await driver.wait(async () => (await textOf(driver, 'history-count')) === '500 quotes', 5000);
    const times = (entries) => entries.map((entry) => entry.timestamp);
    assert.deepEqual(times(await app.storedHistory()), times(all.slice(0, 500)));
    assert.equal((await app.storedState()).historyLimit, 500);
  });
});

describe('a book of a few hundred quotes with the mouse and the keyboard', () => {
  const book = makeQuoteBook(300, (i) => ({ reference: `Q-${String(1 + i).padStart(6, '0')}` }));
  let app;
  before(async () => {
    app = await launch({ state: { history: book, historyLimit: 500 } });
  });
  afterEach(async () => closeIfOpen(app.driver));
  after(async () => app?.quit());

  // The bin of the row standing in the middle of the list once it has been
  // scrolled halfway down: its reference, whether its icon is drawn.
  const scrolledRowBin = (driver) =>
    driver.executeScript(async () => {
      const list = document.getElementById('history-list');
      list.scrollTop = list.scrollHeight / 2;
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const box = list.getBoundingClientRect();
      const middle = box.top + box.height / 2;
      const row = [...list.querySelectorAll('.history-row')].find((candidate) => {
        const rowBox = candidate.getBoundingClientRect();
        return rowBox.top <= middle && rowBox.bottom > middle;
      });
      const bin = row.querySelector('.history-delete');
      return { bin, name: bin.getAttribute('aria-label'), drawn: bin.querySelector('svg') !== null };
    });

  test('after scrolling, a bin clicked at its centre with the pointer deletes its quote; its icon is drawn', async () => {
    const { driver } = app;
    await historyTab(driver);
    await driver.wait(async () => (await textOf(driver, 'history-count')) === '300 quotes', 10000, 'the book open');
    const { bin, name, drawn } = await scrolledRowBin(driver);
    assert.match(name, /^Delete quote Q-000\d{3}$/);
    assert.equal(drawn, true, `the bin of "${name}" has its icon`);
    await driver.actions().move({ origin: bin }).click().perform();
    await driver.wait(async () => (await textOf(driver, 'history-count')) === '299 quotes', 5000, 'the quote deleted');
    assert.equal(await textOf(driver, 'page-notice'), `${name.replace('Delete quote', 'Quote')} deleted. Undo`);
  });

  test('keyboard focus on a quote, its repeat and its bin is outlined inside the row', async () => {
    const { driver } = app;
    await historyTab(driver);
    const ring = () =>
      driver.executeScript(() => {
        const style = getComputedStyle(document.activeElement);
        return `${document.activeElement.className}: ${style.outlineStyle} ${style.outlineWidth} ${style.outlineOffset}`;
      });
    await byId(driver, 'history-search').sendKeys(Key.TAB);
    assert.equal(await ring(), 'history-item: solid 2px -2px');
    for (const button of ['repeat-quote', 'history-delete']) {
      await driver.switchTo().activeElement().sendKeys(Key.TAB);
      assert.equal(await ring(), `${button}: solid 2px -2px`);
    }
  });
});

describe('50,000 quotes through a window-manager close', () => {
  let app;
  before(async () => {
    app = await launch({ windowManager: true });
  });
  after(async () => app?.quit());

  test('raised to 50,000, an import of 50,000 right before the close is all there after a restart', async () => {
    const { driver } = app;
    const book = makeQuoteBook(50000);
    await historyTab(driver);
    assert.equal(await chooseLimit(driver, 50000), null, 'a higher limit asks nothing');
    const notice = await importFile(driver, writeScratch('fifty-thousand.csv', quoteBookCsv(book)));
    assert.equal(notice, 'Imported 50,000 entries.');
    await app.restartAfter('close');

    const stored = await app.storedHistory();
    assert.equal(stored.length, 50000);
    const line = ({ timestamp, Density, Class }) => [timestamp, Density, Class];
    assert.deepEqual([stored[0], stored.at(-1)].map(line), [book[0], book.at(-1)].map(line));
    assert.equal((await app.storedState()).historyLimit, 50000);
    await historyTab(app.driver);
    assert.equal(await textOf(app.driver, 'history-count'), '50,000 quotes');
    const class85 = book.filter((entry) => entry.Class === 85).length;
    assert.equal(await search(app.driver, 'class 85'), `${numberText(class85)} of 50,000 quotes`);
  });
});

// The texts of state documents the book keeps in its `meta` store.
const movedTexts = (driver) =>
  driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const opening = indexedDB.open('tarnwick');
    opening.onsuccess = () => {
      const reading = opening.result.transaction('meta').objectStore('meta').getAll();
      reading.onsuccess = () => done(reading.result.map((record) => record.text));
    };`);

describe('a state document of before the quote book', () => {
  let app;
  after(async () => app?.quit());

  test('its 50 entries move into the book with nothing lost, its text kept, and only once', async () => {
    app = await launch();
    const { driver } = app;
    // A 512 px logo of noise, as large as a photo of that size.
    const logo = await driver.executeScript(() => {
      const canvas = document.createElement('canvas');
      canvas.width = 512;
      canvas.height = 512;
      const context = canvas.getContext('2d');
      const image = context.createImageData(512, 512);
      for (let i = 0; i < image.data.length; i++) image.data[i] = (i * 7919) % 251;
      context.putImageData(image, 0, 0);
      return canvas.toDataURL('image/png');
    });
    const fifty = makeQuoteBook(50);
    const original = JSON.stringify({
      theme: 'dark',
      branding: { name: 'Acme Freight', color: '#aa3300', logo },
      history: fifty,
      units: { dim: 'cm', wt: 'kg' },
      defaults: { L: '48', W: '40', H: '', Weight: '' },
    });
    await driver.executeScript('localStorage.setItem(arguments[0], arguments[1]);', STATE_KEY, original);
    await app.restart();
    const restarted = app.driver;

    const stored = await app.storedState();
    assert.deepEqual(stored.history, fifty);
    assert.equal(stored.branding.logo, logo);
    assert.deepEqual([stored.theme, stored.units, stored.historyLimit], ['dark', { dim: 'cm', wt: 'kg' }, 50]);
    const document = JSON.parse(await restarted.executeScript('return localStorage.getItem(arguments[0]);', STATE_KEY));
    assert.deepEqual(document.history, [], 'the document no longer carries the history');
    assert.deepEqual(await movedTexts(restarted), [original]);

    await app.restart();
    assert.deepEqual((await app.storedState()).history, fifty, 'a second start moves nothing again');
    await historyTab(app.driver);
    assert.equal(await textOf(app.driver, 'history-count'), '50 quotes');
  });

  // No program writes more entries than the limit: the document counts as
  // damaged. The newest up to the limit move; the original text, every
  // entry in it, is kept where the start's notice says.
  test('a document past the limit keeps its original text under the unreadable key', async () => {
    await app?.quit();
    app = await launch();
    const sixty = makeQuoteBook(60);
    const original = JSON.stringify({ history: sixty });
    await app.driver.executeScript('localStorage.setItem(arguments[0], arguments[1]);', STATE_KEY, original);
    await app.restart();
    const { driver } = app;
    assert.match(await textOf(driver, 'page-notice'), /kept in local storage under "tarnwickState\.unreadable"/);
    const unreadable = await driver.executeScript((key) => localStorage.getItem(`${key}.unreadable`), STATE_KEY);
    assert.equal(unreadable, original);
    const [moved] = await movedTexts(driver);
    assert.deepEqual(JSON.parse(moved).history, sixty.slice(0, 50), '`meta` keeps the text that was moved');
  });
});
