// Runs the axe-core accessibility engine inside the page under test and
// gives its WCAG 2.1 A and AA violations as short readable lines.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const AXE_SOURCE = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const WCAG_21_A_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const SETTLE_TIMEOUT_MS = 3000;

// Colours fade over 0.3 s; the engine must judge the colours as they end.
// Fades inside a closed fold finish but stay listed until the fold opens, so
// only unfinished ones count.
async function waitForStillPage(driver) {
  await driver.wait(
    () => driver.executeScript(() => document.getAnimations().every((animation) => animation.playState === 'finished')),
    SETTLE_TIMEOUT_MS,
    'the page kept animating',
  );
}

/** Violations in the page as it is now: ["rule: target (summary)", ...]. */
export async function axeViolations(driver) {
  await waitForStillPage(driver);
  const loaded = await driver.executeScript(() => typeof window.axe === 'object');
  if (!loaded) await driver.executeScript(AXE_SOURCE);
  const violations = await driver.executeAsyncScript((tags, done) => {
    window.axe
      .run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] })
      .then((results) =>
        done(
          results.violations.map(({ id, nodes }) => ({
            id,
            nodes: nodes.map((node) => ({
              target: node.target.join(' '),
              summary: node.failureSummary,
            })),
          })),
        ),
      )
      .catch((error) => done([{ id: 'axe-error', nodes: [{ target: '', summary: String(error) }] }]));
  }, WCAG_21_A_AA);
  return violations.flatMap(({ id, nodes }) =>
    nodes.map(({ target, summary }) => `${id}: ${target} (${summary.replace(/\s+/g, ' ').trim()})`),
  );
}
