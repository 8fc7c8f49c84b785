// End-to-end harness: runs the real host under its own Xvfb display and
// private session bus, on temporary XDG folders, driven through
// WebKitWebDriver with selenium-webdriver.
//
//   const app = await launch();                      // fresh profile
//   const app2 = await launch({ profile, state });   // reuse a profile / seed "tarnwickState"
//   app.driver, app.restart(), app.quit(), app.profile.downloads,
//   app.waitForDownload(name?), app.clipboard(), app.storedState()
//
// A profile (HOME and the XDG data, cache and config folders) outlives the
// app that made it, so a later launch can reopen it; profiles are removed
// when the test process exits. Everything else a launch starts (display,
// bus, driver, host, runtime folder) is removed by quit().
import { execFile, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { WebDriver } from 'selenium-webdriver';

export const STATE_KEY = 'tarnwickState';

const START_TIMEOUT_MS = 30_000;
const EXIT_TIMEOUT_MS = 10_000;
const DOWNLOAD_TIMEOUT_MS = 15_000;
const POLL_MS = 100;

// ---- small helpers ---------------------------------------------------------

async function waitFor(what, timeoutMs, probe) {
  const deadline = Date.now() + timeoutMs;
  let lastError;
  for (;;) {
    try {
      const value = await probe();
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

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A child process with its output kept for error messages.
function startProcess(name, command, args, options) {
  const child = spawn(command, args, { ...options, stdio: options.stdio ?? ['ignore', 'pipe', 'pipe'] });
  const proc = { name, child, output: '', exited: false, exitCode: null };
  const keep = (chunk) => {
    proc.output = (proc.output + chunk).slice(-8000);
  };
  child.stdout?.on('data', keep);
  child.stderr?.on('data', keep);
  proc.exit = new Promise((resolve) => {
    child.on('exit', (code, signal) => {
      proc.exited = true;
      proc.exitCode = code ?? signal;
      resolve(proc.exitCode);
    });
    child.on('error', (error) => {
      proc.output += `\n${error.message}`;
      proc.exited = true;
      resolve(null);
    });
  });
  return proc;
}

async function stopProcess(proc) {
  if (!proc || proc.exited) return;
  proc.child.kill('SIGTERM');
  const exited = await Promise.race([proc.exit.then(() => true), sleep(3000).then(() => false)]);
  if (!exited) {
    proc.child.kill('SIGKILL');
    await proc.exit;
  }
}

// Fields of /proc/<pid>/stat after the parenthesised command name:
// state, ppid, ...; null once the process is gone.
function procStat(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const [state, ppid] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { state, ppid: Number(ppid) };
  } catch {
    return null;
  }
}

// A zombie has ended; only its parent has not collected it yet.
function processAlive(pid) {
  const stat = procStat(pid);
  return stat !== null && stat.state !== 'Z';
}

function killNow(pid) {
  try {
    process.kill(pid, 'SIGKILL');
  } catch {
    // already gone
  }
}

// Live direct children of `pid` (the host is a child of WebKitWebDriver).
function childPids(pid) {
  return readdirSync('/proc')
    .filter((entry) => /^\d+$/.test(entry))
    .map(Number)
    .filter((child) => {
      const stat = procStat(child);
      return stat !== null && stat.ppid === pid && stat.state !== 'Z';
    });
}

// ---- profile ---------------------------------------------------------------

const profilesToRemove = new Set();
const liveApps = new Set();

// Whatever way the test process ends, nothing it started stays behind.
process.on('exit', () => {
  for (const app of liveApps) app.abandon();
  for (const root of profilesToRemove) rmSync(root, { recursive: true, force: true });
});
for (const [signal, status] of [
  ['SIGINT', 130],
  ['SIGTERM', 143],
]) {
  process.once(signal, () => process.exit(status));
}

function createProfile() {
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

// ---- display and bus -------------------------------------------------------

async function startXvfb(runDir) {
  const proc = startProcess(
    'Xvfb',
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'], cwd: runDir },
  );
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(
      () => reject(new Error(`Xvfb did not report a display\n${proc.output}`)),
      START_TIMEOUT_MS,
    );
    proc.child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(`:${text.trim()}`);
      }
    });
    proc.exit.then(() => {
      clearTimeout(timer);
      reject(new Error(`Xvfb exited (${proc.exitCode})\n${proc.output}`));
    });
  });
  return { proc, display };
}

async function startBus(runDir) {
  const socket = join(runDir, 'bus');
  const proc = startProcess(
    'dbus-daemon',
    'dbus-daemon',
    ['--session', '--nofork', '--nopidfile', `--address=unix:path=${socket}`],
    {},
  );
  await waitFor('the session bus socket', START_TIMEOUT_MS, () => {
    if (proc.exited) throw new Error(`dbus-daemon exited (${proc.exitCode})\n${proc.output}`);
    return statSync(socket, { throwIfNoEntry: false })?.isSocket();
  });
  return { proc, address: `unix:path=${socket}` };
}

// The environment the host runs in: its own HOME and XDG folders, the private
// display and bus, nothing of the caller's desktop session.
function hostEnvironment(profile, runDir, display, busAddress) {
  const env = { ...process.env };
  for (const key of Object.keys(env)) {
    if (/^(XDG_|WAYLAND_|DBUS_|GDK_|GTK_|WEBKIT_)/.test(key)) delete env[key];
  }
  return {
    ...env,
    HOME: profile.home,
    XDG_DATA_HOME: profile.dataHome,
    XDG_CACHE_HOME: profile.cacheHome,
    XDG_CONFIG_HOME: profile.configHome,
    XDG_RUNTIME_DIR: runDir,
    DISPLAY: display,
    DBUS_SESSION_BUS_ADDRESS: busAddress,
    GDK_BACKEND: 'x11',
    NO_AT_BRIDGE: '1',
    // Keeps the view from painting blank under Xvfb.
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
  };
}

// ---- the app ---------------------------------------------------------------

/**
 * Starts the host on a profile and waits for the page and its start-up.
 * @param {{ profile?: object, state?: object|string }} [options]
 *   `state` seeds localStorage["tarnwickState"] (an object is stored as
 *   JSON, a string as it is) before the page that the test sees starts up.
 */
export async function launch({ profile, state } = {}) {
  const binary = process.env.TARNWICK_HOST;
  if (!binary) throw new Error('TARNWICK_HOST must name the automation-enabled host binary');
  if (!statSync(binary, { throwIfNoEntry: false })?.isFile()) {
    throw new Error(`TARNWICK_HOST is not a file: ${binary}`);
  }

  const app = new App(profile ?? createProfile(), binary);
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

class App {
  constructor(profile, binary) {
    this.profile = profile;
    this.binary = binary;
    this.runDir = mkdtempSync(join(tmpdir(), 'tarnwick-run-'));
    this.driver = null;
    this.consumedDownloads = new Set(readdirSync(profile.downloads));
    liveApps.add(this);
  }

  // Synchronous last resort for an ending test process.
  abandon() {
    if (this.hostPid) killNow(this.hostPid);
    for (const proc of [this.webDriver, this.bus?.proc, this.xvfb?.proc]) {
      if (proc && !proc.exited) killNow(proc.child.pid);
    }
    rmSync(this.runDir, { recursive: true, force: true });
  }

  async start() {
    this.xvfb = await startXvfb(this.runDir);
    this.display = this.xvfb.display;
    this.bus = await startBus(this.runDir);
    this.env = hostEnvironment(this.profile, this.runDir, this.display, this.bus.address);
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
    const executor = new Executor(new HttpClient(`http://127.0.0.1:${this.port}`));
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
      this.driver = await withTimeout(
        'a WebDriver session',
        START_TIMEOUT_MS,
        Promise.race([session, this.hostEndsEarly(watch)]),
      );
    } catch (error) {
      session.then((driver) => driver.quit()).catch(() => {});
      throw new Error(`${error.message}\n--- WebKitWebDriver and host output ---\n${this.webDriver.output}`);
    } finally {
      watch.done = true;
    }
    this.hostPid = await waitFor('the host process', START_TIMEOUT_MS, () => childPids(this.webDriver.child.pid)[0]);
    await this.waitForPage();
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
  // a timer round trip then lets anything start-up queued run as well.
  async waitForPage() {
    await waitFor('the page to finish loading', START_TIMEOUT_MS, async () => {
      const ready = await this.driver.executeScript('return document.readyState');
      return ready === 'complete';
    });
    await this.driver.executeAsyncScript('const done = arguments[arguments.length - 1]; setTimeout(done, 0);');
  }

  /** Ends the host and starts it again on the same profile. */
  async restart() {
    await this.closeSession();
    await this.openSession();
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
    await this.closeSession();
    // A host whose session never came up would outlive its driver.
    const strays = this.webDriver ? childPids(this.webDriver.child.pid) : [];
    await stopProcess(this.webDriver);
    for (const pid of strays) killNow(pid);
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

  /** The stored state document, parsed; null when nothing is stored. */
  async storedState() {
    const text = await this.driver.executeScript('return localStorage.getItem(arguments[0]);', STATE_KEY);
    return text === null ? null : JSON.parse(text);
  }
}

function withTimeout(what, timeoutMs, promise) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${timeoutMs} ms waiting for ${what}`)), timeoutMs);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}
