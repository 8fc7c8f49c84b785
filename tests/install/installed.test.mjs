// The program as a user gets it: `cmake --install` into a temporary prefix,
// the desktop files checked by their validators and against each other, the
// installed executable started on the display in DISPLAY (run under xvfb-run)
// and its window found by title and by class; and the Debian package.
//
//   TARNWICK_BUILD_DIR  the configured and built tree to install (required)
//   TARNWICK_DEB        the built .deb (its test is skipped without it)
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

const APP_ID = 'com.tarnwick.desktop';
const WINDOW_TIMEOUT_MS = 30_000;
const { version: VERSION } = JSON.parse(readFileSync(new URL('../../package.json', import.meta.url), 'utf8'));

const run = (command, args, options = {}) => execFileSync(command, args, { encoding: 'utf8', ...options });

// A fresh temporary prefix with the build tree installed into it.
function installIntoTemporaryPrefix() {
  const prefix = mkdtempSync(join(tmpdir(), 'tarnwick-prefix-'));
  run('cmake', ['--install', process.env.TARNWICK_BUILD_DIR, '--prefix', prefix], { stdio: 'ignore' });
  return prefix;
}

// Every file under `folder`, as paths relative to it.
function filesUnder(folder) {
  return readdirSync(folder, { recursive: true })
    .filter((entry) => statSync(join(folder, entry)).isFile())
    .sort();
}

// The keys of the [Desktop Entry] group.
function desktopEntry(path) {
  const entry = {};
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const match = /^([A-Za-z]+)=(.*)$/.exec(line);
    if (match) entry[match[1]] = match[2];
  }
  return entry;
}

// Width and height from a PNG's header chunk.
function pngSize(path) {
  const header = readFileSync(path);
  return `${header.readUInt32BE(16)}x${header.readUInt32BE(20)}`;
}

// The top-level windows in `xwininfo -root -tree`: id, title, class and map state.
function topLevelWindows() {
  const windows = [];
  for (const line of run('xwininfo', ['-root', '-tree']).split('\n')) {
    const match = /^\s+(0x[0-9a-f]+) "([^"]*)": \("([^"]*)" "([^"]*)"\)/.exec(line);
    if (!match) continue;
    const [, id, title, instance, className] = match;
    // A short-lived window (a startup or tooltip surface) may be gone by now.
    const info = spawnSync('xwininfo', ['-id', id], { encoding: 'utf8' });
    const mapped = info.status === 0 && info.stdout.includes('Map State: IsViewable');
    windows.push({ id, title, instance, className, mapped });
  }
  return windows;
}

describe('installed program', () => {
  let prefix;
  let profile;
  const installed = (...parts) => join(prefix, ...parts);

  before(() => {
    assert.ok(process.env.TARNWICK_BUILD_DIR, 'TARNWICK_BUILD_DIR must name a built tree');
    prefix = installIntoTemporaryPrefix();
    profile = mkdtempSync(join(tmpdir(), 'tarnwick-installed-home-'));
  });
  after(() => {
    for (const folder of [prefix, profile]) if (folder) rmSync(folder, { recursive: true, force: true });
  });

  it('places the executable, desktop entry, icons, metadata, manual page, copyright and changelog', () => {
    assert.deepEqual(filesUnder(prefix), [
      'bin/tarnwick',
      `share/applications/${APP_ID}.desktop`,
      'share/doc/tarnwick/changelog.gz',
      'share/doc/tarnwick/copyright',
      `share/icons/hicolor/128x128/apps/${APP_ID}.png`,
      `share/icons/hicolor/256x256/apps/${APP_ID}.png`,
      `share/icons/hicolor/32x32/apps/${APP_ID}.png`,
      `share/icons/hicolor/scalable/apps/${APP_ID}.svg`,
      'share/man/man1/tarnwick.1.gz',
      `share/metainfo/${APP_ID}.metainfo.xml`,
    ]);
    for (const size of ['32x32', '128x128', '256x256']) {
      assert.equal(pngSize(installed('share/icons/hicolor', size, 'apps', `${APP_ID}.png`)), size);
    }
  });

  it('has a desktop entry and metadata that pass their validators and name each other', () => {
    const desktopFile = installed('share/applications', `${APP_ID}.desktop`);
    const metainfo = installed('share/metainfo', `${APP_ID}.metainfo.xml`);
    // Errors, warnings and hints all fail: two main categories, a hint, put
    // the program twice in the menu.
    assert.equal(run('desktop-file-validate', [desktopFile]), '');
    run('appstreamcli', ['validate', '--no-net', '--pedantic', metainfo]);

    const entry = desktopEntry(desktopFile);
    assert.equal(entry.Icon, APP_ID);
    assert.ok(statSync(installed('bin', entry.Exec), { throwIfNoEntry: false })?.isFile(), entry.Exec);
    const xml = readFileSync(metainfo, 'utf8');
    assert.ok(xml.includes(`<launchable type="desktop-id">${APP_ID}.desktop</launchable>`));
    assert.ok(xml.includes(`<binary>${entry.Exec}</binary>`));
    assert.deepEqual(entry.Categories, 'Office;');
    assert.ok(xml.includes('<project_license>MIT</project_license>'));
  });

  it('states the MIT licence of the program in its copyright file', () => {
    const copyright = readFileSync(installed('share/doc/tarnwick/copyright'), 'utf8');
    assert.match(copyright, /^Files: \*\nCopyright: \d{4} Tarnwick developers\nLicense: Expat\n/m);
    assert.match(
      readFileSync(new URL('../../LICENSE', import.meta.url), 'utf8'),
      /^MIT License\n\nCopyright \(c\) \d{4} Tarnwick developers\n/,
    );
  });

  it('answers --version with the release in the metadata and package.json', () => {
    assert.equal(run(installed('bin/tarnwick'), ['--version']), `Tarnwick ${VERSION}\n`);
    const metainfo = readFileSync(installed('share/metainfo', `${APP_ID}.metainfo.xml`), 'utf8');
    const release = /<release version="([^"]*)" date="\d{4}-\d\d-\d\d"\/>/.exec(metainfo);
    assert.equal(release?.[1], VERSION);
  });

  it('has a manual page that man renders without complaint', () => {
    const man = spawnSync('man', ['--warnings', '-l', installed('share/man/man1/tarnwick.1.gz')], {
      encoding: 'utf8',
      env: { ...process.env, MANWIDTH: '80' },
    });
    assert.equal(man.stderr, '');
    assert.equal(man.status, 0);
    assert.match(man.stdout, /^TARNWICK\(1\)/);
    assert.match(man.stdout, /--version/);
  });

  it('opens a window found by its title and by the class the desktop entry names', async () => {
    assert.ok(process.env.DISPLAY, 'run under xvfb-run: DISPLAY must be set');
    const { StartupWMClass } = desktopEntry(installed('share/applications', `${APP_ID}.desktop`));
    const home = join(profile, 'home');
    const host = spawn(installed('bin/tarnwick'), [], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: {
        PATH: process.env.PATH,
        DISPLAY: process.env.DISPLAY,
        XAUTHORITY: process.env.XAUTHORITY ?? '',
        DBUS_SESSION_BUS_ADDRESS: process.env.DBUS_SESSION_BUS_ADDRESS ?? '',
        HOME: home,
        XDG_DATA_HOME: join(home, 'data'),
        XDG_CACHE_HOME: join(home, 'cache'),
        XDG_CONFIG_HOME: join(home, 'config'),
        GDK_BACKEND: 'x11',
        NO_AT_BRIDGE: '1',
      },
    });
    let errorOutput = '';
    host.stderr.on('data', (chunk) => {
      errorOutput += chunk;
    });
    const exited = new Promise((resolve) => host.on('exit', resolve));
    try {
      let shown = [];
      const deadline = Date.now() + WINDOW_TIMEOUT_MS;
      while (shown.length === 0 && Date.now() < deadline && host.exitCode === null) {
        await sleep(200);
        shown = topLevelWindows().filter((window) => window.mapped);
      }
      assert.equal(host.exitCode, null, `the installed program ended: ${errorOutput}`);
      const byTitle = shown.filter((window) => window.title === 'Tarnwick');
      const byClass = shown.filter((window) => window.className === StartupWMClass);
      assert.equal(byTitle.length, 1, JSON.stringify(shown));
      assert.deepEqual(byClass, byTitle);
      const pid = run('xprop', ['-id', byTitle[0].id, '_NET_WM_PID']);
      assert.equal(pid.trim(), `_NET_WM_PID(CARDINAL) = ${host.pid}`);
    } finally {
      host.kill('SIGTERM');
      await exited;
    }
  });
});

describe('Debian package', { skip: !process.env.TARNWICK_DEB && 'TARNWICK_DEB is not set' }, () => {
  const deb = process.env.TARNWICK_DEB;
  const field = (name) => run('dpkg-deb', ['--field', deb, name]).trim();

  it('holds what cmake --install places, under /usr', () => {
    const listed = run('dpkg-deb', ['--contents', deb])
      .split('\n')
      .filter((line) => line.startsWith('-'))
      .map((line) =>
        line
          .split(/\s+/)
          .pop()
          .replace(/^\.\/usr\//, ''),
      )
      .sort();
    const prefix = installIntoTemporaryPrefix();
    try {
      assert.deepEqual(listed, filesUnder(prefix));
    } finally {
      rmSync(prefix, { recursive: true, force: true });
    }
  });

  it('is named for its version and depends on the libraries the executable links', () => {
    assert.equal(field('Package'), 'tarnwick');
    assert.equal(field('Version'), VERSION);
    assert.ok(deb.endsWith(`tarnwick_${VERSION}_${field('Architecture')}.deb`), deb);
    const depends = field('Depends').split(/,\s*/);
    for (const library of ['libc6', 'libgtk-3-0', 'libwebkit2gtk-4.1-0', 'libbrotli1']) {
      assert.ok(
        depends.some((dependency) => dependency.startsWith(`${library} (>= `)),
        `${library} in ${depends}`,
      );
    }
  });
});
