// Offering kept things while a field is typed: each kept item carries its
// folded text, worked out once when it is kept, so a keystroke over
// thousands of items is a plain scan of short strings. Every typed word must
// be found; an item whose name starts with the typed text comes first, then
// one where a word starts with it, then the most recently used.
import { typedWords } from './folded-text.js';

export const SUGGESTIONS_SHOWN = 8;

// How well `item` ({ folded, foldedName, usedAt }) fits the words: 0 for no
// fit, higher for a better one.
function fit(item, words, whole) {
  for (const word of words) if (!item.folded.includes(word)) return 0;
  if (item.foldedName.startsWith(whole)) return 3;
  return words.every((word) => item.folded.startsWith(word) || item.folded.includes(` ${word}`)) ? 2 : 1;
}

// Whether a found { item, score } goes before another.
const before = (a, b) => a.score > b.score || (a.score === b.score && (a.item.usedAt ?? '') > (b.item.usedAt ?? ''));

// The best `limit` items for the typed text, best first; none for blank
// text. `items` are { folded, foldedName, usedAt } with anything else beside.
// Only the best `limit` are kept in order while scanning: a letter that
// matches thousands sorts no more than those.
export function suggestionsFor(items, typed, limit = SUGGESTIONS_SHOWN) {
  const words = typedWords(typed);
  if (words.length === 0) return [];
  const whole = words.join(' ');
  const best = [];
  const all = limit >= items.length;
  for (const item of items) {
    const score = fit(item, words, whole);
    if (score === 0) continue;
    const found = { item, score };
    if (all) {
      best.push(found);
      continue;
    }
    if (best.length >= limit && !before(found, best[best.length - 1])) continue;
    let at = best.length;
    while (at > 0 && before(found, best[at - 1])) at -= 1;
    best.splice(at, 0, found);
    if (best.length > limit) best.pop();
  }
  if (all) best.sort((a, b) => (before(a, b) ? -1 : before(b, a) ? 1 : 0));
  return best.map(({ item }) => item);
}
