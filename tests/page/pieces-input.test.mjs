import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  PIECES_INPUT_MAX_BYTES,
  piecesInputSizeRefusal,
  textEncodingOf,
} from '../../page/src/core/shipment/pieces-input.js';
import { readFileText } from '../../page/src/ui/kit/file-text.js';

const LIST = 'Qty;Description;L;W;H;Weight\r\n2;Crates;48;40;36,5;1,250\r\n';

function utf16(text, littleEndian) {
  const bytes = new Uint8Array(text.length * 2);
  const view = new DataView(bytes.buffer);
  for (let k = 0; k < text.length; k += 1) view.setUint16(k * 2, text.charCodeAt(k), littleEndian);
  return bytes;
}

test("a file's encoding is told by its first bytes; bytes that are no text are none", () => {
  const cases = [
    // name, bytes, encoding
    ['ASCII', new TextEncoder().encode(LIST), 'utf-8'],
    ['UTF-8 with a mark and accents', new TextEncoder().encode(`\uFEFFCrème;${LIST}`), 'utf-8'],
    ['UTF-16 LE without a mark', utf16(LIST, true), 'utf-16le'],
    ['UTF-16 BE without a mark', utf16(LIST, false), 'utf-16be'],
    ['UTF-16 LE with a mark', utf16(`\uFEFF${LIST}`, true), 'utf-16le'],
    ['UTF-16 BE with a mark', utf16(`\uFEFF${LIST}`, false), 'utf-16be'],
    // an .xlsx or .ods is a zip archive
    ['a zip archive', new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x06, 0x00, 0x08, 0x00, 0x00, 0x00]), null],
    ['a PNG picture', new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d]), null],
    ['an empty file', new Uint8Array(0), 'utf-8'],
  ];
  for (const [name, bytes, encoding] of cases) assert.equal(textEncodingOf(bytes), encoding, name);
});

test('UTF-16 without a mark is read as the list it holds', async () => {
  for (const littleEndian of [true, false]) {
    const bytes = utf16(LIST, littleEndian);
    const text = await readFileText(new Blob([bytes]), { encoding: textEncodingOf(bytes), sliceBytes: 7 });
    assert.equal(text, LIST);
  }
});

test('a paste or a file past 20 MB is refused before it is read, saying its size and the limit', () => {
  assert.equal(PIECES_INPUT_MAX_BYTES, 20 * 1024 * 1024);
  const cases = [
    [PIECES_INPUT_MAX_BYTES, null],
    [PIECES_INPUT_MAX_BYTES + 1, 'big.csv is 20.0 MB; a paste or a file of pieces can be at most 20 MB'],
    [50 * 1024 * 1024, 'big.csv is 50.0 MB; a paste or a file of pieces can be at most 20 MB'],
    [0, null],
  ];
  for (const [bytes, refusal] of cases) assert.equal(piecesInputSizeRefusal(bytes, 'big.csv'), refusal, String(bytes));
});
