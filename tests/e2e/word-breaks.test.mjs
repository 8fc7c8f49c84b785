// No word or figure of the page is broken across lines, at the smallest and
// the default window width, in both themes, with 1, 3 and 12 pieces and a
// result that shows its hint and every warning. With TARNWICK_SCREENSHOTS
// naming a folder, each case is also saved there as a PNG to look at.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { useApp } from './harness.mjs';
import { fillPieces } from './pieces.mjs';

// Far too light and longer than a trailer is wide, over ten linear feet in
// all: the hint, the unusual density, overlength and floor warnings.
const WIDE_PIECE = { L: '130.25', W: '100.5', H: '100.75', Weight: '100' };

// Every shown word (a run of text without white space) whose boxes stand on
// more than one line, with the element it is in; every element of the
// results card whose content is wider than its box; and whether the page is
// wider than the window.
function brokenWords(driver) {
  return driver.executeScript(() => {
    const broken = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      const node = walker.currentNode;
      for (const match of node.data.matchAll(/\S+/g)) {
        const range = document.createRange();
        range.setStart(node, match.index);
        range.setEnd(node, match.index + match[0].length);
        const rects = [...range.getClientRects()].filter((rect) => rect.width > 0);
        const lines = new Set(rects.map((rect) => Math.round(rect.bottom)));
        if (lines.size > 1)
          broken.push(
            `${match[0]} in ${node.parentElement.id || node.parentElement.className || node.parentElement.tagName}`,
          );
      }
    }
    const overflowing = [...document.querySelectorAll('#results-area *')]
      .filter((element) => element.scrollWidth > element.clientWidth + 1 && element.clientWidth > 0)
      .map((element) => element.id || element.className);
    const { scrollWidth, clientWidth } = document.documentElement;
    return { broken, overflowing, pageWider: scrollWidth > clientWidth };
  });
}

describe('words and figures stay whole', () => {
  const app = useApp();
  const shots = process.env.TARNWICK_SCREENSHOTS;
  if (shots) mkdirSync(shots, { recursive: true });

  for (const width of [800, 950]) {
    for (const theme of ['light', 'dark']) {
      for (const count of [1, 3, 12]) {
        test(`${width} px, ${theme} theme, ${count} pieces`, async () => {
          const { driver } = app;
          await driver.manage().window().setRect({ width, height: 950 });
          await driver.executeScript((dark) => {
            if (document.body.classList.contains('dark-mode') !== dark) document.getElementById('theme-toggle').click();
          }, theme === 'dark');
          await fillPieces(driver, Array(count).fill(WIDE_PIECE));
          await driver.executeScript(() => document.getElementById('calculate-btn').click());
          const notes = await driver.executeScript(() => ({
            hint: document.getElementById('result-hint').textContent,
            warnings: document.querySelectorAll('#result-warnings li').length,
          }));
          assert.notEqual(notes.hint, '');
          assert.equal(notes.warnings, 3, 'unusual density, overlength and linear feet');
          if (shots) {
            writeFileSync(join(shots, `page-${width}-${theme}-${count}.png`), await driver.takeScreenshot(), 'base64');
          }
          assert.deepEqual(await brokenWords(driver), { broken: [], overflowing: [], pageWider: false });
        });
      }
    }
  }
});
