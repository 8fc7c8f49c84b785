// The address book and the kept products in the real host: a consignee
// typed once is offered after a restart and fills its field whole, the
// suggestion list worked by keyboard and pointer, a line saved as a product
// filling another line in other units, and both lists exported and
// imported through Settings with duplicates skipped.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By, Key, until } from 'selenium-webdriver';
import { useApp, waitFor } from './harness.mjs';
import { inPieceRow, pieceField } from './pieces.mjs';
import { byId, closeIfOpen, openSettings, showTab } from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';

const WAIT_MS = 10_000;
const CONSIGNEE = ['Beta Supply', '400 Main St', 'Denver, CO 80202', 'Contact: Ann Roe'];
const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-kept-'));

// The shown suggestion list of `field`: its options' texts, the active one's
// text, and the field's own state.
const listState = (driver, field) =>
  driver.executeScript((element) => {
    const list = document.getElementById(element.getAttribute('aria-controls'));
    const active = element.getAttribute('aria-activedescendant');
    return {
      expanded: element.getAttribute('aria-expanded'),
      shown: !list.hidden,
      options: [...list.querySelectorAll('[role="option"]')].map((option) => option.textContent),
      active: active ? document.getElementById(active).textContent : null,
      selected: [...list.querySelectorAll('[aria-selected="true"]')].map((option) => option.textContent),
    };
  }, field);

const waitForList = (driver, field, what, ready) =>
  waitFor(what, WAIT_MS, async () => {
    const state = await listState(driver, field);
    return ready(state) ? state : null;
  });

const noticeText = (driver, prefix) =>
  waitFor(`a notice starting "${prefix}"`, WAIT_MS, () =>
    driver.executeScript((start) => {
      const notice = document.getElementById('page-notice');
      const text = notice?.classList.contains('visible') ? notice.querySelector('.notice-text').textContent : '';
      return text.startsWith(start) ? text : null;
    }, prefix),
  );

const hideNotice = (driver) =>
  driver.executeScript(() => document.getElementById('page-notice')?.classList.remove('visible'));

// Typed into fields that are empty, or (Qty) hold one character.
async function typePallet(driver, index, values) {
  for (const [field, value] of Object.entries(values)) {
    const input = await pieceField(driver, index, field);
    await input.sendKeys(...(field === 'Qty' ? [Key.END, Key.BACK_SPACE] : []), value);
  }
}

// Every field of piece `index` once its description reads `desc`.
const filledLine = (driver, index, desc) =>
  waitFor(`line ${index + 1} filled with ${desc}`, WAIT_MS, async () => {
    const fields = await driver.findElements(By.css(inPieceRow(index, '[data-field]')));
    const values = await driver.executeScript(
      (...elements) =>
        Object.fromEntries(elements.map((f) => [f.dataset.field, f.type === 'checkbox' ? f.checked : f.value])),
      ...fields,
    );
    return values.Desc === desc ? values : null;
  });

async function openDetails(driver) {
  const section = await byId(driver, 'quote-details');
  if ((await section.getAttribute('open')) === null) await section.findElement(By.css('summary')).click();
}

// The consignee field of a new shipment, the details open and no notice over them.
async function emptyConsignee(driver) {
  await hideNotice(driver);
  await byId(driver, 'clear-btn').click();
  await openDetails(driver);
  return byId(driver, 'quote-consignee');
}

const keptCount = (driver, store) =>
  driver.executeAsyncScript((name, done) => {
    const opening = indexedDB.open('tarnwick');
    opening.onsuccess = () => {
      const db = opening.result;
      const counting = db.transaction(name).objectStore(name).count();
      counting.onsuccess = () => {
        db.close();
        done(counting.result);
      };
    };
  }, store);

describe('parties and products remembered', () => {
  const app = useApp({ windowManager: true });

  test('a consignee typed once is offered after a restart and fills its field whole', async () => {
    let { driver } = app;
    await openDetails(driver);
    const consignee = await byId(driver, 'quote-consignee');
    for (const [i, line] of CONSIGNEE.entries()) await consignee.sendKeys(...(i > 0 ? [Key.ENTER] : []), line);
    await typePallet(driver, 0, { L: '48', W: '40', H: '48', Weight: '500' });
    await byId(driver, 'calculate-btn').click();
    await waitFor('the consignee kept', WAIT_MS, async () => (await keptCount(driver, 'parties')) === 1);

    await app.restart();
    ({ driver } = app);
    await openDetails(driver);
    const field = await byId(driver, 'quote-consignee');
    assert.equal(await field.getAttribute('role'), 'combobox');
    await field.sendKeys('denv');
    const offered = await waitForList(driver, field, 'the kept consignee offered', (state) => state.shown);
    assert.deepEqual(offered, {
      expanded: 'true',
      shown: true,
      options: ['Beta Supply 400 Main St, Denver, CO 80202, Ann Roe'],
      active: null,
      selected: [],
    });

    await field.sendKeys(Key.ARROW_DOWN);
    const moved = await listState(driver, field);
    assert.equal(moved.active, offered.options[0], 'Down makes the option active');
    assert.deepEqual(moved.selected, [offered.options[0]]);

    await field.sendKeys(Key.ENTER);
    assert.equal(await field.getAttribute('value'), CONSIGNEE.join('\n'), 'Enter fills every line');
    assert.deepEqual(await listState(driver, field), {
      expanded: 'false',
      shown: false,
      options: [],
      active: null,
      selected: [],
    });
    const stored = await driver.executeScript(() => document.getElementById('quote-consignee').value);
    assert.equal(stored, CONSIGNEE.join('\n'));

    // Escape closes the list and leaves the text as typed.
    await driver.executeScript((element) => element.select(), field);
    await field.sendKeys(Key.BACK_SPACE, 'beta');
    await waitForList(driver, field, 'the list open again', (state) => state.shown);
    await field.sendKeys(Key.ESCAPE);
    assert.equal((await listState(driver, field)).shown, false);
    assert.equal(await field.getAttribute('value'), 'beta');

    // A click on an option chooses it.
    await field.sendKeys(' sup');
    await waitForList(driver, field, 'the list open for a click', (state) => state.shown);
    await app.clickWithPointer(await driver.findElement(By.css('.suggestions:not([hidden]) [role="option"]')));
    await waitFor('the field filled by the click', WAIT_MS, async () =>
      (await field.getAttribute('value')) === CONSIGNEE.join('\n') ? true : null,
    );
  });

  test('in a party field holding a kept party, Down moves down its lines and opens the list only on the last', async () => {
    const { driver } = app;
    const field = await emptyConsignee(driver);
    await driver.executeScript((element) => element.select(), field);
    for (const [i, line] of CONSIGNEE.entries()) await field.sendKeys(...(i > 0 ? [Key.ENTER] : []), line);
    // Keys on the keyboard: the driver's own puts the caret at the end first.
    await app.pressKeys('Escape');
    await app.pressKeys('ctrl+Home');
    const caretLine = () =>
      driver.executeScript((element) => element.value.slice(0, element.selectionStart).split('\n').length, field);
    const seen = [];
    for (let press = 0; press < CONSIGNEE.length; press += 1) {
      await app.pressKeys('Down');
      seen.push({ line: await caretLine(), listShown: (await listState(driver, field)).shown });
    }
    assert.deepEqual(seen, [
      { line: 2, listShown: false },
      { line: 3, listShown: false },
      { line: 4, listShown: false },
      { line: 4, listShown: true },
    ]);
    await app.pressKeys('Escape');
  });

  test('a line saved as a metric product fills a new line in inches, its quantity kept', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    for (const unit of ['cm', 'kg']) await driver.findElement(By.css(`[data-unit="${unit}"]`)).click();
    await typePallet(driver, 0, { L: '120', W: '80', H: '100', Weight: '250', Desc: 'Steel bolts', Nmfc: '123' });
    await app.clickWithPointer(await driver.findElement(By.css(inPieceRow(0, '.save-product'))));
    await noticeText(driver, 'Saved "Steel bolts" as a product.');

    for (const unit of ['in', 'lbs']) await driver.findElement(By.css(`[data-unit="${unit}"]`)).click();
    await byId(driver, 'add-piece-btn').click();
    await typePallet(driver, 1, { Qty: '3' });
    const desc = await pieceField(driver, 1, 'Desc');
    await desc.sendKeys('bol');
    await waitForList(driver, desc, 'the product offered', (state) => state.shown);
    const typed = await filledLine(driver, 1, 'bol');
    await desc.sendKeys(Key.ARROW_DOWN, Key.ENTER);
    const line = await filledLine(driver, 1, 'Steel bolts');
    assert.deepEqual(line, {
      L: '47.24',
      W: '31.5',
      H: '39.37',
      Weight: '551.15',
      Qty: '3',
      Type: 'Pallet',
      Desc: 'Steel bolts',
      Nmfc: '123',
      Hazmat: false,
      Stack: true,
      Packages: '',
      PackageType: '',
      UnNumber: '',
      ShippingName: '',
      HazardClass: '',
      PackingGroup: '',
    });
    // Enter chose the product: no calculation ran.
    assert.equal(await driver.executeScript(() => document.getElementById('class-result').textContent), '--');
    // Ctrl+Z takes the product off again, the line as it was typed.
    await app.pressKeys('ctrl+z');
    assert.deepEqual(await filledLine(driver, 1, 'bol'), typed);
  });

  test('the address book and the products exported and imported again: duplicates skipped and counted', async () => {
    const { driver } = app;
    // The notice would stand over the dialog's buttons.
    await hideNotice(driver);
    await openSettings(driver);
    await showTab(driver, 'addresses');
    await byId(driver, 'export-addresses-btn').click();
    const addresses = readFileSync(await app.waitForDownload(/^freight-addresses-.*\.csv$/), 'utf8');
    assert.match(addresses, /^\uFEFF"Name","Address 1","Address 2","Contact","Phone"\n"Beta Supply"/);

    const cases = [
      [
        'import-addresses-file',
        'addresses-again.csv',
        `${addresses}\nGamma Co,1 Elm St,Austin TX,,\nGamma Co,1 Elm St,Austin TX,,\n`,
        'Imported 1 address. Skipped 2 duplicates.',
      ],
      [
        'import-addresses-file',
        'addresses-same.csv',
        addresses,
        'No new addresses were imported. Skipped 1 duplicate.',
      ],
    ];
    await showTab(driver, 'products');
    await hideNotice(driver);
    await byId(driver, 'export-products-btn').click();
    const products = readFileSync(await app.waitForDownload(/^freight-products-.*\.csv$/), 'utf8');
    assert.match(products, /"Steel bolts","47.24","31.5","39.37","551.15","Pallet","123","no","yes"/);
    const many = Array.from({ length: 2000 }, (_, k) => `Item ${k},10,10,10,${k + 1},,,,`).join('\n');
    cases.push([
      'import-products-file',
      'products-list.csv',
      `${products}\n${many}\n`,
      'Imported 2,000 products. Skipped 1 duplicate.',
    ]);
    for (const [fieldId, name, text, notice] of cases) {
      await hideNotice(driver);
      const path = join(scratch, name);
      writeFileSync(path, text);
      await byId(driver, fieldId).sendKeys(path);
      assert.equal(await noticeText(driver, notice.slice(0, 8)), notice, name);
    }
    // Every product is in the list: the last by name is there at its foot.
    assert.equal(await byId(driver, 'products-count').getText(), '2,001 products');
    await driver.executeScript(() => {
      const list = document.getElementById('products-list');
      list.scrollTop = list.scrollHeight;
    });
    await waitFor('the last product drawn at the foot of the list', WAIT_MS, async () => {
      const names = await driver.executeScript(() =>
        [...document.querySelectorAll('#products-list .kept-main')].map((n) => n.textContent),
      );
      return names.at(-1) === 'Steel bolts' ? true : null;
    });
    await byId(driver, 'products-search').sendKeys('item 1999');
    await waitFor('the product found by typing', WAIT_MS, async () => {
      const names = await driver.executeScript(() =>
        [...document.querySelectorAll('#products-list .kept-main')].map((n) => n.textContent),
      );
      return names.length === 1 && names[0] === 'Item 1999' ? true : null;
    });
    assert.equal(await keptCount(driver, 'products'), 2001);
    await closeIfOpen(driver);
  });

  test('an address deleted in Settings comes back with Undo', async () => {
    const { driver } = app;
    await hideNotice(driver);
    await openSettings(driver);
    await showTab(driver, 'addresses');
    const before = await keptCount(driver, 'parties');
    await driver.findElement(By.css('#addresses-list .kept-delete-btn[aria-label="Delete Gamma Co"]')).click();
    await noticeText(driver, 'Gamma Co deleted.');
    assert.equal(await keptCount(driver, 'parties'), before - 1);
    await driver.findElement(By.css('#page-notice .notice-action')).click();
    await noticeText(driver, 'Gamma Co restored.');
    assert.equal(await keptCount(driver, 'parties'), before);
    await closeIfOpen(driver);
  });

  test("the list by keyboard: Up goes round, leaving closes it, Enter with none active is the field's; a chosen party is the shipment's", async () => {
    const { driver } = app;
    const field = await emptyConsignee(driver);
    // Both kept parties are on a street.
    await field.sendKeys('st');
    const { options } = await waitForList(driver, field, 'both parties offered', (state) => state.options.length === 2);
    const moves = [
      [Key.ARROW_DOWN, options[0]],
      [Key.ARROW_UP, options[1]],
      [Key.ARROW_UP, options[0]],
      [Key.ARROW_DOWN, options[1]],
      [Key.ARROW_DOWN, options[0]],
    ];
    for (const [key, active] of moves) {
      await field.sendKeys(key);
      assert.equal(
        (await listState(driver, field)).active,
        active,
        `${key === Key.ARROW_UP ? 'Up' : 'Down'} to ${active}`,
      );
    }

    await field.sendKeys(Key.TAB);
    assert.deepEqual(await listState(driver, field), {
      expanded: 'false',
      shown: false,
      options: [],
      active: null,
      selected: [],
    });
    assert.equal(await field.getAttribute('value'), 'st', 'leaving chooses nothing');

    // Back in the field, Down opens the list again and Enter chooses.
    await driver.actions().keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT).perform();
    await field.sendKeys(Key.ARROW_DOWN);
    await waitForList(driver, field, 'the list opened by Down', (state) => state.shown);
    await field.sendKeys(Key.ARROW_DOWN, Key.ENTER);
    const chosen = await field.getAttribute('value');
    assert.ok(options[0].startsWith(`${chosen.split('\n')[0]} `), `${chosen} is the first offered`);

    // Enter in a description whose list has no active option calculates, as
    // Enter in any piece field does, and leaves the list as it was.
    await typePallet(driver, 0, { L: '48', W: '40', H: '48', Weight: '500' });
    const desc = await pieceField(driver, 0, 'Desc');
    await desc.sendKeys('bol');
    const offered = await waitForList(driver, desc, 'the product offered', (state) => state.shown);
    await desc.sendKeys(Key.ENTER);
    await waitFor('the class', WAIT_MS, async () => (await byId(driver, 'class-result').getText()) !== '--');
    assert.deepEqual(await listState(driver, desc), offered, 'Enter left the list alone');
    assert.equal((await filledLine(driver, 0, 'bol')).Nmfc, '', 'no product on the line');
    const [quote] = await app.storedHistory();
    assert.equal(quote.details.consignee, chosen, 'the quote kept holds the chosen party');
  });

  test('a product added in Settings keeps every field through an edit, never takes a kept name, and fills a line', async () => {
    const { driver } = app;
    await hideNotice(driver);
    await openSettings(driver);
    await showTab(driver, 'products');
    await app.clickWithPointer(await byId(driver, 'add-products-btn'));
    const form = () => driver.wait(until.elementLocated(By.css('#products-editor .kept-edit')), WAIT_MS, 'no form');
    const formField = async (name) => (await form()).findElement(By.css(`[name="${name}"]`));
    assert.equal(await (await form()).getAttribute('aria-label'), 'New product');
    for (const [name, value] of Object.entries({
      name: 'Paint cans',
      L: '40',
      W: '48',
      H: '30',
      Weight: '350',
      PackageType: 'Cans',
      UnNumber: 'UN1263',
      ShippingName: 'Paint',
      HazardClass: '3',
    })) {
      await (await formField(name)).sendKeys(value);
    }
    await (await formField('Hazmat')).sendKeys(Key.SPACE);
    await (await formField('HazardClass')).sendKeys(Key.ENTER);
    const shown = () =>
      driver.executeScript(() => [...document.querySelectorAll('#products-list .kept-main')].map((n) => n.textContent));
    await waitFor('the new product shown', WAIT_MS, async () =>
      (await shown()).join() === 'Paint cans' ? true : null,
    );

    // Renamed onto a kept product: refused, both kept as they were.
    await app.clickWithPointer(await driver.findElement(By.css('#products-list [aria-label="Edit Paint cans"]')));
    const name = await formField('name');
    // (A chord and the keys after it in one call lose the Enter in this driver.)
    await name.sendKeys(Key.chord(Key.CONTROL, 'a'));
    await name.sendKeys('steel BOLTS', Key.ENTER);
    assert.equal(
      await noticeText(driver, 'Paint cans was not changed'),
      'Paint cans was not changed: Steel bolts is kept already.',
    );
    await name.sendKeys(Key.chord(Key.CONTROL, 'a'));
    await name.sendKeys('Paint cans, 5 gal', Key.ENTER);
    await waitFor('the product renamed', WAIT_MS, async () =>
      (await shown()).length === 0 || (await shown()).includes('Paint cans, 5 gal') ? true : null,
    );
    await closeIfOpen(driver);

    await byId(driver, 'clear-btn').click();
    const desc = await pieceField(driver, 0, 'Desc');
    await desc.sendKeys('paint');
    await waitForList(driver, desc, 'the added product offered', (state) => state.options.length === 1);
    await desc.sendKeys(Key.ARROW_DOWN, Key.ENTER);
    const line = await filledLine(driver, 0, 'Paint cans, 5 gal');
    assert.deepEqual(
      [
        line.L,
        line.W,
        line.H,
        line.Weight,
        line.Hazmat,
        line.PackageType,
        line.UnNumber,
        line.ShippingName,
        line.HazardClass,
      ],
      ['40', '48', '30', '350', true, 'Cans', 'UN1263', 'Paint', '3'],
    );
    assert.equal(await keptCount(driver, 'products'), 2002);
  });
});

describe('a quote book of the version before the address book', () => {
  const app = useApp();
  const QUOTES = 1000;

  test('the upgrade keeps every one of its 1,000 quotes and adds the address book', async () => {
    // The page lets go of its database when asked to, so the book can be
    // made again as the earlier version kept it: quotes and meta only.
    const made = await app.driver.executeAsyncScript(
      (count, entry, done) => {
        const deleting = indexedDB.deleteDatabase('tarnwick');
        deleting.onerror = () => done(String(deleting.error));
        deleting.onsuccess = () => {
          const opening = indexedDB.open('tarnwick', 1);
          opening.onupgradeneeded = () => {
            opening.result.createObjectStore('quotes', { keyPath: 'id' });
            opening.result.createObjectStore('meta');
          };
          opening.onsuccess = () => {
            const db = opening.result;
            const transaction = db.transaction(['quotes', 'meta'], 'readwrite');
            const start = Date.parse(entry.timestamp);
            for (let id = 1; id <= count; id += 1) {
              const timestamp = new Date(start + id * 60000).toISOString();
              transaction.objectStore('quotes').put({ id, entry: { ...entry, timestamp } });
            }
            transaction.objectStore('meta').put(5000, 'limit');
            transaction.oncomplete = () => {
              db.close();
              done('made');
            };
          };
        };
      },
      QUOTES,
      palletEntry(),
    );
    assert.equal(made, 'made');

    await app.restart();
    const { driver } = app;
    const book = await app.storedHistory();
    assert.equal(book.length, QUOTES);
    const expected = Array.from({ length: QUOTES }, (_, k) =>
      new Date(Date.parse(palletEntry().timestamp) + (QUOTES - k) * 60000).toISOString(),
    );
    assert.deepEqual(
      book.map((entry) => entry.timestamp),
      expected,
    );
    const stores = await driver.executeAsyncScript((done) => {
      const opening = indexedDB.open('tarnwick');
      opening.onsuccess = () => {
        const db = opening.result;
        done({ version: db.version, stores: [...db.objectStoreNames] });
        db.close();
      };
    });
    assert.deepEqual(stores, { version: 2, stores: ['meta', 'parties', 'products', 'quotes'] });

    await openDetails(driver);
    await (await byId(driver, 'quote-consignee')).sendKeys('Gamma Co');
    await typePallet(driver, 0, { L: '48', W: '40', H: '48', Weight: '500' });
    await byId(driver, 'calculate-btn').click();
    await waitFor('the consignee kept in the upgraded book', WAIT_MS, async () =>
      (await keptCount(driver, 'parties')) === 1 ? true : null,
    );
    assert.equal((await app.storedHistory()).length, QUOTES + 1);
  });
});
