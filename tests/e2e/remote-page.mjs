// The page reached through the engine's inspector, where no driver is (the
// driver's session ends with the engine's processes): one calculation, and
// the quote book's count.
import { waitFor } from './harness.mjs';

// One 48 × 40 × 48 in pallet of `weight` lbs typed and calculated; the page
// adds it to its quote book.
export const calculation = (weight) => `(() => {
  for (const [i, value] of ['48', '40', '48', '${weight}'].entries()) {
    const input = document.querySelectorAll('#pieces-container .piece-row > input')[i];
    input.value = value;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  }
  document.getElementById('calculate-btn').click();
})()`;

export const CALCULATE = calculation(500);

export const QUOTE_COUNT = "document.getElementById('history-count').textContent";

// Waits until the list counts `n` quotes: a calculation is counted once its
// entry is stored, and a new page counts what it reads from the book.
export function quotesCounted(page, n, when = '') {
  const line = n === 1 ? '1 quote' : `${n} quotes`;
  return waitFor(`"${line}" ${when}`, 10_000, async () => (await page.evaluate(QUOTE_COUNT)) === line);
}
