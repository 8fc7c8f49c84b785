// The carrier's view in the real host: the lines under the result, worked
// out again for a restored entry, following the two settings, carried into
// the copied text (which a carrier reads: the shipper's advice left out),
// and dimmed with a stale result.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key } from 'selenium-webdriver';
import { launch } from './harness.mjs';
import { byId, closeIfOpen, openSettings, showTab, textOf } from './dialog.mjs';
import { fillPieces, pieceField } from './pieces.mjs';
import { quoteLines } from './quote-lines.mjs';

// 47.2 in long: 9.06 lb/ft³, class 100; a dock's 48 in gives 8.91, class 110.
const SHORT_OF_AN_INCH = { L: '47.2', W: '40', H: '48', Weight: '475' };
const ROUNDED_LINE = 'Rounded up to the next inch, as a dock dimensioner records it: class 110 (8.91 lb/ft³).';
const PALLET = { L: '48', W: '40', H: '48', Weight: '500' };
// A pallet of 500 lbs beside two of 200: the two are the light ones.
const SHARE_LINE = 'Line 2 is 67 % of the volume and 44 % of the weight.';
const VOLUME_QUOTE_LINE = 'Large for LTL (6 pallets, 12 linear feet): ask carriers for a volume quote.';
// Two pallets, the second unstackable: 9.38 lb/ft³ as entered, class 100.
const UNSTACKABLE_AT_96 = "Line 2 can't be stacked: rated at 96 in tall, the shipment bills class 150 (6.25 lb/ft³).";
const UNSTACKABLE_AT_60 = "Line 2 can't be stacked: rated at 60 in tall, the shipment bills class 110 (8.33 lb/ft³).";

function carrierView(driver) {
  return driver.executeScript(() => ({
    cls: document.getElementById('class-result').textContent,
    shown: !document.getElementById('result-carrier-block').hidden,
    lines: [...document.querySelectorAll('#result-carrier li')].map((item) => item.textContent),
  }));
}

async function calculate(driver, pieces) {
  await fillPieces(driver, pieces);
  await byId(driver, 'calculate-btn').click();
  return carrierView(driver);
}

async function setRatedHeight(driver, inches) {
  await openSettings(driver);
  await showTab(driver, 'defaults');
  const height = byId(driver, 'setting-unstackable-height');
  await driver.executeScript((element) => element.scrollIntoView({ block: 'center' }), height);
  await height.clear();
  await height.sendKeys(inches, '\n');
  await byId(driver, 'modal-close-btn').click();
}

async function restoreNewest(driver) {
  await openSettings(driver);
  await showTab(driver, 'history');
  await driver.findElement(By.css('#history-list .history-item')).click();
  return carrierView(driver);
}

describe("the carrier's view", () => {
  let app;
  before(async () => {
    app = await launch();
  });
  afterEach(async () => closeIfOpen(app.driver));
  after(async () => app?.quit());

  test('a rounded class that differs is named; one that does not gives no line', async () => {
    const { driver } = app;
    assert.deepEqual(await calculate(driver, [SHORT_OF_AN_INCH]), { cls: '100', shown: true, lines: [ROUNDED_LINE] });
    assert.deepEqual(await calculate(driver, [PALLET]), { cls: '100', shown: false, lines: [] });
  });

  test('six pallets ask for a volume quote, in the card and in the copied text', async () => {
    const { driver } = app;
    assert.deepEqual(await calculate(driver, [{ ...PALLET, Qty: '6' }]), {
      cls: '100',
      shown: true,
      lines: [VOLUME_QUOTE_LINE],
    });
    await byId(driver, 'copy-btn').click();
    await driver.wait(async () => (await textOf(driver, 'copy-btn')).trim() === 'Copied!', 5000);
    const copied = (await app.clipboard()).split('\n');
    assert.deepEqual(copied.slice(-2), ["Carrier's view:", `  ${VOLUME_QUOTE_LINE}`]);
  });

  test("the copy reads as a carrier reads it: the bill's words, orders one a line, each line's weight, no advice for the shipper", async () => {
    const { driver } = app;
    await fillPieces(driver, [PALLET, { ...PALLET, Weight: '200', Qty: '2' }]);
    await byId(driver, 'bill-of-lading').findElement(By.css('summary')).click();
    await byId(driver, 'bol-terms').sendKeys('Third');
    await byId(driver, 'bol-bill-to').sendKeys('Freight Pay Co');
    // An order's own commas; Return through X, as a person types it.
    const orders = await byId(driver, 'bol-orders');
    await orders.sendKeys('PO-7, rel. 2; 1; 500; Y; dock 4, rear');
    await app.pressKeys('Return');
    await orders.sendKeys('PO-8; 2; 400; N');
    await byId(driver, 'calculate-btn').click();
    await driver.wait(async () => (await textOf(driver, 'class-result')) !== '--', 5000, 'no result');
    // The card holds the advice for the shipper: the way to a cheaper class
    // and the line that pulls the density down.
    const hint = await textOf(driver, 'result-hint');
    assert.match(hint, /^Class \d+ needs .*: add \d+ lbs/);
    const { lines } = await carrierView(driver);
    assert.deepEqual(lines, [SHARE_LINE]);

    await byId(driver, 'copy-btn').click();
    await driver.wait(async () => (await app.clipboard()).includes('Customer orders'), 5000, 'nothing copied');
    const copied = await app.clipboard();
    for (const part of [
      '\nFreight charges: Third party\n',
      '\nCustomer orders:\n  PO-7, rel. 2; 1; 500; Y; dock 4, rear\n  PO-8; 2; 400; N\n',
      '\n  Line 1: 48×40×48 in, 500 lbs, ',
      '\n  Line 2: 48×40×48 in, 200 lbs each, Qty 2, ',
    ])
      assert.ok(copied.includes(part), `${JSON.stringify(part)} in\n${copied}`);
    for (const advice of [hint, SHARE_LINE]) assert.ok(!copied.includes(advice), `${advice} left out of\n${copied}`);
  });

  test('an unstackable pallet is billed at the rated height, on the card, in the PDF and restored', async () => {
    const { driver } = app;
    await fillPieces(driver, [PALLET, PALLET]);
    const stackable = pieceField(driver, 1, 'Stack');
    assert.equal(await stackable.isSelected(), true);
    // By keyboard, as a user who tabbed there: Space ticks it off, Enter
    // calculates. (A mouse click on Calculate right after leaving the row
    // can be lost while the row's layout changes under the pointer.)
    await stackable.sendKeys(Key.SPACE, Key.ENTER);
    assert.deepEqual(await carrierView(driver), { cls: '100', shown: true, lines: [UNSTACKABLE_AT_96] });
    const [entry] = (await app.storedState()).history;
    assert.equal(entry.pieces[1].Stack, false);

    const quote = await quoteLines(app, '100');
    const block = quote.indexOf("Carrier's view");
    assert.ok(block > quote.indexOf('Class 100'), JSON.stringify(quote));
    assert.equal(quote[block + 1], UNSTACKABLE_AT_96);
    assert.ok(block < quote.indexOf('Shipment Pieces'));

    await setRatedHeight(driver, '60');
    assert.deepEqual((await carrierView(driver)).lines, [UNSTACKABLE_AT_60]);
    await byId(driver, 'clear-btn').click();
    assert.deepEqual(await restoreNewest(driver), { cls: '100', shown: true, lines: [UNSTACKABLE_AT_60] });
    await setRatedHeight(driver, '96');
    assert.deepEqual((await carrierView(driver)).lines, [UNSTACKABLE_AT_96]);
  });

  test('a restored entry shows its lines again, worked out from its pieces', async () => {
    const { driver } = app;
    await calculate(driver, [SHORT_OF_AN_INCH]);
    await byId(driver, 'clear-btn').click();
    assert.deepEqual(await carrierView(driver), { cls: '--', shown: false, lines: [] });
    assert.deepEqual(await restoreNewest(driver), { cls: '100', shown: true, lines: [ROUNDED_LINE] });
    // Nothing of the lines is stored with the entry.
    const [entry] = (await app.storedState()).history;
    assert.ok(!JSON.stringify(entry).includes('Rounded'));
  });

  test('a stale result dims the lines with the rest of the card', async () => {
    const { driver } = app;
    await calculate(driver, [SHORT_OF_AN_INCH]);
    const opacity = () =>
      driver.executeScript(() => getComputedStyle(document.getElementById('result-carrier-block')).opacity);
    assert.equal(await opacity(), '1');
    await pieceField(driver, 0, 'Weight').sendKeys('0');
    await driver.wait(async () => (await opacity()) === '0.4', 2000, 'the lines were not dimmed');
  });

  test('the settings are saved at once and the shown lines follow them', async () => {
    const { driver } = app;
    await calculate(driver, [SHORT_OF_AN_INCH]);
    await openSettings(driver);
    await showTab(driver, 'defaults');
    const rounding = byId(driver, 'setting-dock-rounding');
    await driver.executeScript((element) => element.scrollIntoView({ block: 'center' }), rounding);
    await rounding.findElement(By.xpath('option[. = "Off"]')).click();
    assert.equal((await app.storedState()).dockRounding, 'off');
    assert.deepEqual((await carrierView(driver)).lines, []);
    await rounding.findElement(By.xpath('option[. = "Next half inch"]')).click();
    // 47.5 in still gives class 100.
    assert.deepEqual((await carrierView(driver)).lines, []);
    await rounding.findElement(By.xpath('option[. = "Next whole inch"]')).click();
    assert.deepEqual((await carrierView(driver)).lines, [ROUNDED_LINE]);

    const height = byId(driver, 'setting-unstackable-height');
    assert.equal(await height.getAttribute('value'), '96');
    await height.clear();
    await height.sendKeys('130', '\n');
    assert.equal(await height.getAttribute('aria-invalid'), 'true');
    assert.equal(
      await textOf(driver, 'unstackable-height-hint'),
      'Enter any value from 60 to 120 in; 96 in is still used.',
    );
    assert.equal((await app.storedState()).unstackableHeight, 96);
    await height.clear();
    await height.sendKeys('60', '\n');
    assert.equal(await height.getAttribute('aria-invalid'), 'false');
    assert.equal((await app.storedState()).unstackableHeight, 60);

    await app.restart();
    await openSettings(app.driver);
    await showTab(app.driver, 'defaults');
    assert.equal(await byId(app.driver, 'setting-dock-rounding').getAttribute('value'), 'inch');
    assert.equal(await byId(app.driver, 'setting-unstackable-height').getAttribute('value'), '60');
  });
});
