// A single-line text element of the quote, in the face that can print it.
import { QUOTE_FONT_FAMILY, printsAsBlank, quoteFontCovers } from '../quote-font.js';

// The standard Helvetica faces only carry WinAnsi characters; anything else
// prints as stray bytes. Locale date forms use narrow no-break spaces (as in
// "3:04:05 PM"), so every kind of space, and any control character (a line
// break would split a single-line text), becomes a plain blank; any other
// character the faces lack becomes `missing`.
const WIN_ANSI_EXTRAS = new Set('€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ'.split('').map((ch) => ch.codePointAt(0)));

const inWinAnsi = (code) => code < 256 || WIN_ANSI_EXTRAS.has(code);

function printable(text, covers) {
  return Array.from(String(text), (ch) => {
    if (printsAsBlank(ch)) return ' ';
    return covers(ch.codePointAt(0)) ? ch : '?';
  }).join('');
}

// Text as the Helvetica faces print it.
export function pdfText(text) {
  return printable(text, inWinAnsi);
}

// A text element's face and content: Helvetica when it can print the text,
// else the embedded face, with the Helvetica form kept for a quote drawn
// without it (the face could not be loaded).
function faceFor(content) {
  const helvetica = pdfText(content);
  const needsFont = Array.from(printable(content, () => true)).some((ch) => !inWinAnsi(ch.codePointAt(0)));
  if (!needsFont) return { text: helvetica, fontFamily: 'helvetica' };
  return { text: printable(content, quoteFontCovers), fontFamily: QUOTE_FONT_FAMILY, fallbackText: helvetica };
}

// A single-line text element. `within` (left and right x) keeps it inside a
// span: it moves to the span's middle, and if need be gets smaller, rather
// than run over what lies beside it.
export function text(content, x, y, { align = 'left', bold = false, size, color, within }) {
  return {
    kind: 'text',
    ...faceFor(content),
    x,
    y,
    align,
    fontStyle: bold ? 'bold' : 'normal',
    fontSize: size,
    color,
    ...(within ? { within } : {}),
  };
}
