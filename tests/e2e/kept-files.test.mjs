// Address and product files from elsewhere, chosen through Settings' file
// fields: one of the other kind is refused, naming what it is, and an
// address file's separate City, State and ZIP columns make one line.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { useApp, waitFor } from './harness.mjs';
import { byId, openSettings, showTab } from './dialog.mjs';

const WAIT_MS = 10_000;
const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-kept-files-'));
const PRODUCTS = 'Description,Length (in),Width (in),Height (in),Weight (lbs)\nSteel bolts,48,40,36,500\n';
const ADDRESSES = 'Company,Street,City,State,ZIP,Phone\nDelta Freight,9 Oak Ave,Dallas,TX,75201,555-0100\n';

// The notice the import gave, once it has changed from `before`.
const noticeAfter = (driver, before) =>
  waitFor('the import notice', WAIT_MS, () =>
    driver.executeScript((earlier) => {
      const notice = document.getElementById('page-notice');
      const text = notice?.classList.contains('visible') ? notice.querySelector('.notice-text').textContent : '';
      return text && text !== earlier ? text : null;
    }, before),
  );

// What the list of `list` shows: each kept one's name and detail.
const shownList = (driver, list) =>
  driver.executeScript(
    (id) =>
      [...document.querySelectorAll(`#${id}-list .kept-row`)].map((row) => [
        row.querySelector('.kept-main').textContent,
        row.querySelector('.kept-detail').textContent,
      ]),
    list,
  );

describe('kept files of another program', () => {
  const app = useApp();

  test('a file of the other kind is refused by name; City, State and ZIP make the last address line', async () => {
    const { driver } = app;
    await openSettings(driver);
    const cases = [
      [
        'addresses',
        'products.csv',
        PRODUCTS,
        'Nothing was imported: the file is a list of products (its first line names "Description", "Length (in)"…): import it under Products.',
      ],
      [
        'products',
        'addresses.csv',
        ADDRESSES,
        'Nothing was imported: the file is a list of addresses (its first line names "Company", "Street"…): import it under Addresses.',
      ],
      ['addresses', 'addresses.csv', ADDRESSES, 'Imported 1 address.'],
    ];
    let notice = '';
    for (const [list, name, text, expected] of cases) {
      await showTab(driver, list);
      const path = join(scratch, name);
      writeFileSync(path, text);
      await byId(driver, `import-${list}-file`).sendKeys(path);
      notice = await noticeAfter(driver, notice);
      assert.equal(notice, expected, `${name} into ${list}`);
    }
    await showTab(driver, 'products');
    assert.deepEqual(await shownList(driver, 'products'), [], 'no product named "Company"');
    await showTab(driver, 'addresses');
    const [[main, detail]] = await shownList(driver, 'addresses');
    assert.equal(main, 'Delta Freight');
    assert.match(detail, /9 Oak Ave.*Dallas TX 75201/);
  });
});
