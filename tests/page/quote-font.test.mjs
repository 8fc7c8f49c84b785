// What the quote's faces can print: the characters found that none can, and
// the faces the build cuts holding a glyph for every character counted in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildQuoteFonts } from '../../page/build.mjs';
import {
  QUOTE_FONT_FILES,
  QUOTE_FONT_RANGES,
  unprintableCharacters,
  unprintableMessage,
} from '../../page/src/core/quote/quote-font.js';

test('unprintable characters: each once, in order, across texts; what the faces print is left out', () => {
  const cases = [
    [['東京物流'], ['東', '京', '物', '流']],
    [
      ['東京 Freight', '京都, 東'],
      ['東', '京', '都'],
    ],
    [['Acme Freight', '3:04:05\u202fPM', 'Tab\there'], []],
    [['Łódź Spedycja', 'Αθήνα', 'Москва', 'ƒ ˆ ˜ €', 'Nguyễn Vận Tải', 'Ἀθῆναι'], []],
    [['서울 Logistics'], ['서', '울']],
    [['שלום'], ['ש', 'ל', 'ו', 'ם']],
    [['Box 📦'], ['📦']],
  ];
  for (const [texts, expected] of cases) assert.deepEqual(unprintableCharacters(texts), expected, texts.join(' | '));
});

test('the refusal names the characters', () => {
  assert.match(unprintableMessage(['東', '京']), /^The quote cannot print 東 京: /);
});

test('the faces the build cuts have a glyph for every assigned character the ranges count in', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'quote-font-'));
  await buildQuoteFonts(dir);
  const script = `
import json, sys, unicodedata
from fontTools.ttLib import TTFont
ranges = json.loads(sys.argv[1])
for path in sys.argv[2:]:
    cmap = TTFont(path).getBestCmap()
    missing = [hex(c) for a, b in ranges for c in range(a, b + 1)
               if unicodedata.category(chr(c)) not in ('Cn', 'Cf') and c not in cmap]
    print(path.rsplit('/', 1)[-1], missing)
`;
  const report = execFileSync('/usr/bin/python3', [
    '-c',
    script,
    JSON.stringify(QUOTE_FONT_RANGES),
    ...Object.values(QUOTE_FONT_FILES).map((name) => join(dir, name)),
  ]).toString();
  assert.deepEqual(
    report.trim().split('\n'),
    Object.values(QUOTE_FONT_FILES).map((name) => `${name.split('/').pop()} []`),
  );
});
