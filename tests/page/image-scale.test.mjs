import { test } from 'node:test';
import assert from 'node:assert/strict';
import { scaledImageType, scaledSize } from '../../page/src/core/quote/image-scale.js';

test('a logo is scaled to 512 px on its long side, keeping its aspect ratio', () => {
  const cases = [
    // width, height -> width, height, scaled
    [
      [512, 512],
      [512, 512, false],
    ],
    [
      [300, 100],
      [300, 100, false],
    ],
    [
      [513, 10],
      [512, 10, true],
    ],
    [
      [1024, 512],
      [512, 256, true],
    ],
    [
      [600, 2400],
      [128, 512, true],
    ],
    [
      [1000, 333],
      [512, 170, true],
    ],
    // a sliver never loses its last pixel
    [
      [5000, 2],
      [512, 1, true],
    ],
    [
      [2, 5000],
      [1, 512, true],
    ],
  ];
  for (const [[w, h], [width, height, scaled]] of cases) {
    assert.deepEqual(scaledSize(w, h), { width, height, scaled }, `${w}×${h}`);
  }
});

test('PNG stays PNG, JPEG stays JPEG, other pictures become PNG', () => {
  assert.equal(scaledImageType('image/png'), 'image/png');
  assert.equal(scaledImageType('image/jpeg'), 'image/jpeg');
  assert.equal(scaledImageType('image/webp'), 'image/png');
  assert.equal(scaledImageType('image/gif'), 'image/png');
  assert.equal(scaledImageType(''), 'image/png');
});
