import assert from 'node:assert/strict';
import { test } from 'node:test';
import { logoFileRefusal, logoSizeRefusal, usableLogo } from '../../page/src/core/quote/logo.js';
import { quotePlan } from '../../page/src/core/quote/pdf-layout.js';

const PNG = 'data:image/png;base64,iVBORw0KGgo=';

test('a logo is used only when it is a data:image URL', () => {
  const cases = [
    [PNG, PNG],
    ['DATA:IMAGE/JPEG;base64,/9j/', 'DATA:IMAGE/JPEG;base64,/9j/'],
    ['http://127.0.0.1:8080/logo.png', ''],
    ['https://example.com/logo.png', ''],
    ['//example.com/logo.png', ''],
    ['file:///etc/passwd', ''],
    ['blob:tarnwick://localhost/0d1e', ''],
    ['data:text/html,<b>x</b>', ''],
    [' data:image/png;base64,AA', ''],
    ['', ''],
    [null, ''],
    [undefined, ''],
    [{ src: PNG }, ''],
  ];
  for (const [logo, expected] of cases) assert.equal(usableLogo(logo), expected, String(logo));
});

test('the quote draws no image for a logo at another address', () => {
  const base = {
    classText: '100',
    densityText: '9.38',
    pieces: [],
    units: { dim: 'in', wt: 'lbs' },
    generated: 'now',
    pageWidth: 210,
    pageHeight: 297,
  };
  const images = (logo) =>
    quotePlan({ ...base, branding: { name: 'X', color: '#2563eb', logo } }).shapes.filter((s) => s.kind === 'image');
  assert.equal(images('http://127.0.0.1:8080/logo.png').length, 0);
  assert.equal(images(PNG).length, 1);
});

test('a logo file over 10 MB is refused before it is read, with its size; a picture too large to keep after', () => {
  const MB = 1024 * 1024;
  assert.equal(logoFileRefusal(10 * MB), null);
  assert.equal(
    logoFileRefusal(20 * MB),
    'That file is 20.0 MB: a logo file can be at most 10 MB. Choose a smaller picture.',
  );
  assert.match(logoFileRefusal(10 * MB + 1), /^That file is 10\.0 MB: a logo file can be at most 10 MB/);
  const dataUrl = (n) => `data:image/png;base64,${'A'.repeat(n - 22)}`;
  assert.equal(logoSizeRefusal(dataUrl(1536 * 1024)), null);
  assert.equal(
    logoSizeRefusal(dataUrl(2 * MB)),
    'That picture is too large to keep as a logo, even at 512 pixels (2.0 MB). Choose a simpler one, such as a PNG with few colours.',
  );
});
