// The face the quote embeds for texts the standard Helvetica faces cannot
// print (names in Polish, Greek, Russian...). The build cuts it down to the
// ranges below from a system font and ships it as two bundle documents,
// which the page fetches only for a quote that needs them.

export const QUOTE_FONT_FAMILY = 'TarnwickSans';

// Inclusive code point ranges: Basic Latin, Latin-1, Latin Extended-A and
// -B, the spacing accents of the Windows Latin set, Greek, Cyrillic, the
// Vietnamese letters of Latin Extended Additional, Greek Extended, general
// punctuation, the euro, numero and trade mark signs. Scripts a left-to-right
// writer without shaping cannot print (Arabic, Hebrew, Indic) and the large
// ideographic sets are not here: a quote that needs them is refused.
export const QUOTE_FONT_RANGES = [
  [0x20, 0x7e],
  [0xa0, 0x24f],
  [0x2c6, 0x2c7],
  [0x2d8, 0x2dd],
  [0x370, 0x3ff],
  [0x400, 0x4ff],
  [0x1e00, 0x1efb],
  [0x1f00, 0x1fff],
  [0x2000, 0x2065],
  [0x20ac, 0x20ac],
  [0x2116, 0x2116],
  [0x2122, 0x2122],
];

// Bundle documents, by face.
export const QUOTE_FONT_FILES = { normal: 'vendor/quote-sans.ttf', bold: 'vendor/quote-sans-bold.ttf' };

export function quoteFontCovers(codePoint) {
  return QUOTE_FONT_RANGES.some(([first, last]) => codePoint >= first && codePoint <= last);
}

// Every kind of space, and any control character (a line break would split
// a single-line text), prints as a plain blank.
export const printsAsBlank = (ch) => /[\p{Zs}\p{Cc}]/u.test(ch);

// The characters of `texts` that no face of the quote can print, each once,
// in order of appearance.
export function unprintableCharacters(texts) {
  const found = new Set();
  for (const text of texts) {
    for (const ch of String(text)) {
      if (!printsAsBlank(ch) && !quoteFontCovers(ch.codePointAt(0))) found.add(ch);
    }
  }
  return [...found];
}

// Why a quote with such characters is not made, naming them.
export function unprintableMessage(characters) {
  return (
    `The quote cannot print ${characters.join(' ')}: its font has no such characters. ` +
    'Write the business name in Latin, Greek or Cyrillic letters (Settings, Branding) to make a quote.'
  );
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
