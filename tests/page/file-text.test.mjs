import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileText } from '../../page/src/ui/kit/file-text.js';

const encoder = new TextEncoder();

// Two- and three-byte characters, so that a slice of 4 bytes cuts most of them.
const MIXED = 'Tōkyō 東京物流, 10030.33 ft³\n'.repeat(7);

test('a file read in slices gives the text readAsText gives', async (t) => {
  const cases = [
    ['characters cut by slice boundaries', encoder.encode(MIXED), MIXED],
    ['a leading byte order mark is dropped', new Uint8Array([0xef, 0xbb, 0xbf, ...encoder.encode('a,b')]), 'a,b'],
    ['bytes that are not UTF-8 read as U+FFFD', new Uint8Array([0x61, 0xff, 0x62]), 'a\uFFFDb'],
    ['a character cut off by the end of the file', encoder.encode('ab€').slice(0, 4), 'ab\uFFFD'],
    ['an empty file', new Uint8Array(0), ''],
  ];
  for (const [name, bytes, text] of cases) {
    await t.test(name, async () => {
      for (const sliceBytes of [1, 4, 1 << 20]) {
        assert.equal(await readFileText(new Blob([bytes]), { sliceBytes }), text, `slices of ${sliceBytes} bytes`);
      }
    });
  }
});

async function progressOf(blob, sliceBytes) {
  const heard = [];
  await readFileText(blob, { sliceBytes, onProgress: (part) => heard.push(part) });
  return heard;
}

test('progress is heard between slices, never after the last', async () => {
  assert.deepEqual(await progressOf(new Blob(['0123456789']), 4), [0.4, 0.8]);
  assert.deepEqual(await progressOf(new Blob(['one slice']), 64), []);
});

test('a read cancelled between slices, or one the file refuses, gives null', async () => {
  let slices = 0;
  const cancelled = await readFileText(new Blob(['0123456789']), {
    sliceBytes: 4,
    onProgress: () => slices++,
    isCancelled: () => slices === 1,
  });
  assert.equal(cancelled, null);
  assert.equal(slices, 1);

  const unreadable = { size: 8, slice: () => ({ arrayBuffer: () => Promise.reject(new Error('gone')) }) };
  assert.equal(await readFileText(unreadable), null);
});
