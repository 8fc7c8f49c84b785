// Reading a running program from /proc: which processes belong to it and how
// much memory they hold (PSS).
import { readdirSync, readFileSync } from 'node:fs';

function readText(path) {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return null; // the process ended meanwhile
  }
}

// Fields of /proc/<pid>/stat after the command name, which may hold blanks.
function readStat(pid) {
  const text = readText(`/proc/${pid}/stat`);
  if (!text) return null;
  const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
  return {
    pid,
    state: fields[0],
    ppid: Number(fields[1]),
  };
}

function allPids() {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number);
}

// The program's processes: the started process and every descendant, plus
// helpers that detach themselves from the tree (Chromium's crash handlers)
// but name the run's own profile folder on their command line.
export function programProcesses(rootPid, profileDir) {
  const stats = allPids()
    .map(readStat)
    .filter((s) => s && s.state !== 'Z');
  const children = new Map();
  for (const s of stats) {
    if (!children.has(s.ppid)) children.set(s.ppid, []);
    children.get(s.ppid).push(s.pid);
  }
  const found = new Set();
  const queue = [rootPid];
  for (const s of stats) {
    const cmdline = readText(`/proc/${s.pid}/cmdline`);
    if (cmdline && cmdline.includes(profileDir)) queue.push(s.pid);
  }
  while (queue.length) {
    const pid = queue.pop();
    if (found.has(pid) || !stats.some((s) => s.pid === pid)) continue;
    found.add(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return [...found];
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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Ends the given processes (all of them ours): TERM first, KILL what remains.
export async function endProcesses(pids) {
  const signal = (name) => {
    for (const pid of pids) {
      try {
        process.kill(pid, name);
      } catch {
        // already gone
      }
    }
  };
  const allGone = async (tries) => {
    for (let i = 0; i < tries; i++) {
      if (pids.every((pid) => !readStat(pid) || readStat(pid).state === 'Z')) return true;
      await sleep(50);
    }
    return false;
  };
  signal('SIGTERM');
  if (await allGone(40)) return;
  signal('SIGKILL');
  // Gone before the caller removes the profile, so none writes into it again.
  await allGone(40);
}
