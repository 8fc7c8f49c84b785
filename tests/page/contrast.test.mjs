import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DARK_TEXT, LIGHT_TEXT, contrastRatio, textColorOn } from '../../page/src/core/quote/contrast.js';
import { quotePlan } from '../../page/src/core/quote/pdf-layout.js';
import { hexToRgb } from '../../page/src/core/quote/layout/palette.js';

test('contrast ratios as WCAG computes them', () => {
  for (const [a, b, ratio] of [
    ['#ffffff', '#000000', 21],
    ['#000000', '#ffffff', 21],
    ['#2563eb', '#ffffff', 5.17],
    ['#22c55e', '#ffffff', 2.28],
    ['#777777', '#777777', 1],
  ]) {
    assert.equal(contrastRatio(hexToRgb(a), hexToRgb(b)).toFixed(2), ratio.toFixed(2), `${a} on ${b}`);
  }
});

test('text on a brand colour: white on dark and saturated fills, near-black on light ones', () => {
  const cases = [
    ['#2563eb', LIGHT_TEXT],
    ['#dc2626', LIGHT_TEXT],
    ['#000000', LIGHT_TEXT],
    ['#ffe066', DARK_TEXT],
    ['#ffffff', DARK_TEXT],
    ['#22c55e', DARK_TEXT],
    ['#60a5fa', DARK_TEXT],
  ];
  for (const [fill, expected] of cases) {
    const chosen = textColorOn(hexToRgb(fill));
    assert.deepEqual(chosen, expected, fill);
    assert.ok(contrastRatio(chosen, hexToRgb(fill)) >= 4.5, `${fill} reads at 4.5:1`);
  }
});

test("the quote's header texts and table head take the text colour of the brand colour", () => {
  for (const [color, ink] of [
    ['#2563eb', [255, 255, 255]],
    ['#ffe066', [26, 26, 26]],
  ]) {
    const plan = quotePlan({
      classText: '100',
      densityText: '9.38',
      pieces: [{ L: '48', W: '40', H: '48', Weight: '500' }],
      units: { dim: 'in', wt: 'lbs' },
      branding: { name: 'Acme', color, logo: '' },
      generated: 'today',
      pageWidth: 215.9,
      pageHeight: 279.4,
    });
    const header = plan.shapes.filter((s) => s.text === 'Acme' || s.text === 'Freight Quote');
    assert.deepEqual(
      header.map((s) => s.color),
      [ink, ink],
      color,
    );
    assert.deepEqual(plan.table.headStyles.textColor, ink, color);
  }
});
