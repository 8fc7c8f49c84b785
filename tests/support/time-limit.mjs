// A time limit on one awaited thing, for the harness and the benchmarks:
// nothing they wait for may hang a run, and a wait that runs out says what
// it waited for.

/**
 * Settles as `promise` does, or rejects with "timed out after `ms` ms
 * waiting for `what`" once `ms` have passed, after calling `onExpiry` (which
 * may end whatever keeps `promise` from settling).
 */
export function withTimeout(what, ms, promise, onExpiry = () => {}) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => {
      onExpiry();
      reject(new Error(`timed out after ${ms} ms waiting for ${what}`));
    }, ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// A script or an expression as a message names it: its first 80
// characters, on one line.
export function shortText(text) {
  const line = String(text).replace(/\s+/g, ' ').trim();
  return JSON.stringify(line.length > 80 ? `${line.slice(0, 79)}…` : line);
}
