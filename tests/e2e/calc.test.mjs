import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { By, Key } from 'selenium-webdriver';
import { useApp, withApp } from './harness.mjs';
import { inPieceRow } from './pieces.mjs';
import { allowQuoteBookWrites, refuseQuoteBookWrites } from './dialog.mjs';
import { quoteDates } from '../../page/src/core/shipment/quote-number.js';

const INVALID_MESSAGE = 'All pieces need valid dimensions and weight.';

// What the page shows of pieces, results and errors, read in one script.
function pageView(driver) {
  return driver.executeScript(() => {
    const text = (id) => document.getElementById(id).textContent;
    const rows = [...document.querySelectorAll('#pieces-container .piece-row')];
    return {
      rows: rows.map((row) =>
        [...row.querySelectorAll(':scope > input:not([data-field="Qty"])')].map((input) => input.value),
      ),
      numbers: rows.map((row) => row.querySelector('.piece-num').textContent),
      marked: [...document.querySelectorAll('.input-error')].map(
        (el) => `${el.closest('[data-row-index]').dataset.rowIndex}${el.dataset.field}`,
      ),
      errorLine: document.getElementById('err-pieces').classList.contains('visible') ? text('err-pieces') : null,
      classText: text('class-result'),
      densityText: text('density-result'),
      active: document.getElementById('results-area').classList.contains('active'),
      highlighted: [...document.querySelectorAll('.highlight-row')].map((row) => row.id),
      marker: document.getElementById('gauge-marker').style.left,
      headers: ['hdr-l', 'hdr-w', 'hdr-h', 'hdr-wt'].map(text),
      activeUnits: [...document.querySelectorAll('.unit-toggle .active')].map((b) => b.dataset.unit),
    };
  });
}

const storedText = (driver) => driver.executeScript(() => localStorage.getItem('tarnwickState'));

async function clearForm(driver) {
  await driver.findElement(By.id('clear-btn')).click();
}

async function typeRow(driver, index, values) {
  const inputs = await driver.findElements(By.css(`#pieces-container .piece-row:nth-child(${index + 1}) input`));
  for (const [k, value] of values.entries()) if (value !== '') await inputs[k].sendKeys(value);
  return inputs;
}

// "Add Piece", then types into the new row; `enter` ends with Enter in its
// weight input, otherwise nothing starts the calculation.
async function appendRow(driver, values, { enter = false } = {}) {
  await driver.findElement(By.id('add-piece-btn')).click();
  const count = await driver.executeScript(() => document.querySelectorAll('#pieces-container .piece-row').length);
  const inputs = await typeRow(driver, count - 1, values);
  if (enter) await inputs[3].sendKeys(Key.ENTER);
}

// Types the pieces into the empty form, adding rows as needed; `enter` ends
// with Enter in the last row's weight input.
async function typePieces(driver, [first, ...rest], { enter = true } = {}) {
  const inputs = await typeRow(driver, 0, first);
  if (rest.length === 0) {
    if (enter) await inputs[3].sendKeys(Key.ENTER);
    return;
  }
  for (const [i, values] of rest.entries()) await appendRow(driver, values, { enter: enter && i === rest.length - 1 });
}

async function clickUnit(driver, unit) {
  await driver.findElement(By.css(`.unit-toggle [data-unit="${unit}"]`)).click();
}

describe('calculation in the page', () => {
  const app = useApp();

  test('first run: one empty row, no result, the reference table filled', async () => {
    const view = await pageView(app.driver);
    assert.deepEqual(view.rows, [['', '', '', '']]);
    assert.equal(view.classText, '--');
    assert.equal(view.densityText, '0.00');
    assert.deepEqual(view.headers, ['L (in)', 'W (in)', 'H (in)', 'Wt (lbs)']);
    const themeIcon = await app.driver.executeScript(() =>
      document.querySelector('#theme-toggle [data-lucide]').getAttribute('data-lucide'),
    );
    assert.equal(themeIcon, 'moon');
    const reference = await app.driver.executeScript(() =>
      [...document.querySelectorAll('#ref-table-body tr')].map((row) => [
        row.id,
        ...[...row.cells].map((c) => c.textContent),
      ]),
    );
    assert.equal(reference.length, 18);
    assert.deepEqual(reference[0], ['row-50', 'Class 50', '50+ lbs/ft³', 'Heavy machinery']);
    assert.deepEqual(reference[5], ['row-77.5', 'Class 77.5', '13.5+ lbs/ft³', 'Tires']);
    assert.deepEqual(reference[17], ['row-500', 'Class 500', 'under 1 lbs/ft³', 'Gold dust']);
    const deleteHidden = await app.driver.executeScript(
      () => getComputedStyle(document.querySelector('.piece-delete')).visibility,
    );
    assert.equal(deleteHidden, 'hidden');
  });

  // [name, units to click first, typed pieces, class, density, marker]
  const cases = [
    ['a threshold missed by a hair', [], [['7', '3', '48', '17.5']], '65', '30.00', '60%'],
    ['exactly halfway: 10.125', [], [['24', '24', '24', '81']], '100', '10.13', '20.25%'],
    [
      'two pieces from the totals',
      [],
      [
        ['12', '12', '12', '60'],
        ['24', '24', '24', '8'],
      ],
      '125',
      '7.56',
      null,
    ],
    ['centimetres and kilograms', ['cm', 'kg'], [['121.92', '101.6', '121.92', '226.8']], '100', '9.38', null],
    ['half a pound per cubic foot', [], [['12', '12', '12', '0.5']], '500', '0.50', '1%'],
  ];
  for (const [name, units, pieces, classText, densityText, marker] of cases) {
    test(`typing and Enter shows the result: ${name}`, async () => {
      const { driver } = app;
      await clickUnit(driver, 'in');
      await clickUnit(driver, 'lbs');
      await clearForm(driver);
      for (const unit of units) await clickUnit(driver, unit);
      const historyBefore = (await app.storedHistory()).length;
      await typePieces(driver, pieces);
      const view = await pageView(driver);
      assert.equal(view.classText, classText);
      assert.equal(view.densityText, densityText);
      assert.equal(view.active, true);
      assert.deepEqual(view.highlighted, [`row-${classText}`]);
      if (marker) assert.equal(view.marker, marker);
      const stored = await app.storedState();
      assert.equal(stored.history.length, historyBefore + 1);
      const entry = stored.history[0];
      assert.deepEqual(
        entry.pieces,
        pieces.map(([L, W, H, Weight]) => ({ L, W, H, Weight })),
      );
      assert.equal(entry.Density, densityText);
      assert.equal(entry.Class, Number(classText));
      assert.match(entry.timestamp, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
      assert.deepEqual(Object.keys(entry), [
        'pieces',
        'L',
        'W',
        'H',
        'Weight',
        'Density',
        'Class',
        'timestamp',
        'units',
        // the quote number a new shipment is offered
        'details',
      ]);
      assert.deepEqual(entry.details, { reference: 'Q-000001' });
    });
  }

  test('an invalid piece among valid ones marks only its failing inputs and changes nothing else', async () => {
    const { driver } = app;
    await clickUnit(driver, 'in');
    await clickUnit(driver, 'lbs');
    await clearForm(driver);
    await typePieces(driver, [['24', '24', '24', '81']]);
    const shown = await pageView(driver);
    const storedBefore = await storedText(driver);

    await appendRow(driver, ['12', '0', '', '5']);
    await appendRow(driver, ['24', '24', '24', '81']);
    await driver.findElement(By.id('calculate-btn')).click();
    const view = await pageView(driver);
    assert.deepEqual(view.marked, ['1W', '1H']);
    assert.equal(view.errorLine, INVALID_MESSAGE);
    for (const key of ['classText', 'densityText', 'active', 'highlighted', 'marker'])
      assert.deepEqual(view[key], shown[key]);
    assert.equal(await storedText(driver), storedBefore);

    // Adding a row redraws without marks; the error line stays until the next calculation.
    await driver.findElement(By.id('add-piece-btn')).click();
    const redrawn = await pageView(driver);
    assert.deepEqual(redrawn.marked, []);
    assert.equal(redrawn.errorLine, INVALID_MESSAGE);
  });

  // [name, the second row typed, marked inputs, error line, the marked fields' messages]
  const refusals = [
    [
      'values no LTL piece has',
      ['1e308', '40', '48', '12345678901234567890'],
      ['1L', '1Weight'],
      /^No LTL piece is that large: a side is at most 1,000 in \(2,540 cm\) and a piece weighs at most 50,000 lbs \(22,680 kg\)/,
      [
        'Piece 2: length is past what any LTL piece can be: at most 1,000 in (2,540 cm)',
        'Piece 2: weight is past what any LTL piece can be: at most 50,000 lbs (22,680 kg)',
      ],
    ],
    [
      'values beyond the range of numbers',
      ['1e-200', '1e-200', '1', '5'],
      ['1L', '1W', '1H'],
      /too large or too small/,
      ['length', 'width', 'height'].map((name) => `Piece 2: ${name} is too large or too small to calculate with`),
    ],
  ];
  for (const [name, row, marked, errorLine, faults] of refusals) {
    test(`${name} are refused with the inputs marked`, async () => {
      const { driver } = app;
      await clickUnit(driver, 'in');
      await clickUnit(driver, 'lbs');
      await clearForm(driver);
      await typePieces(driver, [['48', '40', '48', '500']]);
      const storedBefore = await storedText(driver);
      await appendRow(driver, row, { enter: true });
      const view = await pageView(driver);
      assert.deepEqual(view.marked, marked);
      assert.match(view.errorLine, errorLine);
      const shownFaults = await driver.executeScript(() =>
        [...document.querySelectorAll('#piece-faults li')].map((li) => li.textContent),
      );
      assert.deepEqual(shownFaults, faults);
      assert.equal(view.classText, '100');
      assert.equal(view.densityText, '9.38');
      assert.equal(await storedText(driver), storedBefore);
    });
  }

  test('deleting a row renumbers the rest and keeps their values', async () => {
    const { driver } = app;
    await clearForm(driver);
    await typePieces(
      driver,
      [
        ['1', '1', '1', '1'],
        ['2', '2', '2', '2'],
      ],
      { enter: false },
    );
    await driver.findElement(By.id('add-piece-btn')).click();
    const focused = await driver.executeScript(
      () => document.activeElement.closest('[data-row-index]').dataset.rowIndex + document.activeElement.dataset.field,
    );
    assert.equal(focused, '2L', 'the cursor is in the new row');
    await typeRow(driver, 2, ['3', '3', '3', '3']);
    const remove = await driver.findElement(By.css(inPieceRow(1, '.piece-delete')));
    // Three two-line rows are taller than the list's frame: scrolled to, as a user would.
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" })', remove);
    await remove.click();
    const view = await pageView(driver);
    assert.deepEqual(view.numbers, ['1', '2']);
    assert.deepEqual(view.rows, [
      ['1', '1', '1', '1'],
      ['3', '3', '3', '3'],
    ]);
  });

  test('unit switches convert the shown values and the headers, and are saved', async () => {
    const { driver } = app;
    await clickUnit(driver, 'in');
    await clickUnit(driver, 'lbs');
    await clearForm(driver);
    await typePieces(
      driver,
      [
        ['48', '40', '48', '500'],
        ['', '0', '', '1'],
      ],
      { enter: false },
    );
    const steps = [
      [
        'cm',
        [
          ['121.92', '101.6', '121.92', '500'],
          ['', '0', '', '1'],
        ],
        ['L (cm)', 'W (cm)', 'H (cm)', 'Wt (lbs)'],
      ],
      [
        'kg',
        [
          ['121.92', '101.6', '121.92', '226.8'],
          ['', '0', '', '0.45'],
        ],
        ['L (cm)', 'W (cm)', 'H (cm)', 'Wt (kg)'],
      ],
      [
        'in',
        [
          ['48', '40', '48', '226.8'],
          ['', '0', '', '0.45'],
        ],
        ['L (in)', 'W (in)', 'H (in)', 'Wt (kg)'],
      ],
      [
        'lbs',
        [
          ['48', '40', '48', '500.01'],
          ['', '0', '', '0.99'],
        ],
        ['L (in)', 'W (in)', 'H (in)', 'Wt (lbs)'],
      ],
    ];
    for (const [unit, rows, headers] of steps) {
      await clickUnit(driver, unit);
      const view = await pageView(driver);
      assert.deepEqual(view.rows, rows, `after ${unit}`);
      assert.deepEqual(view.headers, headers, `after ${unit}`);
      assert.ok(view.activeUnits.includes(unit));
      const { units } = await app.storedState();
      assert.ok(units.dim === unit || units.wt === unit);
    }
    // The unit already selected changes nothing and saves nothing.
    const before = await storedText(driver);
    await driver.executeScript(() => localStorage.setItem('tarnwickState', 'marker'));
    await clickUnit(driver, 'lbs');
    assert.equal(await storedText(driver), 'marker');
    assert.deepEqual((await pageView(driver)).rows, steps[3][1]);
    await driver.executeScript((text) => localStorage.setItem('tarnwickState', text), before);
  });

  test('Copy puts the summary on the clipboard and the label returns after 2 s', async () => {
    const { driver } = app;
    await clickUnit(driver, 'in');
    await clickUnit(driver, 'lbs');
    await clearForm(driver);
    const copyButton = await driver.findElement(By.id('copy-btn'));
    await copyButton.click(); // no result: nothing happens
    assert.equal(await copyButton.getText(), 'Copy');

    await typePieces(driver, [['48', '40', '48', '500']]);
    await copyButton.click();
    await driver.wait(async () => (await copyButton.getText()) === 'Copied!', 2000);
    const scaleLine = 'Density scale: Classic (18 classes)';
    // The quote number a new shipment is offered comes with it, and the
    // quote's dates, each line's density and class and the totals, as the
    // quote prints them; the way to a cheaper class stays the shipper's.
    const { issued, validUntil } = quoteDates(new Date(), 30);
    const summary = [
      'Freight Class: 100',
      'Density: 9.38 lb/ft³',
      scaleLine,
      'Quote: Q-000001',
      `Date: ${issued}`,
      `Valid until: ${validUntil}`,
      '  Line 1: 48×40×48 in, 500 lbs, 9.38 lb/ft³ · class 100',
      'Total: 1 piece · 500.0 lbs · 53.333 ft³',
    ].join('\n');
    assert.equal(await app.clipboard(), summary);
    assert.match(await copyButton.getAttribute('class'), /\bcopied\b/);

    // Pieces changed under the result: it stays off the clipboard, and the
    // refusal's label, too, stays 2 s after the last click.
    await driver.findElement(By.id('add-piece-btn')).click();
    await clickUnit(driver, 'cm');
    await sleep(1500);
    await copyButton.click();
    const secondCopy = Date.now();
    await sleep(1000); // over 2 s after the first copy, 1 s after the second
    assert.equal(await copyButton.getText(), 'Recalculate first');
    assert.equal(await app.clipboard(), summary);
    await sleep(secondCopy + 2500 - Date.now());
    assert.equal(await copyButton.getText(), 'Copy');
    assert.doesNotMatch(await copyButton.getAttribute('class'), /\b(copied|refused)\b/);
    const icon = await driver.executeScript(() =>
      document.querySelector('#copy-btn [data-lucide]').getAttribute('data-lucide'),
    );
    assert.equal(icon, 'copy');
  });

  test('an entry the quote book cannot write ends the calculation and says so; memory stays as stored', async () => {
    const { driver } = app;
    await clickUnit(driver, 'in');
    await clearForm(driver);
    await typePieces(driver, [['24', '24', '24', '81']]);
    const historyBefore = (await app.storedState()).history.length;
    await refuseQuoteBookWrites(driver);
    await clearForm(driver);
    await typePieces(driver, [['12', '12', '12', '50']]);
    const view = await pageView(driver);
    assert.equal(view.classText, '--', 'the result is not shown');
    const notice = await driver.executeScript(() => {
      const element = document.getElementById('page-notice');
      return element && element.classList.contains('visible') ? element.textContent : null;
    });
    assert.match(notice, /This calculation could not be saved: the quote book refused it \(AbortError\)/);
    assert.equal((await app.storedState()).history.length, historyBefore);

    await allowQuoteBookWrites(driver);
    await driver.findElement(By.id('calculate-btn')).click();
    assert.equal((await pageView(driver)).classText, '50');
    // The refused entry is in neither the book nor the list in memory.
    const history = (await app.storedState()).history;
    assert.equal(history.length, historyBefore + 1);
    assert.equal(history[0].Density, '50.00');
    const counted = await driver.executeScript(() => document.getElementById('history-count').textContent);
    assert.equal(counted, `${historyBefore + 1} quote${historyBefore === 0 ? '' : 's'}`);
  });
});

describe('what survives a restart', () => {
  test('theme and units come back; pieces and the result do not', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await driver.findElement(By.id('theme-toggle')).click();
      await clickUnit(driver, 'cm');
      await clickUnit(driver, 'kg');
      await typePieces(driver, [['100', '100', '100', '200']]);
      assert.notEqual((await pageView(driver)).classText, '--');

      await app.restart();
      const view = await pageView(app.driver);
      assert.deepEqual(view.rows, [['', '', '', '']]);
      assert.equal(view.classText, '--');
      assert.equal(view.densityText, '0.00');
      assert.equal(view.active, false);
      assert.deepEqual(view.activeUnits, ['cm', 'kg']);
      assert.deepEqual(view.headers, ['L (cm)', 'W (cm)', 'H (cm)', 'Wt (kg)']);
      const theme = await app.driver.executeScript(() => ({
        body: document.body.className,
        icon: document.querySelector('#theme-toggle [data-lucide]').getAttribute('data-lucide'),
      }));
      assert.deepEqual(theme, { body: 'dark-mode', icon: 'sun' });

      await app.driver.findElement(By.id('theme-toggle')).click();
      assert.equal((await app.storedState()).theme, 'light');
    });
  });

  test('the default piece opens in the saved units', async () => {
    const defaults = { L: '48', W: '40', H: '', Weight: '500' };
    await withApp({ state: { units: { dim: 'cm', wt: 'lbs' }, defaults } }, async (app) => {
      assert.deepEqual((await pageView(app.driver)).rows, [['121.92', '101.6', '', '500']]);
    });
  });

  test('a stored document that is not JSON still opens a working page and the text is kept', async () => {
    const corrupt = '{"theme":"dark",';
    await withApp({ state: corrupt }, async (app) => {
      const { driver } = app;
      const notice = await driver.executeScript(() => document.getElementById('page-notice')?.textContent ?? null);
      assert.match(notice, /could not be read/);
      assert.equal(await driver.executeScript(() => localStorage.getItem('tarnwickState.unreadable')), corrupt);
      assert.equal((await app.storedState()).theme, 'light');
      await typePieces(driver, [['12', '12', '12', '1']]);
      const view = await pageView(driver);
      assert.equal(view.classText, '400');
      assert.equal(view.densityText, '1.00');

      // Told once: the next run starts from the saved document without a notice.
      await app.restart();
      assert.equal(await app.driver.executeScript(() => document.getElementById('page-notice')), null);
      assert.equal(await app.driver.executeScript(() => localStorage.getItem('tarnwickState.unreadable')), corrupt);

      // A later, different unreadable text is kept beside the first one.
      await app.driver.executeScript(() => localStorage.setItem('tarnwickState', 'garbage'));
      await app.restart();
      const kept = await app.driver.executeScript(() => [
        localStorage.getItem('tarnwickState.unreadable'),
        localStorage.getItem('tarnwickState.unreadable.2'),
        document.getElementById('page-notice').textContent,
      ]);
      assert.deepEqual(kept.slice(0, 2), [corrupt, 'garbage']);
      assert.match(kept[2], /"tarnwickState\.unreadable\.2"/);
    });
  });

  // Carried into every save, a large unknown field made every save fail.
  test('an unknown stored field is set aside: later saves leave it out, the text as it was is kept', async () => {
    const state = { theme: 'solarized', extra: { kept: [1, 'two'] } };
    await withApp({ state }, async (app) => {
      assert.equal(await app.driver.executeScript(() => document.body.className), '');
      await clickUnit(app.driver, 'kg');
      const [text, kept] = await app.driver.executeScript(() => [
        localStorage.getItem('tarnwickState'),
        localStorage.getItem('tarnwickState.unreadable'),
      ]);
      assert.match(text, /^\{"theme":"solarized",.*"units":\{"dim":"in","wt":"kg"\},.*"densityScale":"classic",.*\}$/);
      assert.deepEqual(JSON.parse(kept), state);
    });
  });
});
