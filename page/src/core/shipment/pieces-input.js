// What a paste or a packing-list file may be before it is read: its size,
// and for a file the encoding of its text (or that it holds no text).
import { sizeText } from '../measure/numbers.js';

// A packing list of 100,000 lines takes about 4 MB as text; past this size a
// paste or a file is a slip (a whole document, a disk image), and reading it
// would hold the page for seconds and take gigabytes.
export const PIECES_INPUT_MAX_BYTES = 20 * 1024 * 1024;

// Why text or a file of this many bytes (`what` names it) is refused before
// it is read, or null.
export function piecesInputSizeRefusal(bytes, what) {
  if (bytes <= PIECES_INPUT_MAX_BYTES) return null;
  return `${what} is ${sizeText(bytes)}; a paste or a file of pieces can be at most 20 MB`;
}

// A spreadsheet's own file (.xlsx, .ods, .xls) and anything else that is
// no text.
export const notTextRefusal = (fileName) => `${fileName} is not a text file; save it as CSV`;

// How much of a file's start tells its encoding.
export const ENCODING_SAMPLE_BYTES = 4096;

/**
 * The encoding of a file's text from its first bytes: 'utf-8' (and what
 * reads as it, ASCII), 'utf-16le' or 'utf-16be' with or without a byte
 * order mark, or null for bytes that are no text (a spreadsheet's own file,
 * a picture). UTF-16 without a mark is known by the zero byte that the
 * letters, digits and separators of a packing list carry beside them.
 */
export function textEncodingOf(bytes) {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return 'utf-16le';
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return 'utf-16be';
  if (!bytes.includes(0)) return 'utf-8';
  const pairs = Math.floor(bytes.length / 2);
  let evenZeros = 0;
  let oddZeros = 0;
  for (let k = 0; k < pairs * 2; k += 2) {
    if (bytes[k] === 0) evenZeros += 1;
    if (bytes[k + 1] === 0) oddZeros += 1;
  }
  // Most characters of a text in UTF-16 have their zero byte on the same side.
  if (oddZeros >= pairs / 2 && evenZeros === 0) return 'utf-16le';
  if (evenZeros >= pairs / 2 && oddZeros === 0) return 'utf-16be';
  return null;
}
