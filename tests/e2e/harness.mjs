// End-to-end harness: runs the real host under its own Xvfb display and
// private session bus, on temporary XDG folders, driven through
// WebKitWebDriver with selenium-webdriver.
//
//   const app = useApp({ state });                   // started in before(), ended in after()
//   await withApp({ profile }, async (app) => {...}); // one launch for one block, always ended
//   const app = await launch();                      // fresh profile
//   const { profile, fill } = createProfileOnSmallDisk(); // storage and Downloads on a small tmpfs
//   const app2 = await launch({ profile, state });   // reuse a profile / seed "tarnwickState"
//   const app3 = await launch({ windowManager: true }); // openbox on the display
//   const app4 = await launch({ accessibility: true }); // the AT-SPI bus, the host's bridge on
//   const app5 = await launch({ printDialog: true, windowManager: true }); // the system print dialog
//   app.driver, app.restart(), app.quit(), app.profile.downloads,
//   app.waitForDownload(name?), app.clipboard(), app.storedState(), app.storedHistory(),
//   app.restartAfter('close' | 'SIGTERM' | ...), app.hostProcesses()
//   const direct = await launchDirect();             // no driver: the engine's inspector
//   direct.page.evaluate(expression), direct.hostProc.exit, direct.quit()
//   const other = spawnHost(app, { env, args, wrapper }); // another host on app's display
//
// A profile (HOME and the XDG data, cache and config folders) outlives the
// app that made it, so a later launch can reopen it; profiles are removed
// when the test process exits. Everything else a launch starts (display,
// bus, driver, host, runtime folder) is removed by quit().
//
// Nothing is waited for without a time limit: every driver command (a
// minute; a blocked one ends the host), every inspector request and every
// poll fails when it runs out, naming what it waited for.
import { execFile, execFileSync, spawn } from 'node:child_process';
import {
  closeSync,
  mkdirSync,
  mkdtempSync,
  openSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
  writeSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { after, before } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { Key, WebDriver, WebElement, WebElementPromise } from 'selenium-webdriver';
import {
  childPids,
  freePort,
  processAlive,
  sessionEnvironment,
  startAccessibilityBus,
  startProcess,
  startSessionBus,
  startXvfb,
  stopProcess,
} from '../support/headless-session.mjs';
import { shortText, withTimeout } from '../support/time-limit.mjs';
import { connectToPage } from '../../bench/lib/remote-debugging.mjs';
import { newestFirst } from '../../page/src/core/book/quote-book.js';

export const STATE_KEY = 'tarnwickState';

const START_TIMEOUT_MS = 30_000;
const EXIT_TIMEOUT_MS = 10_000;
const DOWNLOAD_TIMEOUT_MS = 15_000;
const POLL_MS = 100;
// The session's own limits: a script that has not called back, a page that
// has not loaded, and no implicit wait for elements.
const SESSION_TIMEOUTS = { script: 30_000, pageLoad: 30_000, implicit: 0 };
// Any driver command, scripts included (the driver ends those itself): a
// command that does not answer by then is blocked for good, as by a message
// box the page opened while the command waited for it. The host is ended so
// that nothing waits for it any longer.
const COMMAND_TIMEOUT_MS = 60_000;

// ---- small helpers ---------------------------------------------------------

/**
 * Polls `probe` until it gives a true value (errors count as not yet); a
 * probe that has not answered by the deadline ends the wait as well.
 */
export async function waitFor(what, timeoutMs, probe) {
  const deadline = Date.now() + timeoutMs;
  let lastError;
  for (;;) {
    try {
      const left = Math.max(deadline - Date.now(), POLL_MS);
      const value = await withTimeout('its check to return', left, Promise.resolve().then(probe));
      if (value) return value;
    } catch (error) {
      lastError = error;
    }
    if (Date.now() > deadline) {
      const cause = lastError ? `: ${lastError.message}` : '';
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}${cause}`);
    }
    await sleep(POLL_MS);
  }
}

function killNow(pid) {
  try {
    process.kill(pid, 'SIGKILL');
  } catch {
    // already gone
  }
}

// The short command name of a process ("WebKitWebProces" for the web
// process: the kernel keeps 15 characters); null once it is gone.
function processName(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return null;
  }
}

/** Every live process below `pid` (children, their children, ...), as { pid, name }. */
export function descendants(pid) {
  const found = [];
  for (let level = childPids(pid); level.length > 0; level = level.flatMap(childPids)) {
    for (const child of level) found.push({ pid: child, name: processName(child) });
  }
  return found;
}

/** How many shown top-level windows on `display` have exactly this title. */
export function shownWindows(display, title) {
  const xwininfo = (...args) =>
    execFileSync('xwininfo', [...args, '-display', display], { encoding: 'utf8', timeout: 5000 });
  return xwininfo('-root', '-children')
    .split('\n')
    .filter((line) => line.includes(`"${title}"`))
    .map((line) => line.trim().split(' ')[0])
    .filter((id) => {
      try {
        return xwininfo('-id', id).includes('Map State: IsViewable');
      } catch {
        return false; // gone meanwhile
      }
    }).length;
}

// ---- profile ---------------------------------------------------------------

const profilesToRemove = new Set();
const disksToUnmount = new Set();
const liveApps = new Set();

// Whatever way the test process ends, nothing it started stays behind.
process.on('exit', () => {
  for (const app of liveApps) app.abandon();
  for (const disk of disksToUnmount) execFileSync('umount', ['--lazy', disk]);
  for (const root of profilesToRemove) rmSync(root, { recursive: true, force: true });
});
for (const [signal, status] of [
  ['SIGINT', 130],
  ['SIGTERM', 143],
]) {
  process.once(signal, () => process.exit(status));
}

/** A fresh profile: HOME and the XDG folders, removed when the test process exits. */
export function createProfile() {
  const root = mkdtempSync(join(tmpdir(), 'tarnwick-profile-'));
  profilesToRemove.add(root);
  const home = join(root, 'home');
  const profile = {
    root,
    home,
    dataHome: join(home, '.local', 'share'),
    cacheHome: join(home, '.cache'),
    configHome: join(home, '.config'),
    downloads: join(home, 'Downloads'),
  };
  for (const dir of [profile.dataHome, profile.cacheHome, profile.configHome, profile.downloads]) {
    mkdirSync(dir, { recursive: true });
  }
  writeFileSync(join(profile.configHome, 'user-dirs.dirs'), 'XDG_DOWNLOAD_DIR="$HOME/Downloads"\n');
  return profile;
}

const FILL_CHUNK = Buffer.alloc(64 * 1024);

/**
 * A profile whose data folder (the page's storage) and Downloads folder are
 * on a disk of their own: a tmpfs of `size` (mounting it needs root),
 * unmounted when the test process exits. `fill()` writes a file until the
 * disk has not one byte left; `empty()` removes it.
 */
export function createProfileOnSmallDisk(size = '8m') {
  const profile = createProfile();
  const disk = join(profile.root, 'disk');
  mkdirSync(disk);
  execFileSync('mount', ['-t', 'tmpfs', '-o', `size=${size}`, 'tmpfs', disk]);
  disksToUnmount.add(disk);
  profile.dataHome = join(disk, 'data');
  profile.downloads = join(disk, 'Downloads');
  for (const dir of [profile.dataHome, profile.downloads]) mkdirSync(dir);
  writeFileSync(join(profile.configHome, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${profile.downloads}"\n`);
  const filler = join(disk, 'filler');
  return {
    profile,
    fill() {
      const fd = openSync(filler, 'a');
      try {
        for (const size of [FILL_CHUNK.length, 4096, 1]) {
          for (;;) {
            try {
              writeSync(fd, FILL_CHUNK, 0, size);
            } catch (error) {
              if (error.code !== 'ENOSPC') throw error;
              break;
            }
          }
        }
      } finally {
        closeSync(fd);
      }
    },
    empty() {
      rmSync(filler, { force: true });
    },
  };
}

// A window manager, so that windows can be closed the way a user does.
async function startWindowManager(display, runDir) {
  const env = { ...process.env, DISPLAY: display, HOME: runDir };
  const proc = startProcess('openbox', 'openbox', ['--sm-disable'], { env, cwd: runDir });
  await waitFor('openbox to manage the display', START_TIMEOUT_MS, () => {
    if (proc.exited) throw new Error(`openbox exited (${proc.exitCode})\n${proc.output}`);
    return new Promise((resolve) => execFile('wmctrl', ['-m'], { env, timeout: 5000 }, (error) => resolve(!error)));
  });
  return proc;
}

/** The file the test build records a printed quote in. */
export const printRecordPath = (profile) => join(profile.home, 'printed-quote.pdf');

// The environment the host runs in: its own HOME and XDG folders, the private
// display and bus, nothing of the caller's desktop session. Without the
// accessibility bus GTK's bridge is kept off, as it would only look for it.
function hostEnvironment(profile, session, accessibility = false) {
  const environment = {
    ...sessionEnvironment(session),
    HOME: profile.home,
    XDG_DATA_HOME: profile.dataHome,
    XDG_CACHE_HOME: profile.cacheHome,
    XDG_CONFIG_HOME: profile.configHome,
    GDK_BACKEND: 'x11',
    NO_AT_BRIDGE: '1',
    // Keeps the view from painting blank under Xvfb.
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
    // The test build records a quote handed over for printing here instead
    // of opening the print dialog, which no test can answer.
    TARNWICK_PRINT_RECORD: printRecordPath(profile),
  };
  if (accessibility) delete environment.NO_AT_BRIDGE;
  return environment;
}

// ---- the app ---------------------------------------------------------------

/**
 * Starts the host on a profile and waits for the page and its start-up.
 * @param {{ profile?: object, state?: object|string }} [options]
 *   `state` seeds localStorage["tarnwickState"] (an object is stored as
 *   JSON, a string as it is) before the page that the test sees starts up.
 */
export async function launch({
  profile,
  state,
  windowManager = false,
  accessibility = false,
  printDialog = false,
} = {}) {
  const binary = process.env.TARNWICK_HOST;
  if (!binary) throw new Error('TARNWICK_HOST must name the automation-enabled host binary');
  if (!statSync(binary, { throwIfNoEntry: false })?.isFile()) {
    throw new Error(`TARNWICK_HOST is not a file: ${binary}`);
  }

  const app = new App(profile ?? createProfile(), binary, windowManager, accessibility, printDialog);
  try {
    await app.start();
    if (state !== undefined) {
      await app.driver.executeScript(
        'localStorage.setItem(arguments[0], arguments[1]);',
        STATE_KEY,
        typeof state === 'string' ? state : JSON.stringify(state),
      );
      await app.restart();
    }
  } catch (error) {
    await app.quit();
    throw error;
  }
  return app;
}

/**
 * The app of a suite: launched with `options` in the suite's before() and
 * ended in its after(). The returned handle stands for the running app
 * (`app.driver`, `app.restart()`, ...), so a suite reads as if it held it.
 */
export function useApp(options) {
  let app = null;
  before(async () => {
    app = await launch(options);
  });
  after(async () => {
    await app?.quit();
  });
  return new Proxy(
    {},
    {
      get(_, key) {
        if (!app) throw new Error(`app.${String(key)} used before the app was launched`);
        const value = app[key];
        return typeof value === 'function' ? value.bind(app) : value;
      },
    },
  );
}

/** Launches with `options`, runs `body(app)` and ends the app however the body ends. */
export async function withApp(options, body) {
  const app = await launch(options);
  try {
    return await body(app);
  } finally {
    await app.quit();
  }
}

/**
 * Starts the host directly, without WebKitWebDriver, and reaches its page
 * through the engine's remote inspector, which follows the page into a new
 * web process (the driver ends its session when the web process dies).
 * @param {{ profile?: object }} [options]
 */
export async function launchDirect({ profile } = {}) {
  const binary = process.env.TARNWICK_HOST;
  if (!binary) throw new Error('TARNWICK_HOST must name the host binary');
  const app = new App(profile ?? createProfile(), binary, false);
  try {
    await app.startDisplay();
    const port = await freePort();
    app.hostProc = startProcess('host', binary, [], {
      env: { ...app.env, WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}` },
    });
    app.hostPid = app.hostProc.child.pid;
    app.inspectorPort = port;
    await app.waitForPageLoad();
  } catch (error) {
    await app.quit();
    throw error;
  }
  return app;
}

/**
 * Starts another host directly on the display and bus of `app`, on
 * `profile` or a fresh one of its own; `env` overrides variables of its
 * environment, `args` are its arguments and `wrapper` a command line that
 * runs it. `exit` resolves to { code, signal, errors } when it ends.
 */
export function spawnHost(app, { profile = createProfile(), env = {}, args = [], wrapper = [] } = {}) {
  const [command, ...words] = [...wrapper, process.env.TARNWICK_HOST, ...args];
  const child = spawn(command, words, {
    env: {
      ...hostEnvironment(profile, { display: app.display, busAddress: app.bus.address, runDir: app.runDir }),
      ...env,
    },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let errors = '';
  child.stderr.on('data', (chunk) => {
    errors += chunk;
  });
  const exit = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal, errors })));
  return { child, exit, profile };
}

class App {
  constructor(profile, binary, windowManager, accessibility = false, printDialog = false) {
    this.profile = profile;
    this.binary = binary;
    this.withWindowManager = windowManager;
    this.withAccessibility = accessibility;
    this.withPrintDialog = printDialog;
    this.runDir = mkdtempSync(join(tmpdir(), 'tarnwick-run-'));
    this.driver = null;
    this.consumedDownloads = new Set(readdirSync(profile.downloads));
    liveApps.add(this);
  }

  // Synchronous last resort for an ending test process.
  abandon() {
    if (this.hostPid) killNow(this.hostPid);
    for (const proc of [this.webDriver, this.windowManager, this.accessibilityBus, this.bus?.proc, this.xvfb?.proc]) {
      if (proc && !proc.exited) killNow(proc.child.pid);
    }
    rmSync(this.runDir, { recursive: true, force: true });
  }

  async startDisplay() {
    this.xvfb = await startXvfb(this.runDir);
    this.display = this.xvfb.display;
    if (this.withWindowManager) this.windowManager = await startWindowManager(this.display, this.runDir);
    this.bus = await startSessionBus(this.runDir);
    const session = { display: this.display, busAddress: this.bus.address, runDir: this.runDir };
    this.env = hostEnvironment(this.profile, session, this.withAccessibility);
    if (this.withPrintDialog) delete this.env.TARNWICK_PRINT_RECORD;
    if (this.withAccessibility) this.accessibilityBus = await startAccessibilityBus(this.env);
  }

  /** Without a driver, after the web process died: the page in its new process. */
  async reconnectPage() {
    this.page?.close();
    this.page = null;
    await this.waitForPageLoad();
  }

  /**
   * Without a driver: waits until the page has loaded, in a new web process
   * if the last one died (its inspector connection dies with it).
   */
  async waitForPageLoad() {
    await waitFor('the page to finish loading', START_TIMEOUT_MS, async () => {
      if (this.hostProc.exited) throw new Error(`the host exited (${this.hostProc.exitCode})\n${this.hostProc.output}`);
      try {
        this.page ??= await connectToPage({ webkitPort: this.inspectorPort });
        return await this.page.evaluate(
          'location.origin === "tarnwick://localhost" && document.readyState === "complete"',
        );
      } catch (error) {
        this.page?.close();
        this.page = null;
        throw error;
      }
    });
  }

  async start() {
    await this.startDisplay();
    this.port = await freePort();
    // WebKitWebDriver starts the host with its own environment.
    this.webDriver = startProcess('WebKitWebDriver', 'WebKitWebDriver', [`--port=${this.port}`], {
      env: this.env,
    });
    await waitFor('WebKitWebDriver to listen', START_TIMEOUT_MS, async () => {
      if (this.webDriver.exited) {
        throw new Error(`WebKitWebDriver exited (${this.webDriver.exitCode})\n${this.webDriver.output}`);
      }
      const response = await fetch(`http://127.0.0.1:${this.port}/status`);
      return response.ok;
    });
    await this.openSession();
  }

  async openSession() {
    const executor = new TimedExecutor(new HttpClient(`http://127.0.0.1:${this.port}`), () => this.endBlockedHost());
    const capabilities = {
      'webkitgtk:browserOptions': { binary: this.binary, args: [] },
    };
    const session = (async () => {
      const driver = WebDriver.createSession(executor, capabilities);
      await driver.getSession();
      return driver;
    })();
    const watch = { done: false };
    try {
      this.driver = settledDriver(
        await withTimeout('a WebDriver session', START_TIMEOUT_MS, Promise.race([session, this.hostEndsEarly(watch)])),
      );
    } catch (error) {
      session.then((driver) => driver.quit()).catch(() => {});
      throw new Error(`${error.message}\n--- WebKitWebDriver and host output ---\n${this.webDriver.output}`);
    } finally {
      watch.done = true;
    }
    this.hostPid = await waitFor('the host process', START_TIMEOUT_MS, () => childPids(this.webDriver.child.pid)[0]);
    await this.driver.manage().setTimeouts(SESSION_TIMEOUTS);
    await this.waitForPage();
  }

  // A driver command is blocked for good: the host goes, which ends the
  // command and the session, and the test fails with what was waited for.
  endBlockedHost() {
    for (const pid of childPids(this.webDriver.child.pid)) killNow(pid);
  }

  // WebKitWebDriver keeps waiting for a host that has already failed; this
  // rejects as soon as a started host is gone, so the failure shows at once.
  async hostEndsEarly(watch) {
    let seen = null;
    while (!watch.done) {
      const [pid] = childPids(this.webDriver.child.pid);
      if (pid) seen = pid;
      else if (seen !== null) throw new Error('the host exited while starting');
      await sleep(POLL_MS);
    }
    return new Promise(() => {});
  }

  // The load event runs in the same task that makes readyState "complete";
  // a timer round trip then lets anything start-up queued run as well. The
  // quote book opens beside start-up; the history list is busy until it has.
  async waitForPage() {
    await waitFor('the page to finish loading', START_TIMEOUT_MS, async () => {
      const ready = await this.driver.executeScript('return document.readyState');
      return ready === 'complete';
    });
    await this.driver.executeAsyncScript('const done = arguments[arguments.length - 1]; setTimeout(done, 0);');
    await waitFor('the quote book to open', START_TIMEOUT_MS, () =>
      this.driver.executeScript("return !document.getElementById('history-list').hasAttribute('aria-busy')"),
    );
  }

  /** Ends the host and starts it again on the same profile. */
  async restart() {
    await this.closeSession();
    await this.openSession();
  }

  /**
   * Ends the host the way a user or the desktop does, then starts it again on
   * the same profile. `end` is 'close' (the window manager closes the window;
   * needs `windowManager`) or a signal name. The driver's own session end
   * kills every process at once and would lose what the page saved just
   * before, so the session is ended only once the host and every process it
   * started (the network process writes the storage behind) are gone.
   */
  async restartAfter(end) {
    const pid = this.hostPid;
    const helpers = descendants(pid).map((child) => child.pid);
    if (end === 'close') {
      await new Promise((resolve, reject) =>
        execFile('wmctrl', ['-F', '-c', 'Tarnwick'], { env: this.env, timeout: 5000 }, (error, _out, stderr) =>
          error ? reject(new Error(`wmctrl failed: ${stderr || error.message}`)) : resolve(),
        ),
      );
    } else {
      process.kill(pid, end);
    }
    await waitFor(`the host and its helpers to end after ${end}`, EXIT_TIMEOUT_MS, () =>
      [pid, ...helpers].every((each) => !processAlive(each)),
    );
    await this.restart();
  }

  /** The live processes the host started, as { pid, name }. */
  hostProcesses() {
    return descendants(this.hostPid);
  }

  async closeSession() {
    const driver = this.driver;
    this.driver = null;
    if (driver) {
      try {
        await withTimeout('the WebDriver session to end', EXIT_TIMEOUT_MS, driver.quit());
      } catch {
        // the host is ended below in any case
      }
    }
    const pid = this.hostPid;
    this.hostPid = null;
    if (pid && processAlive(pid)) {
      const ended = await waitFor('the host to exit', EXIT_TIMEOUT_MS, () => !processAlive(pid)).catch(() => false);
      if (!ended) killNow(pid);
    }
  }

  /** Ends the session and every process of this launch; removes its run folder. */
  async quit() {
    this.page?.close();
    await stopProcess(this.hostProc);
    await this.closeSession();
    // A host whose session never came up would outlive its driver.
    const strays = this.webDriver ? childPids(this.webDriver.child.pid) : [];
    await stopProcess(this.webDriver);
    for (const pid of strays) killNow(pid);
    await stopProcess(this.windowManager);
    await stopProcess(this.accessibilityBus);
    await stopProcess(this.bus?.proc);
    await stopProcess(this.xvfb?.proc);
    rmSync(this.runDir, { recursive: true, force: true });
    liveApps.delete(this);
  }

  /**
   * Resolves to the path of a finished file in the Downloads folder that no
   * earlier call returned; `name` (text or RegExp) narrows the file name.
   */
  async waitForDownload(name) {
    const matches = (file) => name === undefined || (name instanceof RegExp ? name.test(file) : file === name);
    const sizes = new Map();
    const file = await waitFor(`a download${name ? ` named ${name}` : ''}`, DOWNLOAD_TIMEOUT_MS, () => {
      for (const entry of readdirSync(this.profile.downloads)) {
        if (this.consumedDownloads.has(entry) || !matches(entry)) continue;
        if (/\.(wkdownload|part|download)$/.test(entry)) continue;
        const size = statSync(join(this.profile.downloads, entry), { throwIfNoEntry: false })?.size;
        // Finished once its size stays the same over a few polls.
        const seen = sizes.get(entry);
        if (seen && seen.size === size && seen.polls >= 3) return entry;
        sizes.set(entry, { size, polls: seen && seen.size === size ? seen.polls + 1 : 1 });
      }
      return null;
    });
    this.consumedDownloads.add(file);
    return join(this.profile.downloads, basename(file));
  }

  /** The clipboard's text, read as UTF-8. */
  clipboard() {
    return new Promise((resolve, reject) => {
      execFile(
        'xclip',
        ['-o', '-selection', 'clipboard', '-target', 'UTF8_STRING'],
        { env: { ...this.env }, timeout: 5000 },
        (error, stdout, stderr) => {
          if (error) reject(new Error(`reading the clipboard failed: ${stderr || error.message}`));
          else resolve(stdout);
        },
      );
    });
  }

  /**
   * Puts `text` on the clipboard as copying in another program does: xclip
   * keeps serving it from the background until another owner takes over
   * or the display goes.
   */
  setClipboard(text) {
    return this.#offerToClipboard(text, []);
  }

  /** Presses keys (xdotool's names: "ctrl+v") on the focused window, as a user does. */
  pressKeys(keys) {
    return new Promise((resolve, reject) => {
      execFile(
        'xdotool',
        ['key', '--clearmodifiers', keys],
        { env: { ...this.env }, timeout: 5000 },
        (error, _out, stderr) => (error ? reject(new Error(`xdotool failed: ${stderr || error.message}`)) : resolve()),
      );
    });
  }

  /**
   * Puts `html` on the clipboard as the only thing offered, as text/html,
   * the way the page receives a spreadsheet program's copy.
   */
  setClipboardHtml(html) {
    return this.#offerToClipboard(html, ['-t', 'text/html']);
  }

  #offerToClipboard(content, targetArgs) {
    return new Promise((resolve, reject) => {
      const xclip = spawn('xclip', ['-i', '-selection', 'clipboard', ...targetArgs], {
        env: { ...this.env },
        stdio: ['pipe', 'ignore', 'pipe'],
      });
      let stderr = '';
      xclip.stderr.on('data', (chunk) => (stderr += chunk));
      xclip.on('error', reject);
      xclip.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`xclip failed: ${stderr}`))));
      xclip.stdin.end(content);
    });
  }

  /**
   * Clicks the middle of `element` with the X pointer (xdotool), as a
   * person clicks: the event goes through GTK, not through the driver.
   */
  async clickWithPointer(element) {
    const { x, y } = await this.driver.executeScript((target) => {
      target.scrollIntoView({ block: 'nearest' });
      const box = target.getBoundingClientRect();
      window.tarnwickPointerSeen = null;
      if (!window.tarnwickPointerWatch) {
        window.tarnwickPointerWatch = true;
        document.addEventListener(
          'mousemove',
          (event) => (window.tarnwickPointerSeen = [event.clientX, event.clientY]),
          true,
        );
      }
      return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
    }, element);
    const windows = await this.#xdotool(['search', '--onlyvisible', '--pid', String(this.hostPid)]);
    const [window] = windows.split('\n').filter(Boolean);
    if (!window) throw new Error('clicking with the pointer: the host shows no window');
    // A person's pointer has come to the control before the button goes
    // down. A pointer put there at once and clicked may reach the page
    // before its move does (a tooltip of the host stood under the old place,
    // say), and the page then takes the click where it last saw the pointer.
    // So the click waits until the page has seen the pointer there; a
    // pixel's move and back again tells it once more.
    let nudge = 0;
    await waitFor(`the page to see the pointer at ${x}, ${y}`, 10_000, async () => {
      const at = x + (nudge++ % 2);
      await this.#xdotool(['mousemove', '--window', window, String(at), String(y)]);
      const seen = await this.driver.executeScript(() => window.tarnwickPointerSeen);
      return seen?.[0] === at && seen[1] === y;
    });
    await this.#xdotool(['click', '1']);
  }

  /** The title of the window that has the keyboard, or null. */
  async activeWindowTitle() {
    const title = await this.#xdotool(['getactivewindow', 'getwindowname']).catch(() => null);
    return title?.trim() ?? null;
  }

  #xdotool(args) {
    return new Promise((resolve, reject) => {
      execFile('xdotool', args, { env: { ...this.env }, timeout: 5000 }, (error, stdout, stderr) =>
        error ? reject(new Error(`xdotool ${args[0]} failed: ${stderr || error.message}`)) : resolve(stdout),
      );
    });
  }

  /**
   * The stored state document, parsed, with `history` the quote book's
   * entries as stored (newest first); null when nothing is stored.
   */
  async storedState() {
    const text = await this.driver.executeScript('return localStorage.getItem(arguments[0]);', STATE_KEY);
    const history = await this.storedHistory();
    return text === null && history.length === 0 ? null : { ...JSON.parse(text ?? '{}'), history };
  }

  /**
   * The quote book's entries as stored in IndexedDB, newest first. The read
   * is a transaction after every one the page has started, so it sees the
   * write of a calculation clicked just before.
   */
  async storedHistory() {
    const records = await this.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const opening = indexedDB.open('tarnwick');
      opening.onerror = () => done({ error: String(opening.error) });
      opening.onsuccess = () => {
        const db = opening.result;
        if (!db.objectStoreNames.contains('quotes')) return done([]);
        const reading = db.transaction('quotes').objectStore('quotes').getAll();
        // As JSON text: the driver's own answer does not keep the order of
        // an object's fields.
        reading.onsuccess = () => { db.close(); done(JSON.stringify(reading.result)); };
        reading.onerror = () => done({ error: String(reading.error) });
      };`);
    if (records.error) throw new Error(`reading the quote book failed: ${records.error}`);
    return JSON.parse(records)
      .sort(newestFirst)
      .map((record) => record.entry);
  }
}

// Some changes reach the page only once their write has completed (a
// calculation shows its result after its entry is in the quote book); the
// page marks what it is updating with aria-busy meanwhile. Reads through
// this driver wait for that first, as a user waits for the result to show.
// With a message box open the page cannot answer, and nothing is waited for.
const settle = (driver) =>
  WebDriver.prototype.executeAsyncScript
    .call(
      driver,
      `
    const done = arguments[arguments.length - 1];
    const started = Date.now();
    const poll = () =>
      !document.querySelector('[aria-busy="true"]') || Date.now() - started > 5000 ? done() : setTimeout(poll, 5);
    poll();`,
    )
    .catch((error) => {
      if (error.name !== 'UnexpectedAlertOpenError') throw error;
    });

// A click or keystroke, too, comes after the page has shown what it was
// busy with, as a user clicks Copy once the result is there.
for (const action of ['click', 'sendKeys']) {
  const act = WebElement.prototype[action];
  WebElement.prototype[action] = async function settledAction(...args) {
    await settle(this.getDriver());
    return act.apply(this, args);
  };
}

function settledDriver(driver) {
  return new Proxy(driver, {
    get(target, name) {
      const value = Reflect.get(target, name, target);
      if (name === 'executeScript' || name === 'findElements') {
        return (...args) => settle(target).then(() => value.apply(target, args));
      }
      if (name === 'findElement') {
        return (...args) =>
          new WebElementPromise(
            target,
            settle(target).then(() => value.apply(target, args)),
          );
      }
      return typeof value === 'function' ? value.bind(target) : value;
    },
  });
}

// Keys as a message names them: "500<ENTER>", "<CONTROL>s".
const KEY_NAMES = new Map(Object.entries(Key).map(([name, code]) => [code, `<${name}>`]));
const keysText = (keys) => [...keys].map((key) => KEY_NAMES.get(key) ?? key).join('');

// What a driver command is, for a message: its name and its script, keys or
// locator.
function commandText(command) {
  const { script, text, using, value, actions } = command.getParameters();
  const pressed = actions
    ?.flatMap((source) => source.actions)
    .filter((action) => action.type === 'keyDown')
    .map((action) => action.value);
  const detail =
    script ?? (text === undefined ? undefined : keysText(text)) ?? (using ? `${using} ${value}` : undefined);
  if (pressed?.length > 0) return `${command.getName()} pressing ${shortText(keysText(pressed))}`;
  return detail === undefined ? command.getName() : `${command.getName()} ${shortText(detail)}`;
}

// Sends commands to the driver, each with a time limit. Once one has run
// out, `onExpiry` has ended the host, and the commands that follow fail at
// once with the same reason (ending the session still goes through).
class TimedExecutor extends Executor {
  #onExpiry;
  #expired = null;

  constructor(client, onExpiry) {
    super(client);
    this.#onExpiry = onExpiry;
  }

  execute(command) {
    if (this.#expired && command.getName() !== 'quit') {
      return Promise.reject(
        new Error(`${this.#expired}; the host was ended then, so ${commandText(command)} was not sent`),
      );
    }
    const what = `the driver to answer ${commandText(command)}`;
    const answer = super.execute(command).catch((error) => {
      // The driver's own time-out names no script.
      if (error.name === 'ScriptTimeoutError') error.message += ` (${commandText(command)})`;
      throw error;
    });
    return withTimeout(what, COMMAND_TIMEOUT_MS, answer, () => {
      this.#expired = `an earlier command timed out after ${COMMAND_TIMEOUT_MS} ms waiting for ${what}`;
      this.#onExpiry();
    });
  }
}
