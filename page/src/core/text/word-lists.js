// Lists in running text: "a, b and c", and lines named by number with runs
// written as ranges ("lines 1–6", "lines 2, 4 and 7–9").

// How many runs of numbers are named before the rest is counted.
const LISTED_RUNS = 3;

// "a", "a and b", "a, b and c".
export function listText(items) {
  return items.length < 2 ? items.join('') : `${items.slice(0, -1).join(', ')} and ${items.at(-1)}`;
}

// Runs of consecutive numbers from an ascending list: [[1, 3], [5, 5]].
function runs(numbers) {
  const found = [];
  for (const n of numbers) {
    const last = found.at(-1);
    if (last && n === last[1] + 1) last[1] = n;
    else found.push([n, n]);
  }
  return found;
}

// A run of three or more is a range; two stand alone ("1 and 2").
function runTexts([first, last]) {
  if (last - first >= 2) return [`${first}–${last}`];
  return first === last ? [String(first)] : [String(first), String(last)];
}

// "line 3", "lines 1–6", "lines 1, 3 and 5", "lines 1–3, 5, 7–9 and 12
// more"; `Line` capitalised when `capital`. `numbers` ascending, from 1. A
// line is a row of the editor, whatever its quantity.
export function lineNumbersText(numbers, { capital = false } = {}) {
  const word = `${capital ? 'L' : 'l'}ine${numbers.length === 1 ? '' : 's'}`;
  const all = runs(numbers);
  const named = all.slice(0, LISTED_RUNS);
  const rest = all.slice(LISTED_RUNS).reduce((sum, [first, last]) => sum + last - first + 1, 0);
  const texts = named.flatMap(runTexts);
  return `${word} ${listText(rest > 0 ? [...texts, `${rest} more`] : texts)}`;
}
