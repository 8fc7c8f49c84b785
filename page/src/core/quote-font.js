// The face the quote embeds for texts the standard Helvetica faces cannot
// print (names in Polish, Greek, Russian...). The build cuts it down to the
// ranges below from a system font and ships it as two bundle documents,
// which the page fetches only for a quote that needs them.

export const QUOTE_FONT_FAMILY = 'TarnwickSans';

// Inclusive code point ranges: Basic Latin, Latin-1, Latin Extended-A,
// Greek, Cyrillic, general punctuation, the euro, numero and trade mark signs.
export const QUOTE_FONT_RANGES = [
  [0x20, 0x7e],
  [0xa0, 0x17f],
  [0x370, 0x3ff],
  [0x400, 0x4ff],
  [0x2000, 0x206f],
  [0x20ac, 0x20ac],
  [0x2116, 0x2116],
  [0x2122, 0x2122],
];

// Bundle documents, by face.
export const QUOTE_FONT_FILES = { normal: 'vendor/quote-sans.ttf', bold: 'vendor/quote-sans-bold.ttf' };

export function quoteFontCovers(codePoint) {
  return QUOTE_FONT_RANGES.some(([first, last]) => codePoint >= first && codePoint <= last);
}

// The base64 text the PDF writer takes a font file as.
export function fontFileBase64(bytes) {
  const CHUNK = 0x8000;
  let binary = '';
  for (let at = 0; at < bytes.length; at += CHUNK) {
    binary += String.fromCharCode(...bytes.subarray(at, at + CHUNK));
  }
  return btoa(binary);
}
