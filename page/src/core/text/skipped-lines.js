// The sentence that tells which lines of a read text gave nothing and why:
// the first few by number, the rest counted.
import { grouped } from '../measure/numbers.js';

const LINES_NAMED = 3;

export const countOf = (n, one, many) => `${grouped(n)} ${n === 1 ? one : many}`;

// "Skipped 2 lines (line 5: no weight; line 9: height is not a number)."
// `skipped` lists { line, reason }; nothing is said for none.
export function skippedLinesSentence(skipped) {
  if (skipped.length === 0) return '';
  const named = skipped.slice(0, LINES_NAMED).map(({ line, reason }) => `line ${line}: ${reason}`);
  const rest = skipped.length - named.length;
  const more = rest > 0 ? `; and ${countOf(rest, 'more line', 'more lines')}` : '';
  return `Skipped ${countOf(skipped.length, 'line', 'lines')} (${named.join('; ')}${more}).`;
}
