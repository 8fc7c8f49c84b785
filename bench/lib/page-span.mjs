// Page work that may take long (a 50,000-quote import, a 10,000-line
// calculation) run without holding one driver command open for all of it:
// the work is started by one short script and its outcome fetched by more,
// so every command stays within the harness's time limits, and the wait as
// a whole has one of its own that names the work.
import { waitFor } from '../../tests/e2e/harness.mjs';
import { shortText } from '../../tests/support/time-limit.mjs';

export const SPAN_LIMIT_MS = 120_000;

/**
 * Runs `script` in the page as executeAsyncScript would: its arguments are
 * `args`, then a callback `done(value)` it calls when finished (a thrown
 * error or a rejected promise ends it too). Resolves with `value`.
 */
export async function inPage(driver, script, ...args) {
  await driver.executeScript(
    `
    const outcome = (fields) => { window.benchOutcome = fields; };
    window.benchOutcome = null;
    const done = (value) => outcome({ value });
    const fail = (error) => outcome({ error: String(error?.stack ?? error) });
    try {
      const started = (function () {
        ${script}
      }).apply(null, [...arguments, done]);
      Promise.resolve(started).catch(fail);
    } catch (error) {
      fail(error);
    }`,
    ...args,
  );
  const outcome = await waitFor(`the page to finish ${shortText(script)}`, SPAN_LIMIT_MS, () =>
    driver.executeScript('return window.benchOutcome'),
  );
  if ('error' in outcome) throw new Error(`the page failed in ${shortText(script)}: ${outcome.error}`);
  return outcome.value;
}
