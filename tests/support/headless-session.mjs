// The desktop a program runs in when it is tested or measured: one Xvfb
// display, one private session bus, and what /proc says about the program's
// processes. The end-to-end harness and the benchmarks both start the program
// this way, so a figure and a test see the same surroundings.
import { execFile, spawn } from 'node:child_process';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

// Large enough for the 950 x 950 window and its decorations.
export const SCREEN = '1600x1200x24';
const START_TIMEOUT_MS = 30_000;
const STOP_TIMEOUT_MS = 3000;
// Debian's at-spi2-core keeps it out of PATH.
export const AT_SPI_BUS_LAUNCHER = '/usr/libexec/at-spi-bus-launcher';

// ---- processes we start ------------------------------------------------------

// A child process with its last output kept for error messages.
export function startProcess(name, command, args, options) {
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

// TERM, then KILL if it has not ended within a few seconds.
export async function stopProcess(proc) {
  if (!proc || proc.exited) return;
  proc.child.kill('SIGTERM');
  const exited = await Promise.race([proc.exit.then(() => true), sleep(STOP_TIMEOUT_MS).then(() => false)]);
  if (!exited) {
    proc.child.kill('SIGKILL');
    await proc.exit;
  }
}

// Resolves with the first line `proc` writes to `stream`; rejects when it
// ends or stays silent first.
function firstLine(proc, stream) {
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(
      () => reject(new Error(`${proc.name} did not start within ${START_TIMEOUT_MS} ms\n${proc.output}`)),
      START_TIMEOUT_MS,
    );
    stream.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(text.slice(0, text.indexOf('\n')).trim());
      }
    });
    proc.exit.then(() => {
      clearTimeout(timer);
      reject(new Error(`${proc.name} exited (${proc.exitCode})\n${proc.output}`));
    });
  });
}

// A TCP port on the loopback interface that nothing listens on right now.
export function freePort() {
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

// ---- display and bus ---------------------------------------------------------

// Xvfb picks a free display number and reports it on fd 3. It keeps running
// when its last client leaves (-noreset), so a restarted program finds it.
export async function startXvfb(runDir) {
  const proc = startProcess(
    'Xvfb',
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', SCREEN, '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'], cwd: runDir },
  );
  const number = await firstLine(proc, proc.child.stdio[3]);
  return { proc, display: `:${number}` };
}

// A session bus that starts no services on demand: desktop services (portals,
// the accessibility bus) are simply absent for every program alike, instead
// of being started by the first one that asks and left behind.
const busConfig = (address) => `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>${address}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;

export async function startSessionBus(runDir) {
  const configPath = join(runDir, 'session-bus.conf');
  const address = `unix:path=${join(runDir, 'bus')}`;
  writeFileSync(configPath, busConfig(address));
  const proc = startProcess(
    'dbus-daemon',
    'dbus-daemon',
    [`--config-file=${configPath}`, '--nofork', '--nopidfile', '--print-address=1'],
    {},
  );
  await firstLine(proc, proc.child.stdout);
  return { proc, address };
}

// The accessibility bus a screen reader reads (at-spi-bus-launcher and,
// started by it, at-spi2-registryd) on the private session bus of `env`;
// resolves once the launcher owns its name there, so a program started after
// it finds the bus.
export async function startAccessibilityBus(env) {
  const proc = startProcess('at-spi-bus-launcher', AT_SPI_BUS_LAUNCHER, ['--launch-immediately'], { env });
  const deadline = Date.now() + START_TIMEOUT_MS;
  const owned = () =>
    new Promise((resolve) =>
      execFile(
        'dbus-send',
        [
          '--session',
          '--print-reply',
          '--dest=org.freedesktop.DBus',
          '/',
          'org.freedesktop.DBus.NameHasOwner',
          'string:org.a11y.Bus',
        ],
        { env },
        (error, stdout) => resolve(!error && stdout.includes('boolean true')),
      ),
    );
  while (!(await owned())) {
    if (proc.exited || Date.now() > deadline) {
      await stopProcess(proc);
      throw new Error(`the accessibility bus did not start\n${proc.output}`);
    }
    await sleep(100);
  }
  return proc;
}

// The caller's environment without its desktop session, on the given display
// and bus, with `runDir` as the runtime folder.
export function sessionEnvironment({ display, busAddress, runDir }) {
  const env = { ...process.env };
  for (const key of Object.keys(env)) {
    if (/^(XDG_|WAYLAND_|DBUS_|GDK_|GTK_|WEBKIT_|CHROME_)/.test(key)) delete env[key];
  }
  return { ...env, DISPLAY: display, DBUS_SESSION_BUS_ADDRESS: busAddress, XDG_RUNTIME_DIR: runDir };
}

// ---- reading /proc -------------------------------------------------------------

function readText(path) {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return null; // the process ended meanwhile
  }
}

// Fields of /proc/<pid>/stat after the parenthesised command name, which may
// hold blanks; null once the process is gone.
export function procStat(pid) {
  const text = readText(`/proc/${pid}/stat`);
  if (!text) return null;
  const [state, ppid] = text.slice(text.lastIndexOf(')') + 2).split(' ');
  return { pid, state, ppid: Number(ppid) };
}

// A zombie has ended; only its parent has not collected it yet.
export function processAlive(pid) {
  const stat = procStat(pid);
  return stat !== null && stat.state !== 'Z';
}

// Every live process of the system.
export function liveProcesses() {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map((name) => procStat(Number(name)))
    .filter((stat) => stat && stat.state !== 'Z');
}

// Live direct children of `pid`.
export function childPids(pid) {
  return liveProcesses()
    .filter((stat) => stat.ppid === pid)
    .map((stat) => stat.pid);
}

// The command line of a process, its arguments joined by NUL; null once gone.
export function commandLine(pid) {
  return readText(`/proc/${pid}/cmdline`);
}

// Proportional set size of the processes together, in KiB.
export function summedPssKiB(pids) {
  let total = 0;
  for (const pid of pids) {
    const match = /^Pss:\s+(\d+) kB/m.exec(readText(`/proc/${pid}/smaps_rollup`) ?? '');
    if (match) total += Number(match[1]);
  }
  return total;
}
