import { afterEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { useApp } from './harness.mjs';
import { byId, closeIfOpen, openSettings, showTab } from './dialog.mjs';
import { fillPieces, inPieceRow, pieceField } from './pieces.mjs';
import { quoteLines } from './quote-lines.mjs';

const CLASSIC = 'Classic (18 classes)';
const NMFC_2025 = 'NMFC 2025 (13 steps)';

// 12 × 12 × 12 in weighing 14 lbs: 14 lb/ft³, class 77.5 on the classic
// table and 85 on the 2025 scale.
const CUBE_14 = { L: '12', W: '12', H: '12', Weight: '14' };
const CUBE_14_HINT = 'Class 70 needs 15.00 lb/ft³: add 1 lb, or cut 0.1 ft³, or restack line 1 from 12 in to 11 in.';

// Everything the page shows of a result and its scale, read in one script.
function resultView(driver) {
  return driver.executeScript(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      cls: text('class-result'),
      density: text('density-result'),
      scale: text('result-scale'),
      hint: text('result-hint'),
      totals: text('result-totals'),
      warnings: [...document.querySelectorAll('#result-warnings li')].map((item) => item.textContent),
      tableRows: [...document.querySelectorAll('#ref-table-body tr')].map((row) => row.id),
      highlighted: [...document.querySelectorAll('.highlight-row')].map((row) => row.id),
      gaugeEnds: [text('gauge-low-class'), text('gauge-high-class')],
      marker: document.getElementById('gauge-marker').style.left,
      lineClasses: [...document.querySelectorAll('#pieces-container .piece-class')].map((line) => line.textContent),
    };
  });
}

async function calculate(driver, pieces) {
  await fillPieces(driver, pieces);
  await byId(driver, 'calculate-btn').click();
  return resultView(driver);
}

async function chooseScale(driver, label) {
  await openSettings(driver);
  await showTab(driver, 'defaults');
  const select = await byId(driver, 'setting-density-scale');
  // Below the quote settings: in view as a user would scroll to it.
  await driver.executeScript('arguments[0].scrollIntoView({ block: "center" })', select);
  await select.findElement(By.xpath(`option[. = "${label}"]`)).click();
  await byId(driver, 'modal-close-btn').click();
}

// How many quotes the book holds (a fresh profile may have no state document yet).
const historyLength = async (app) => (await app.storedHistory()).length;

const classicRows = [50, 55, 60, 65, 70, 77.5, 85, 92.5, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500].map(
  (cls) => `row-${cls}`,
);
const nmfcRows = [50, 55, 60, 65, 70, 85, 92.5, 100, 125, 175, 250, 300, 400].map((cls) => `row-${cls}`);

describe('density scales', () => {
  const app = useApp();
  afterEach(async () => closeIfOpen(app.driver));

  test('the chosen scale gives the class, the reference table and the gauge, and is kept', async () => {
    const { driver } = app;
    const classic = await calculate(driver, [CUBE_14]);
    assert.deepEqual(classic, {
      cls: '77.5',
      density: '14.00',
      scale: `Density scale: ${CLASSIC}`,
      hint: CUBE_14_HINT,
      totals: '1 piece · 14.0 lbs · 1.000 ft³',
      warnings: [],
      tableRows: classicRows,
      highlighted: ['row-77.5'],
      gaugeEnds: ['Class 500', 'Class 50'],
      marker: '28%',
      lineClasses: ['14.00 lb/ft³ · class 77.5'],
    });

    await chooseScale(driver, NMFC_2025);
    assert.equal((await app.storedState()).densityScale, 'nmfc2025');
    // The shown result keeps the scale that gave its class, its lines' classes with it.
    assert.deepEqual(await resultView(driver), classic);

    const nmfc = await calculate(driver, [CUBE_14]);
    assert.deepEqual(
      { cls: nmfc.cls, scale: nmfc.scale, hint: nmfc.hint },
      {
        cls: '85',
        scale: `Density scale: ${NMFC_2025}`,
        hint: CUBE_14_HINT,
      },
    );
    assert.deepEqual(
      [nmfc.tableRows, nmfc.highlighted, nmfc.gaugeEnds, nmfc.lineClasses],
      [nmfcRows, ['row-85'], ['Class 400', 'Class 50'], ['14.00 lb/ft³ · class 85']],
    );
    const [entry] = (await app.storedState()).history;
    assert.deepEqual([entry.Class, entry.scale], [85, 'nmfc2025']);
    const quote = await quoteLines(app, '85');
    for (const text of ['Class 85', `Density scale: ${NMFC_2025}`, nmfc.hint]) {
      assert.ok(quote.includes(text), `"${text}" in ${JSON.stringify(quote)}`);
    }

    await app.restart();
    const { driver: restarted } = app;
    const afterRestart = await resultView(restarted);
    // Without a result the card names the scale Calculate will use.
    assert.deepEqual(
      [afterRestart.cls, afterRestart.tableRows, afterRestart.scale],
      ['--', nmfcRows, `Density scale: ${NMFC_2025}`],
    );
    await openSettings(restarted);
    await showTab(restarted, 'defaults');
    assert.equal(await byId(restarted, 'setting-density-scale').getAttribute('value'), 'nmfc2025');
    await byId(restarted, 'modal-close-btn').click();

    await chooseScale(restarted, CLASSIC);
    // Without a result the table follows the choice at once.
    assert.deepEqual((await resultView(restarted)).tableRows, classicRows);
  });
});

describe('a restored entry on its own scale', () => {
  const entry = (Class, scale) => ({
    pieces: [CUBE_14],
    ...CUBE_14,
    Density: '14.00',
    Class,
    timestamp: '2026-03-01T10:00:00.000Z',
    units: { dim: 'in', wt: 'lbs' },
    ...(scale ? { scale } : {}),
  });
  const app = useApp({ state: { densityScale: 'nmfc2025', history: [entry(85, 'nmfc2025'), entry(77.5)] } });
  afterEach(async () => closeIfOpen(app.driver));

  async function restore(index) {
    await openSettings(app.driver);
    await showTab(app.driver, 'history');
    const items = await app.driver.findElements(By.css('#history-list .history-item'));
    await items[index].click();
    return resultView(app.driver);
  }

  test('each history item names its scale; an entry without one is classic', async () => {
    await openSettings(app.driver);
    await showTab(app.driver, 'history');
    const scales = await app.driver.executeScript(() =>
      [...document.querySelectorAll('#history-list .history-scale')].map((line) => line.textContent),
    );
    assert.deepEqual(scales, [NMFC_2025, CLASSIC]);
  });

  const shownNotice = () =>
    app.driver.executeScript(() => {
      const notice = document.getElementById('page-notice');
      return notice?.classList.contains('visible') ? notice.textContent : null;
    });

  test('a classic entry restored while the 2025 scale is chosen shows the classic table and says which scale Calculate uses', async () => {
    const view = await restore(1);
    assert.equal(
      await shownNotice(),
      `This entry's class is on the ${CLASSIC} scale. Calculate uses the chosen scale, ${NMFC_2025} (Settings, Defaults).`,
    );
    await app.driver.executeScript(() => document.getElementById('page-notice').click());
    assert.deepEqual(
      [view.cls, view.scale, view.tableRows, view.highlighted, view.gaugeEnds],
      ['77.5', `Density scale: ${CLASSIC}`, classicRows, ['row-77.5'], ['Class 500', 'Class 50']],
    );
    assert.equal(view.hint, CUBE_14_HINT);
    assert.equal(view.totals, '1 piece · 14.0 lbs · 1.000 ft³');

    const back = await restore(0);
    assert.deepEqual(
      [back.cls, back.scale, back.tableRows, back.highlighted],
      ['85', `Density scale: ${NMFC_2025}`, nmfcRows, ['row-85']],
    );
    // Restoring changes the entry shown, not the choice.
    assert.equal((await app.storedState()).densityScale, 'nmfc2025');
    assert.equal(await shownNotice(), null, 'an entry on the chosen scale needs no notice');
  });

  test('Copy names the scale of the shown result and its notes', async () => {
    await restore(1);
    await byId(app.driver, 'copy-btn').click();
    await app.driver.wait(async () => (await app.clipboard()).startsWith('Freight Class: 77.5'), 5000);
    assert.equal(
      await app.clipboard(),
      [
        'Freight Class: 77.5',
        'Density: 14.00 lb/ft³',
        `Density scale: ${CLASSIC}`,
        '  Line 1: 12×12×12 in, 14 lbs, 14.00 lb/ft³ · class 77.5',
        'Total: 1 piece · 14.0 lbs · 1.000 ft³',
      ].join('\n'),
    );
  });
});

describe('quantities, totals and warnings', () => {
  const app = useApp();

  const PALLET = { L: '48', W: '40', H: '48', Weight: '500' };

  test('a row of Qty 26 gives the totals, class, notes and history summary of 26 typed rows', async () => {
    const { driver } = app;
    // The list builds its rows only where it is shown: read it in its tab.
    const summaryOfNewest = async () => {
      await openSettings(driver);
      await showTab(driver, 'history');
      const summary = await driver.executeScript(
        () => document.querySelector('#history-list .history-summary').textContent,
      );
      await closeIfOpen(driver);
      return summary;
    };
    const typed = await calculate(
      driver,
      Array.from({ length: 26 }, () => PALLET),
    );
    const typedSummary = await summaryOfNewest();
    const counted = await calculate(driver, [{ ...PALLET, Qty: '26' }]);
    // What names lines differs: one line of 26 can be restacked as a whole.
    const figures = (view) => ({ ...view, hint: null, warnings: null, lineClasses: null });
    assert.deepEqual(figures(counted), figures(typed));
    assert.equal(await summaryOfNewest(), typedSummary);
    assert.deepEqual(
      [counted.cls, counted.density, counted.totals, typedSummary],
      ['100', '9.38', '26 pieces · 13,000.0 lbs · 1,386.667 ft³', '26 pieces · 13000.0 lbs total'],
    );
    const floor = (lines) =>
      `About 52 linear feet of trailer (${lines}): carriers may rate this by linear foot or cubic capacity.`;
    assert.deepEqual(
      [typed.hint, typed.warnings, counted.hint, counted.warnings],
      [
        'Class 92.5 needs 10.50 lb/ft³: add 1,560 lbs, or cut 148.6 ft³.',
        [floor('lines 1–26')],
        'Class 92.5 needs 10.50 lb/ft³: add 1,560 lbs, or cut 148.6 ft³, or restack line 1 from 48 in to 42 in.',
        [floor('line 1')],
      ],
    );
    // The quote: one row of Qty 26, totals over the 26 units, the notes.
    const quote = await quoteLines(app, '100');
    const from = quote.indexOf('48 in');
    assert.deepEqual(quote.slice(from, from + 7), ['48 in', '40 in', '48 in', '500 lbs', '26', '53.333', '9.38']);
    const foot = quote.indexOf('Total: 13000.0 lbs');
    assert.deepEqual(quote.slice(foot, foot + 4), ['Total: 13000.0 lbs', '26', '1386.667', '9.38']);
    for (const text of [counted.hint, ...counted.warnings]) assert.ok(quote.includes(text), text);
  });

  test('a quantity that is no whole number from 1 to 999 is marked and nothing is recorded', async () => {
    const { driver } = app;
    for (const qty of ['0', '2.5', '1000']) {
      const before = await historyLength(app);
      await fillPieces(driver, [{ ...PALLET, Qty: qty }]);
      await byId(driver, 'calculate-btn').click();
      const shown = await driver.executeScript(() => ({
        error: document.getElementById('err-pieces').textContent,
        marked: [...document.querySelectorAll('.input-error')].map((input) => input.dataset.field),
      }));
      assert.deepEqual(shown, { error: 'Qty must be a whole number from 1 to 999.', marked: ['Qty'] }, qty);
      assert.equal(await historyLength(app), before);
    }
  });

  test('"Duplicate row" puts a copy with its quantity right after the row', async () => {
    const { driver } = app;
    await fillPieces(driver, [
      { L: '10', W: '20', H: '30', Weight: '40', Qty: '3' },
      { L: '1', W: '2', H: '3', Weight: '4' },
    ]);
    const button = driver.findElement(By.css(inPieceRow(0, '.piece-duplicate')));
    assert.equal(await button.getAttribute('aria-label'), 'Duplicate row 1');
    // Its drawing is an icon of the set, not an empty placeholder.
    assert.ok(await button.findElement(By.css('svg')).isDisplayed());
    await button.click();
    const rows = await driver.executeScript(() =>
      [...document.querySelectorAll('#pieces-container .piece-row')].map((row) =>
        [...row.querySelectorAll(':scope > input')].map((input) => input.value),
      ),
    );
    assert.deepEqual(rows, [
      ['10', '20', '30', '40', '3'],
      ['10', '20', '30', '40', '3'],
      ['1', '2', '3', '4', '1'],
    ]);
    // The copy is a piece of its own: typing into it leaves the first alone.
    const copyWeight = await pieceField(driver, 1, 'Weight');
    await copyWeight.sendKeys(Key.BACK_SPACE, '5');
    await byId(driver, 'calculate-btn').click();
    const [entry] = (await app.storedState()).history;
    assert.deepEqual(
      entry.pieces.map((piece) => [piece.Weight, piece.Qty]),
      [
        ['40', '3'],
        ['45', '3'],
        ['4', undefined],
      ],
    );
  });

  test('each warning is shown and the calculation still completes', async (t) => {
    const cases = [
      [
        'a piece over 96 in',
        [{ L: '110', W: '40', H: '48', Weight: '1000' }],
        ['Line 1 is 110 in long: carriers may charge an overlength fee.'],
      ],
      [
        'ten pallets take 20 ft of floor',
        [{ ...PALLET, Qty: '10' }],
        ['About 20 linear feet of trailer (line 1): carriers may rate this by linear foot or cubic capacity.'],
      ],
      ['under 1 lb/ft³', [{ L: '90', W: '90', H: '90', Weight: '100' }], ['Unusual density: check the units.']],
      ['over 100 lb/ft³', [{ L: '12', W: '12', H: '12', Weight: '150' }], ['Unusual density: check the units.']],
    ];
    for (const [name, pieces, warnings] of cases) {
      await t.test(name, async () => {
        const before = await historyLength(app);
        const view = await calculate(app.driver, pieces);
        assert.deepEqual(view.warnings, warnings);
        assert.notEqual(view.cls, '--');
        assert.equal(await historyLength(app), before + 1);
      });
    }
  });

  test('at the smallest window the notes stay inside the results card and Qty stays narrow', async () => {
    const { driver } = app;
    await driver.manage().window().setRect({ width: 800, height: 700 });
    try {
      await calculate(driver, [{ L: '110', W: '40', H: '48', Weight: '1000', Qty: '12' }]);
      const layout = await driver.executeScript(() => {
        const box = document.querySelector('.result-box').getBoundingClientRect();
        const lines = [
          ...document.querySelectorAll('#result-hint, #result-totals, #result-warnings li, #result-carrier li'),
        ];
        const field = (name) => document.querySelector(`#pieces-container input[data-field="${name}"]`);
        return {
          lines: lines.length,
          outside: lines
            .map((line) => [
              line.id || line.textContent,
              line.getBoundingClientRect(),
              line.scrollWidth,
              line.clientWidth,
            ])
            .filter(([, rect, scroll, client]) => rect.left < box.left || rect.right > box.right || scroll > client)
            .map(([name]) => name),
          qtyWidth: field('Qty').getBoundingClientRect().width,
          lengthWidth: field('L').getBoundingClientRect().width,
        };
      });
      // The hint, the totals, the overlength and floor warnings, the volume quote.
      assert.equal(layout.lines, 5);
      assert.deepEqual(layout.outside, []);
      // room for 999, still far narrower than a measure field
      assert.ok(layout.qtyWidth <= 50, `Qty is ${layout.qtyWidth}px wide`);
      assert.ok(layout.lengthWidth >= layout.qtyWidth, 'no measure field is narrower than Qty');
    } finally {
      await driver.manage().window().setRect({ width: 950, height: 950 });
    }
  });
});
