// Layout and messages that keep users from mistakes: digits never hidden at
// the smallest window, names of fields and their faults, a long business
// name, the commodity count, Clear All's question, logos scaled when read.
import { afterEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { useApp } from './harness.mjs';
import { byId, chooseFilesAtOnce, closeIfOpen, isDialogOpen, openSettings, showTab, textOf } from './dialog.mjs';
import { palletEntry } from '../support/pallet-entry.mjs';

const NINE = '1234.5678';

const entry = (Class) => palletEntry({ Class });

async function typePiece(driver, row, values) {
  const inputs = await driver.findElements(By.css(`#pieces-container .piece-row:nth-child(${row + 1}) input`));
  for (const [k, value] of values.entries()) if (value) await inputs[k].sendKeys(value);
}

describe('usability', () => {
  const app = useApp({ state: { history: [entry(100), entry(85), entry(70)] } });
  afterEach(async () => {
    await closeIfOpen(app.driver);
    await app.driver.manage().window().setRect({ width: 950, height: 950 });
  });

  // The results card goes under the pieces card where it would be narrower
  // than 280 px beside it.
  for (const [width, sideBySideExpected] of [
    [800, false],
    [950, true],
    [1400, true],
  ]) {
    test(`at ${width} px wide a nine-character value shows whole in every piece field, and 999 in Qty with room`, async () => {
      const { driver } = app;
      await driver.manage().window().setRect({ width, height: 700 });
      await byId(driver, 'clear-btn').click();
      await typePiece(driver, 0, [NINE, NINE, NINE, NINE]);
      const qty = await driver.findElement(By.css('#pieces-container input[data-field="Qty"]'));
      await qty.sendKeys(Key.BACK_SPACE, '999');
      const fit = await driver.executeScript(() => ({
        fields: [...document.querySelectorAll('#pieces-container .piece-row > input')].map(
          (input) => `${input.value} ${input.scrollWidth}/${input.clientWidth}`,
        ),
        hidden: [...document.querySelectorAll('#pieces-container .piece-row > input')].filter(
          (input) => input.scrollWidth > input.clientWidth,
        ).length,
        // a header on one line has one box for its text
        wrappedHeaders: [...document.querySelectorAll('.pieces-col-headers > span')]
          .filter((header) => {
            const range = document.createRange();
            range.selectNodeContents(header);
            return range.getClientRects().length > 1;
          })
          .map((header) => header.textContent),
        sideBySide: (() => {
          const [left, right] = [...document.querySelector('.content-grid').children].map((c) =>
            c.getBoundingClientRect(),
          );
          return right.left > left.right && right.top === left.top;
        })(),
        resultsWidth: document.getElementById('results-area').getBoundingClientRect().width,
        // the three digits' width and the room the field gives them
        qtyRoom: (() => {
          const field = document.querySelector('#pieces-container input[data-field="Qty"]');
          const style = getComputedStyle(field);
          const context = document.createElement('canvas').getContext('2d');
          context.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
          const inner = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
          return { value: field.value, spare: inner - context.measureText(field.value).width };
        })(),
        // the class value stays inside its box
        valueFits: (() => {
          const value = document.getElementById('class-result');
          value.textContent = '92.5';
          const fits = value.scrollWidth <= value.parentElement.clientWidth;
          value.textContent = '--';
          return fits;
        })(),
      }));
      assert.equal(fit.hidden, 0, fit.fields.join(', '));
      assert.deepEqual(fit.wrappedHeaders, []);
      assert.equal(fit.sideBySide, sideBySideExpected);
      assert.ok(fit.resultsWidth >= 280, `results card ${fit.resultsWidth} px`);
      assert.equal(fit.qtyRoom.value, '999');
      assert.ok(fit.qtyRoom.spare >= 8, `${fit.qtyRoom.spare} px to spare around 999`);
      assert.equal(fit.valueFits, true);
    });
  }

  test('piece fields are named; a faulty field is marked and tied to a message naming piece, field and reason', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    await byId(driver, 'add-piece-btn').click();
    await typePiece(driver, 0, ['48', '40', '48', '500']);
    await typePiece(driver, 1, ['48', '40', '48,5', '']);
    await byId(driver, 'calculate-btn').click();
    const view = await driver.executeScript(() => {
      const inputs = [...document.querySelectorAll('#pieces-container .piece-row:nth-child(2) input')];
      const describedBy = (input) =>
        (input.getAttribute('aria-describedby') ?? '')
          .split(' ')
          .filter(Boolean)
          .map((id) => document.getElementById(id).textContent);
      return {
        names: inputs.map((input) => input.getAttribute('aria-label')),
        invalid: inputs.map((input) => input.getAttribute('aria-invalid')),
        height: describedBy(inputs[2]),
        weight: describedBy(inputs[3]),
        summary: document.getElementById('err-pieces').textContent,
      };
    });
    assert.deepEqual(view, {
      names: [
        'Piece 2 length, inches',
        'Piece 2 width, inches',
        'Piece 2 height, inches',
        'Piece 2 weight, pounds',
        'Piece 2 quantity',
        'Piece 2 packages',
        'Piece 2 package type',
        'Piece 2 description',
        'Piece 2 NMFC item',
        'Piece 2 hazmat',
        'Piece 2 stackable',
        'Piece 2 UN number',
        'Piece 2 proper shipping name',
        'Piece 2 hazard class',
      ],
      invalid: [null, null, 'true', 'true', null, null, null, null, null, null, null, null, null, null],
      height: [
        'All pieces need valid dimensions and weight.',
        'Piece 2: height must be a number greater than 0 (use a point for decimals: 48.5, not 48,5)',
      ],
      weight: ['All pieces need valid dimensions and weight.', 'Piece 2: weight must be a number greater than 0'],
      summary: 'All pieces need valid dimensions and weight.',
    });
  });

  test('a new class is announced politely', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    await typePiece(driver, 0, ['48', '40', '48', '500']);
    await byId(driver, 'calculate-btn').click();
    await driver.wait(async () => (await textOf(driver, 'result-announcer')) !== '', 2000);
    assert.equal(await textOf(driver, 'result-announcer'), 'Class 100, density 9.38 pounds per cubic foot');
    assert.equal(await byId(driver, 'result-announcer').getAttribute('aria-live'), 'polite');
  });

  test('a long business name stays clear of the theme and settings buttons', async () => {
    const { driver } = app;
    await driver.manage().window().setRect({ width: 800, height: 700 });
    await openSettings(driver);
    await byId(driver, 'setting-name').sendKeys('Northern Lakes Refrigerated Freight and Logistics Incorporated');
    const overlap = await driver.executeScript(() => {
      const name = document.getElementById('business-name-display').getBoundingClientRect();
      const controls = document.querySelector('.top-controls').getBoundingClientRect();
      const apart = name.right <= controls.left || name.top >= controls.bottom;
      return { apart, withinWindow: name.right <= document.documentElement.clientWidth };
    });
    assert.deepEqual(overlap, { apart: true, withinWindow: true });
  });

  // At every width a window is used at: no placeholder of a line cut, no
  // gauge label under 11 px, and the Settings dialog taking the window's room
  // (it once stayed 500 px wide, cutting addresses and dates).
  for (const width of [800, 950, 1280]) {
    test(`at ${width} px wide the line placeholders show whole, the gauge labels are readable and Settings takes the window`, async () => {
      const { driver } = app;
      await driver.manage().window().setRect({ width, height: 900 });
      await openSettings(driver);
      const look = await driver.executeScript(() => {
        const context = document.createElement('canvas').getContext('2d');
        const cut = [...document.querySelectorAll('#pieces-container .piece-line input[placeholder]')]
          .filter((input) => {
            const style = getComputedStyle(input);
            context.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
            const inner = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
            return context.measureText(input.placeholder).width > inner;
          })
          .map((input) => input.placeholder);
        const labels = [...document.querySelectorAll('.gauge-labels *')].map((label) =>
          parseFloat(getComputedStyle(label).fontSize),
        );
        const dialog = document.querySelector('.modal-content').getBoundingClientRect();
        return {
          cut,
          smallestLabel: Math.min(...labels),
          dialogFills:
            dialog.width >= Math.min(innerWidth - 60, 900) && dialog.height >= Math.min(innerHeight - 150, 850),
        };
      });
      assert.deepEqual(look, { cut: [], smallestLabel: Math.max(11, look.smallestLabel), dialogFills: true });
    });
  }

  test('a shipper of five lines shows whole, its box grown with its lines, and Clear draws it at three rows again', async () => {
    const { driver } = app;
    await byId(driver, 'clear-btn').click();
    const details = await byId(driver, 'quote-details');
    if ((await details.getAttribute('open')) === null) await details.findElement(By.css('summary')).click();
    const field = await byId(driver, 'quote-shipper');
    const lines = ['Acme Freight Co', 'Building 4', '1200 Industrial Pkwy', 'Dock 7', 'Dallas TX 75201'];
    for (const [i, line] of lines.entries()) await field.sendKeys(...(i > 0 ? [Key.ENTER] : []), line);
    const box = () =>
      driver.executeScript(
        (element) => ({ rows: element.rows, scrolls: element.scrollHeight > element.clientHeight }),
        field,
      );
    assert.deepEqual(await box(), { rows: 5, scrolls: false });
    await byId(driver, 'clear-btn').click();
    assert.deepEqual(await box(), { rows: 3, scrolls: false });
  });

  test('the commodity search says when it lists part of the matches; the header row stays in view', async () => {
    const { driver } = app;
    const field = await byId(driver, 'nmfc-search');
    await field.sendKeys('noi');
    assert.equal(await textOf(driver, 'nmfc-count'), 'Showing 20 of 47 — type more to narrow');
    const header = await driver.executeScript(() => {
      const results = document.getElementById('nmfc-results');
      results.scrollTop = results.scrollHeight;
      const head = results.querySelector('thead th').getBoundingClientRect().top;
      return Math.abs(head - results.getBoundingClientRect().top) <= 1;
    });
    assert.equal(header, true);
    await field.sendKeys(', d');
    assert.equal(await textOf(driver, 'nmfc-count'), '');
  });

  test("the dark theme has native controls and the window's scroll bars drawn dark", async () => {
    const { driver } = app;
    // read with the dialog open: the colour chooser is drawn only then
    const schemes = async () => {
      await openSettings(driver);
      const found = await driver.executeScript(() =>
        [
          document.documentElement,
          document.querySelector('#pieces-container .piece-row > input'),
          document.getElementById('setting-color'),
        ].map((element) => getComputedStyle(element).colorScheme),
      );
      await byId(driver, 'modal-close-btn').click();
      return found;
    };
    await byId(driver, 'theme-toggle').click();
    try {
      assert.deepEqual(await schemes(), ['dark', 'dark', 'dark']);
    } finally {
      await byId(driver, 'theme-toggle').click();
    }
    assert.deepEqual(await schemes(), ['light', 'light', 'light']);
  });

  test('the dialog keeps one height on every tab', async () => {
    const { driver } = app;
    await openSettings(driver);
    const heights = [];
    for (const tab of ['branding', 'defaults', 'history', 'addresses', 'products']) {
      await showTab(driver, tab);
      heights.push(
        await driver.executeScript(() => document.querySelector('.modal-content').getBoundingClientRect().height),
      );
    }
    assert.equal(new Set(heights).size, 1, heights.join(', '));
  });

  test('Clear All asks first: declined it keeps the history, accepted it empties it', async () => {
    const { driver } = app;
    await openSettings(driver);
    await showTab(driver, 'history');
    const count = (await app.storedState()).history.length;
    await byId(driver, 'clear-history-btn').click();
    let question = await driver.switchTo().alert();
    assert.equal(await question.getText(), `Clear all ${count} quotes from the quote book? This cannot be undone.`);
    await question.dismiss();
    assert.equal((await app.storedState()).history.length, count);
    assert.equal((await driver.findElements(By.css('#history-list .history-item'))).length, count);

    await byId(driver, 'clear-history-btn').click();
    question = await driver.switchTo().alert();
    await question.accept();
    assert.deepEqual((await app.storedState()).history, []);
    assert.equal((await textOf(driver, 'history-list')).trim(), 'No calculations yet');
    assert.equal(await isDialogOpen(driver), true);
  });

  test('a large logo is scaled to 512 px on its long side and stays PNG; a file that is no picture is refused', async () => {
    const { driver } = app;
    await openSettings(driver);
    await driver.executeAsyncScript((done) => {
      const canvas = document.createElement('canvas');
      canvas.width = 1600;
      canvas.height = 400;
      canvas.getContext('2d').fillRect(0, 0, 800, 400);
      canvas.toBlob((blob) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([blob], 'wide.png', { type: 'image/png' }));
        const field = document.getElementById('setting-logo');
        field.files = transfer.files;
        field.dispatchEvent(new Event('change', { bubbles: true }));
        done();
      }, 'image/png');
    });
    await driver.wait(
      async () =>
        (await driver.executeScript(() => document.getElementById('logo-preview').getAttribute('src'))) !== null,
      5000,
    );
    const logo = await driver.executeAsyncScript((done) => {
      const source = document.getElementById('logo-preview').src;
      const image = new Image();
      image.onload = () => done({ type: source.slice(0, 22), width: image.naturalWidth, height: image.naturalHeight });
      image.src = source;
    });
    assert.deepEqual(logo, { type: 'data:image/png;base64,', width: 512, height: 128 });

    const before = await driver.executeScript(() => document.getElementById('logo-preview').src);
    await chooseFilesAtOnce(driver, 'setting-logo', [
      { name: 'notes.txt', type: 'text/plain', base64: btoa('not a picture') },
    ]);
    await driver.wait(() => driver.executeScript(() => document.querySelector('.notice.visible') !== null), 3000);
    assert.match(await textOf(driver, 'page-notice'), /not a picture/);
    assert.equal(await driver.executeScript(() => document.getElementById('logo-preview').src), before);

    // A file over 10 MB is refused before it is read (reading one took 20 s).
    await driver.executeScript(() => document.getElementById('page-notice').classList.remove('visible'));
    await chooseFilesAtOnce(driver, 'setting-logo', [{ name: 'huge.png', type: 'image/png', size: 20 * 1024 * 1024 }]);
    await driver.wait(() => driver.executeScript(() => document.querySelector('.notice.visible') !== null), 3000);
    assert.equal(
      await textOf(driver, 'page-notice'),
      'That file is 20.0 MB: a logo file can be at most 10 MB. Choose a smaller picture.',
    );
    assert.equal(await driver.executeScript(() => document.getElementById('logo-preview').src), before);
  });
});
