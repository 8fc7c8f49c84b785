// Which processes belong to a running program, and ending them.
import { commandLine, liveProcesses, processAlive } from '../../tests/support/headless-session.mjs';

// The program's processes: the started process and every descendant, plus
// helpers that detach themselves from the tree (Chromium's crash handlers)
// but name the run's own profile folder on their command line.
export function programProcesses(rootPid, profileDir) {
  const stats = liveProcesses();
  const children = new Map();
  for (const s of stats) {
    if (!children.has(s.ppid)) children.set(s.ppid, []);
    children.get(s.ppid).push(s.pid);
  }
  const found = new Set();
  const queue = [rootPid];
  for (const s of stats) {
    if (commandLine(s.pid)?.includes(profileDir)) queue.push(s.pid);
  }
  while (queue.length) {
    const pid = queue.pop();
    if (found.has(pid) || !stats.some((s) => s.pid === pid)) continue;
    found.add(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return [...found];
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
      if (!pids.some(processAlive)) return true;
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
