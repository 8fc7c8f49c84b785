// No word or figure of the page is broken across lines, at the smallest, the
// default and a large window, in both themes, with 1, 3 and 12 pieces and a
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
// more than one line, with the element it is in; the figures of the totals
// line and the scale's name broken inside; whether Copy, PDF and Print stand
// on more than one line; every element of the results card whose content is
// wider than its box; and whether the page is wider than the window.
function brokenWords(driver) {
  return driver.executeScript(() => {
    const lineCount = (range) =>
      new Set([...range.getClientRects()].filter((rect) => rect.width > 0).map((rect) => Math.round(rect.bottom))).size;
    // The range of `phrase` in the text of `element`, across its text nodes.
    const phraseRange = (element, phrase) => {
      const nodes = [];
      const texts = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
      while (texts.nextNode()) nodes.push(texts.currentNode);
      const at = element.textContent.indexOf(phrase);
      const place = (offset) => {
        let left = offset;
        for (const node of nodes) {
          if (left <= node.data.length) return [node, left];
          left -= node.data.length;
        }
        return null;
      };
      const range = document.createRange();
      range.setStart(...place(at));
      range.setEnd(...place(at + phrase.length));
      return range;
    };
    const totals = document.getElementById('result-totals');
    const scale = document.getElementById('result-scale');
    const phrases = [
      ...totals.textContent.split(' · ').map((part) => [totals, part]),
      [scale, scale.textContent.replace('Density scale: ', '')],
    ];
    const splitPhrases = phrases
      .filter(([element, phrase]) => lineCount(phraseRange(element, phrase)) > 1)
      .map(([, phrase]) => phrase);
    const actionTops = new Set(
      [...document.querySelectorAll('#results-area .result-action-btn')].map(
        (button) => button.getBoundingClientRect().top,
      ),
    );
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
    return {
      broken,
      splitPhrases,
      actionLines: actionTops.size,
      overflowing,
      pageWider: scrollWidth > clientWidth,
    };
  });
}

describe('words and figures stay whole', () => {
  const app = useApp();
  const shots = process.env.TARNWICK_SCREENSHOTS;
  if (shots) mkdirSync(shots, { recursive: true });

  for (const [width, height] of [
    [800, 950],
    [950, 950],
    [1280, 1280],
  ]) {
    for (const theme of ['light', 'dark']) {
      for (const count of [1, 3, 12]) {
        test(`${width} × ${height} px, ${theme} theme, ${count} pieces`, async () => {
          const { driver } = app;
          await driver.manage().window().setRect({ width, height });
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
          assert.deepEqual(await brokenWords(driver), {
            broken: [],
            splitPhrases: [],
            actionLines: 1,
            overflowing: [],
            pageWider: false,
          });
        });
      }
    }
  }
});
