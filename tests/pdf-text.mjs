// Reads the words of a PDF file with their boxes (pdftotext -bbox, from
// poppler-utils) and groups them into lines, positions in millimetres from
// the page's top-left corner.
import { execFileSync } from 'node:child_process';

const MM_PER_PT = 25.4 / 72;
// Helvetica's ascent and descent (per 1 of font size) as poppler boxes words.
const ASCENT = 0.718;
const DESCENT = 0.207;

const decode = (s) =>
  s
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&amp;/g, '&');

// The text as a reader copies it out of the file, its layout kept.
export const pdfText = (path) =>
  execFileSync('pdftotext', ['-layout', path, '-'], { encoding: 'utf8', timeout: 60_000 });

export function pdfWords(path) {
  const xhtml = execFileSync('pdftotext', ['-bbox', path, '-'], { encoding: 'utf8' });
  const pages = xhtml.split('<page ').slice(1);
  return pages.flatMap((page, index) =>
    [...page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)<\/word>/g)].map(
      ([, xMin, yMin, xMax, yMax, text]) => {
        const [x0, y0, x1, y1] = [xMin, yMin, xMax, yMax].map((v) => Number(v) * MM_PER_PT);
        const size = (y1 - y0) / (ASCENT + DESCENT); // mm
        return {
          page: index + 1,
          text: decode(text),
          xMin: x0,
          xMax: x1,
          baseline: y1 - DESCENT * size,
          fontPt: size / MM_PER_PT,
        };
      },
    ),
  );
}

// Words on one baseline of one page, left to right, joined by single blanks
// when the gap is under half the font size (a blank is about a quarter);
// farther words start a new line, so table cells come out separately.
export function pdfLines(path) {
  const words = pdfWords(path).sort((a, b) => a.page - b.page || a.baseline - b.baseline || a.xMin - b.xMin);
  const lines = [];
  for (const word of words) {
    const last = lines.at(-1);
    if (
      last &&
      last.page === word.page &&
      Math.abs(last.baseline - word.baseline) < 0.2 &&
      word.xMin - last.xMax < (0.5 * word.fontPt) / (72 / 25.4)
    ) {
      last.text += ` ${word.text}`;
      last.xMax = word.xMax;
    } else {
      lines.push({ ...word });
    }
  }
  return lines;
}
