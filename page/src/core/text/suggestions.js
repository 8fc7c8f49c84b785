// Offering kept things while a field is typed: each kept item carries its
// folded text, worked out once when it is kept, so a keystroke over
// thousands of items is a plain scan of short strings. Every typed word must
// be found; an item whose name starts with the typed text comes first, then
// one where a word starts with it, then the most recently used.
import { foldText } from '../book/quote-search.js';

export const SUGGESTIONS_SHOWN = 8;

// The words of typed text, folded; none for blank text.
export const typedWords = (typed) => foldText(typed).split(/\s+/).filter(Boolean);

// How well `item` ({ folded, foldedName, usedAt }) fits the words: 0 for no
// fit, higher for a better one.
function fit(item, words, whole) {
  for (const word of words) if (!item.folded.includes(word)) return 0;
  if (item.foldedName.startsWith(whole)) return 3;
  return words.every((word) => item.folded.startsWith(word) || item.folded.includes(` ${word}`)) ? 2 : 1;
}

// The best `limit` items for the typed text, best first; none for blank
// text. `items` are { folded, foldedName, usedAt } with anything else beside.
export function suggestionsFor(items, typed, limit = SUGGESTIONS_SHOWN) {
  const words = typedWords(typed);
  if (words.length === 0) return [];
  const whole = words.join(' ');
  const found = [];
  for (const item of items) {
    const score = fit(item, words, whole);
    if (score > 0) found.push({ item, score });
  }
  found.sort((a, b) => b.score - a.score || (b.item.usedAt ?? '').localeCompare(a.item.usedAt ?? ''));
  return found.slice(0, limit).map(({ item }) => item);
}
