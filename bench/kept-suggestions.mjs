// Suggestions while typing with a full address book and product list
// (5,000 parties and 5,000 products), in the real engine: each keystroke's
// time from the key to the list drawn, typed into the consignee field and a
// line's description; and the start-up (a restart to the page loaded; the
// lists are read beside it) with both stores full beside one with them
// empty.
//   TARNWICK_HOST=build/test/host/tarnwick-automation dbus-run-session -- node bench/kept-suggestions.mjs
// (BENCH_RUNS sets the start-up runs, default 5.)
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { By } from 'selenium-webdriver';
import { launch } from '../tests/e2e/harness.mjs';
import { summary } from './lib/stats.mjs';
import { keptParty } from '../page/src/core/parties/party.js';
import { keptProduct } from '../page/src/core/products/product.js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
process.env.TARNWICK_HOST ??= join(root, 'build/test/host/tarnwick-automation');
const runs = Number(process.env.BENCH_RUNS ?? 5);
const KEPT = 5000;
const CITIES = ['Denver, CO', 'Austin, TX', 'Chicago, IL', 'Tulsa, OK', 'Reno, NV', 'Boise, ID'];
const WORDS = ['Supply', 'Traders', 'Logistics', 'Foods', 'Steel', 'Paper', 'Parts', 'Tools'];

const parties = Array.from({ length: KEPT }, (_, k) =>
  keptParty(
    {
      name: `${WORDS[k % WORDS.length]} ${WORDS[(k >> 3) % WORDS.length]} ${k}`,
      address: [`${100 + k} Main St`, CITIES[k % CITIES.length]],
      contact: '',
      phone: '',
    },
    new Date(Date.UTC(2026, 0, 1) + k * 60000).toISOString(),
  ),
);
const products = Array.from({ length: KEPT }, (_, k) =>
  keptProduct(
    {
      name: `${WORDS[k % WORDS.length]} item ${k}`,
      units: { dim: 'in', wt: 'lbs' },
      L: '48',
      W: '40',
      H: String(10 + (k % 60)),
      Weight: String(100 + k),
      Type: 'Pallet',
      Nmfc: String(100000 + k),
      Hazmat: false,
      Stack: true,
    },
    '',
  ),
);

const fill = (driver, lists) =>
  driver.executeAsyncScript((given, done) => {
    const opening = indexedDB.open('tarnwick');
    opening.onsuccess = () => {
      const db = opening.result;
      const transaction = db.transaction(Object.keys(given), 'readwrite');
      for (const [name, records] of Object.entries(given)) {
        const store = transaction.objectStore(name);
        for (const record of records) store.put(record);
      }
      transaction.oncomplete = () => {
        db.close();
        done('written');
      };
    };
  }, lists);

// Each key typed into `field` (real keystrokes), timed in the page from the
// key down to the list drawn with its options.
async function keystrokes(driver, field, text) {
  // A line's field becomes a combobox as it takes the focus.
  await field.click();
  await driver.executeScript((element) => {
    window.benchKeys = [];
    const list = document.getElementById(element.getAttribute('aria-controls'));
    let down = 0;
    element.addEventListener('keydown', () => (down = performance.now()), true);
    new MutationObserver(() => {
      void document.body.offsetHeight;
      window.benchKeys.push(performance.now() - down);
    }).observe(list, { childList: true });
  }, field);
  for (const key of text) await field.sendKeys(key);
  await new Promise((resolve) => setTimeout(resolve, 300));
  return driver.executeScript(() => window.benchKeys);
}

async function startUps(app, label) {
  const times = [];
  for (let k = 0; k < runs; k++) {
    const started = performance.now();
    await app.restart();
    times.push(performance.now() - started);
  }
  const { median, min, max } = summary(times);
  console.log(`start-up, ${label}: median ${median.toFixed(0)} ms (min ${min.toFixed(0)}, max ${max.toFixed(0)})`);
}

const app = await launch();
try {
  await startUps(app, 'stores empty');
  await fill(app.driver, { parties, products });
  await startUps(app, `${KEPT} parties and ${KEPT} products`);
  const { driver } = app;
  await driver.findElement(By.css('#quote-details summary')).click();
  const typed = [
    ['consignee', await driver.findElement(By.id('quote-consignee')), 'steel sup'],
    ['description', await driver.findElement(By.css('#pieces-container [data-field="Desc"]')), 'paper item'],
  ];
  for (const [name, field, text] of typed) {
    const times = await keystrokes(driver, field, text);
    const { median, max } = summary(times);
    console.log(
      `keystroke to suggestions, ${name} ("${text}"): median ${median.toFixed(1)} ms, longest ${max.toFixed(1)} ms`,
    );
  }
} finally {
  await app.quit();
}
