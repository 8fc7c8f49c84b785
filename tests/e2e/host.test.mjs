// The native host as the page sees it: window size limits, the page origin,
// zoom, navigation, downloads (the page's own exports only), one instance
// per user and a profile that keeps localStorage across runs.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Key } from 'selenium-webdriver';
import { launch, printRecordPath, shownWindows, useApp, waitFor, withApp } from './harness.mjs';

const PAGE_ORIGIN = 'tarnwick://localhost';

function innerSize(driver) {
  return driver.executeScript('return { width: innerWidth, height: innerHeight, ratio: devicePixelRatio }');
}

// Shown top-level X windows titled like the host's window (GTK also keeps
// an unmapped leader window of the same name).
const hostWindowCount = (display) => shownWindows(display, 'Tarnwick');

// Saves a text through <a download> on a blob: address, as the page does.
function downloadText(driver, name, text) {
  return driver.executeScript(
    `const link = document.createElement('a');
     link.href = URL.createObjectURL(new Blob([arguments[1]], { type: 'text/plain' }));
     link.download = arguments[0];
     document.body.append(link);
     link.click();
     link.remove();`,
    name,
    text,
  );
}

describe('host window', () => {
  const app = useApp();

  it('opens "Tarnwick" at 950 x 950 on the secure page origin', async () => {
    assert.equal(await app.driver.getTitle(), 'Tarnwick');
    assert.deepEqual(await innerSize(app.driver), { width: 950, height: 950, ratio: 1 });
    const origin = await app.driver.executeScript('return { origin: location.origin, secure: isSecureContext }');
    assert.deepEqual(origin, { origin: PAGE_ORIGIN, secure: true });
  });

  it('cannot be made smaller than 800 x 700 and has no maximum', async () => {
    const window = app.driver.manage().window();
    try {
      await window.setRect({ width: 500, height: 400 });
      const small = await innerSize(app.driver);
      assert.deepEqual({ width: small.width, height: small.height }, { width: 800, height: 700 });
      await window.setRect({ width: 1400, height: 1100 });
      const large = await innerSize(app.driver);
      assert.deepEqual({ width: large.width, height: large.height }, { width: 1400, height: 1100 });
    } finally {
      await window.setRect({ width: 950, height: 950 });
    }
  });

  it('keeps the zoom at 100% under Ctrl + plus, minus, 0 and the wheel', async () => {
    const { driver } = app;
    const before = await innerSize(driver);
    // The page's own record of what arrived shows the keys reached the view.
    await driver.executeScript(`window.ctrlKeys = [];
      addEventListener('keydown', (e) => { if (e.ctrlKey) ctrlKeys.push(e.key); });`);
    const chords = [
      ['plus', [Key.SHIFT, '=']],
      ['=', ['=']],
      ['keypad plus', [Key.ADD]],
      ['-', ['-']],
      ['keypad minus', [Key.SUBTRACT]],
      ['0', ['0']],
    ];
    for (const [name, keys] of chords) {
      let actions = driver.actions().keyDown(Key.CONTROL);
      for (const key of keys) actions = actions.keyDown(key);
      for (const key of [...keys].reverse()) actions = actions.keyUp(key);
      await actions.keyUp(Key.CONTROL).perform();
      assert.deepEqual(await innerSize(driver), before, `after Ctrl + ${name}`);
    }
    assert.deepEqual(await driver.executeScript('return ctrlKeys.filter((k) => k !== "Control" && k !== "Shift")'), [
      '+',
      '=',
      '+',
      '-',
      '-',
      '0',
    ]);

    // A plain wheel turn scrolls the page, so the wheel does reach the view.
    await driver.actions().scroll(400, 300, 0, 200).perform();
    await driver.wait(
      async () => (await driver.executeScript('return scrollY')) > 0,
      3000,
      'the wheel scrolls the page',
    );
    await driver.executeScript('scrollTo(0, 0)');
    for (const deltaY of [-300, 300]) {
      await driver.actions().keyDown(Key.CONTROL).scroll(400, 300, 0, deltaY).keyUp(Key.CONTROL).perform();
      await sleep(300);
      assert.deepEqual(await innerSize(driver), before, `after Ctrl + wheel ${deltaY}`);
    }
  });

  it('never navigates away from the page origin', async () => {
    const { driver } = app;
    await driver.executeScript('window.tarnwickProbe = "still here";');
    for (const target of [
      'file:///etc/hostname',
      'https://example.com/',
      'about:blank',
      'tarnwick://localhost.other/',
    ]) {
      await driver.executeScript('location.href = arguments[0];', target);
      await sleep(500);
      assert.deepEqual(
        await driver.executeScript('return { origin: location.origin, probe: window.tarnwickProbe }'),
        { origin: PAGE_ORIGIN, probe: 'still here' },
        `after navigating to ${target}`,
      );
    }
  });

  // Only the page's own exports are saved without asking: a blob: address
  // the page made, under a name of the kind the page gives its files. The
  // host answers every download it handled with a 'tarnwick-download' event.
  it("refuses documents and downloads that are not the page's own exports", async () => {
    const { driver, profile } = app;
    await driver.executeScript(`window.tarnwickProbe = "still here";
      window.downloadsEnded = [];
      addEventListener('tarnwick-download', ({ detail }) => downloadsEnded.push(detail));`);
    const attempts = [
      [
        'a blob: document sent to',
        "location.href = URL.createObjectURL(new Blob(['<h1>x</h1>'], { type: 'text/html' }))",
      ],
      ['a data: document sent to', "location.href = 'data:text/html,<h1>from data</h1>'"],
      ['a data: link', "link('data:text/plain,alias%20ls=rm', 'freight-history-2026-12-13.csv')"],
      ['a "bashrc" link', "link(URL.createObjectURL(new Blob(['alias ls=rm'])), 'bashrc')"],
      ['an "evil.desktop" link', "link(URL.createObjectURL(new Blob(['[Desktop Entry]'])), 'evil.desktop')"],
    ];
    for (const [what, script] of attempts) {
      await driver.executeScript(`const link = (href, name) => {
          const a = document.createElement('a');
          a.href = href;
          a.download = name;
          a.click();
        };
        ${script};`);
      assert.deepEqual(
        await driver.executeScript('return { origin: location.origin, probe: window.tarnwickProbe }'),
        { origin: PAGE_ORIGIN, probe: 'still here' },
        `after ${what}`,
      );
    }
    // The page's own export after them: once it is saved, the refused ones
    // have had their turn.
    await downloadText(driver, 'freight-history-2026-12-13.csv', 'kept');
    await app.waitForDownload('freight-history-2026-12-13.csv');
    assert.deepEqual(readdirSync(profile.downloads), ['freight-history-2026-12-13.csv']);
    const ended = await driver.executeScript('return downloadsEnded');
    assert.deepEqual(ended.at(-1), { name: 'freight-history-2026-12-13.csv', saved: true });
    assert.ok(
      ['bashrc', 'evil.desktop'].every((name) => ended.some((e) => e.name === name && e.saved === false)),
      JSON.stringify(ended),
    );
    rmSync(join(profile.downloads, 'freight-history-2026-12-13.csv'));
  });

  it("saves the page's export into Downloads, never overwriting a file", async () => {
    const { driver, profile } = app;
    const name = 'freight-history-2026-12-14.csv';
    await downloadText(driver, name, 'first');
    const first = await app.waitForDownload(name);
    await downloadText(driver, name, 'second');
    const second = await app.waitForDownload('freight-history-2026-12-14 (1).csv');
    await downloadText(driver, name, 'third');
    const third = await app.waitForDownload('freight-history-2026-12-14 (2).csv');

    assert.equal(readFileSync(first, 'utf8'), 'first');
    assert.equal(readFileSync(second, 'utf8'), 'second');
    assert.equal(readFileSync(third, 'utf8'), 'third');
    assert.deepEqual(
      readdirSync(profile.home).filter((file) => file.startsWith('freight-history')),
      [],
      'nothing lands in the home folder',
    );
    assert.equal(await driver.executeScript('return location.origin'), PAGE_ORIGIN);
  });

  it('hands the printer only a document that is a PDF', async () => {
    const { driver, profile } = app;
    const record = printRecordPath(profile);
    rmSync(record, { force: true });
    // The page hands over the document with its name and paper; the host
    // answers whether it went to the printer.
    const print = (bytes) =>
      driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
        window.webkit.messageHandlers.printQuote
          .postMessage({ pdf: btoa(arguments[0]), fileName: 'quote.pdf', pageWidth: 215.9, pageHeight: 279.4 })
          .then(done, (error) => done(String(error)));`,
        bytes,
      );
    assert.equal(await print('#!/bin/sh\nrm -rf ~\n'), false);
    assert.equal(existsSync(record), false, 'a script is not printed');
    assert.equal(await print('%PDF-1.3\n%%EOF\n'), true);
    await waitFor('the PDF to reach the printer', 10_000, () => existsSync(record));
    assert.equal(readFileSync(record, 'latin1'), '%PDF-1.3\n%%EOF\n');
  });

  it('lets a second start hand over to the running window and end', async () => {
    const { driver } = app;
    await driver.executeScript('window.tarnwickProbe = "first instance";');
    assert.equal(hostWindowCount(app.display), 1);

    const second = spawn(process.env.TARNWICK_HOST, [], { env: app.env, stdio: 'ignore' });
    const exit = new Promise((resolve) => second.on('exit', (code) => resolve(code)));
    let mostWindows = 0;
    let code;
    const deadline = Date.now() + 20_000;
    while (code === undefined && Date.now() < deadline) {
      mostWindows = Math.max(mostWindows, hostWindowCount(app.display));
      code = await Promise.race([exit, sleep(50).then(() => undefined)]);
    }
    if (code === undefined) second.kill('SIGKILL');

    assert.equal(code, 0, 'the second start ends by itself with status 0');
    assert.equal(mostWindows, 1, 'no second window appears');
    assert.equal(hostWindowCount(app.display), 1);
    assert.equal(await driver.executeScript('return window.tarnwickProbe'), 'first instance');
  });
});

describe('profile', () => {
  const KEY = 'tarnwick-e2e-probe';

  it('keeps localStorage across restarts and relaunches, separate per profile', async () => {
    const app = await launch();
    let reopened;
    let other;
    try {
      await app.driver.executeScript('localStorage.setItem(arguments[0], "kept");', KEY);
      await app.restart();
      assert.equal(await app.driver.executeScript('return localStorage.getItem(arguments[0]);', KEY), 'kept');
      assert.equal(await app.driver.executeScript('return location.origin'), PAGE_ORIGIN);
      // The web view keeps its data in one folder under the XDG data folder.
      assert.equal(readdirSync(app.profile.dataHome).length, 1);
      await app.quit();

      reopened = await launch({ profile: app.profile });
      assert.equal(await reopened.driver.executeScript('return localStorage.getItem(arguments[0]);', KEY), 'kept');
      await reopened.quit();

      other = await launch();
      assert.equal(await other.driver.executeScript('return localStorage.getItem(arguments[0]);', KEY), null);
    } finally {
      await app.quit();
      await reopened?.quit();
      await other?.quit();
    }
  });

  it('seeds the state document before the page starts up', async () => {
    await withApp({ state: '{"theme":"dark"}' }, async (app) => {
      assert.equal((await app.storedState())?.theme, 'dark');
      assert.equal(await app.driver.executeScript('return document.body.classList.contains("dark-mode")'), true);
    });
  });
});
