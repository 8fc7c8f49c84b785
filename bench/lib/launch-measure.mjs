// One launch of one program: start-up time and memory after the page has
// loaded and sat idle, measured from outside the page.
//
// The clock starts right before the process is spawned. As soon as the
// engine's inspector lists the page, the bench asks it every 100 ms whether
// the load event has finished; start-up is the page's own loadEventEnd
// (wall-clock ms, taken after every load listener, so the page's own start-up
// is included) minus the spawn time, so the poll's rhythm does not enter the
// figure. The inspector connection is then closed, and 2 s after
// loadEventEnd the PSS of all the program's processes is summed.
import { spawn } from 'node:child_process';
import { mkdtemp, mkdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { connectToPage } from './remote-debugging.mjs';
import { freePort, sessionEnvironment, summedPssKiB } from '../../tests/support/headless-session.mjs';
import { endProcesses, programProcesses } from './processes.mjs';

const idleMs = 2000;
const pollMs = 100;
const loadTimeoutMs = 60000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const wallClockMs = () => performance.timeOrigin + performance.now();

async function makeProfile() {
  const root = await mkdtemp(join(tmpdir(), 'tarnwick-bench-'));
  const profile = {
    root,
    data: join(root, 'data'),
    cache: join(root, 'cache'),
    config: join(root, 'config'),
    chromium: join(root, 'chromium'),
  };
  await Promise.all([profile.data, profile.cache, profile.config].map((d) => mkdir(d)));
  return profile;
}

const timingExpression =
  'JSON.stringify({ url: location.href, readyState: document.readyState, timing: performance.timing.toJSON() })';

const loaded = (page) => page.url !== 'about:blank' && page.readyState === 'complete' && page.timing.loadEventEnd > 0;

// Polls the page until its load event has finished; returns what it read.
async function waitForLoad(where, spawnedAt) {
  let connection = null;
  try {
    while (wallClockMs() - spawnedAt < loadTimeoutMs) {
      try {
        connection ??= await connectToPage(where);
        const page = JSON.parse(await connection.evaluate(timingExpression));
        if (loaded(page)) return page;
      } catch {
        // not listed yet, or the page is changing process: connect again
        connection?.close();
        connection = null;
      }
      await sleep(pollMs);
    }
  } finally {
    connection?.close();
  }
  throw new Error(`the page did not finish loading within ${loadTimeoutMs} ms`);
}

// The run's display and bus, and the run's own profile folders.
function launchEnvironment(session, profile) {
  return {
    ...sessionEnvironment(session),
    HOME: profile.root,
    XDG_DATA_HOME: profile.data,
    XDG_CACHE_HOME: profile.cache,
    XDG_CONFIG_HOME: profile.config,
    // Chromium leaves scratch folders behind in TMPDIR when it is ended.
    TMPDIR: profile.root,
  };
}

// `session`: { display, busAddress, runDir } shared by every launch of the run.
export async function measureLaunch(program, session) {
  const profile = await makeProfile();
  const webkitPort = program.engine === 'webkit' ? await freePort() : null;
  const env = {
    ...launchEnvironment(session, profile),
    ...program.env,
    ...(webkitPort ? { WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${webkitPort}` } : {}),
  };
  const args = program.args(profile);
  const spawnedAt = wallClockMs();
  const child = spawn(program.command, args, { env, stdio: 'ignore' });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  try {
    const page = await waitForLoad(webkitPort ? { webkitPort } : { chromiumProfile: profile.chromium }, spawnedAt);
    const { navigationStart, loadEventEnd } = page.timing;
    await sleep(loadEventEnd + idleMs - wallClockMs());
    const pids = programProcesses(child.pid, profile.root);
    return {
      startupMs: loadEventEnd - spawnedAt,
      untilRequestMs: navigationStart - spawnedAt,
      pssKiB: summedPssKiB(pids),
      processes: pids.length,
      url: page.url,
    };
  } finally {
    await endProcesses(programProcesses(child.pid, profile.root));
    await Promise.race([exited, sleep(5000)]);
    await rm(profile.root, { recursive: true, force: true });
  }
}
