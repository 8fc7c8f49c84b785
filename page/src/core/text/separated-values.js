// Lines of separated values as spreadsheets write and read them (the quote
// book CSV, pasted and imported packing lists): where a line ends, which of
// comma and semicolon a line separates with, where a quoted cell closes, and
// the guard that keeps a text from running as a formula.

// A line ends at a line feed, a carriage return and line feed, or a lone
// carriage return (as older Mac programs write).
export const LINE_END = /\r\n|\r|\n/;

// The separator a line holds more of outside quotes: ';' when semicolons
// outnumber commas, ',' when it holds any comma, else null. Counted in one
// pass; a doubled quote leaves and re-enters.
export function commaOrSemicolon(line) {
  const counts = { ',': 0, ';': 0 };
  let quoted = false;
  for (const ch of line) {
    if (ch === '"') quoted = !quoted;
    else if (!quoted && ch in counts) counts[ch] += 1;
  }
  if (counts[';'] > counts[',']) return ';';
  return counts[','] > 0 ? ',' : null;
}

// The quote that closes the quoted run opened at `start` (doubled quotes
// inside stand for one), or -1 when it never closes.
export function quotedRunClose(line, start) {
  let quote = line.indexOf('"', start + 1);
  while (quote !== -1 && line[quote + 1] === '"') quote = line.indexOf('"', quote + 2);
  return quote;
}

// Text a spreadsheet would run as a formula gets a leading apostrophe, which
// makes the spreadsheet show it as text; so does text that starts with one,
// so that reading takes exactly one off.
const GUARDED = /^[=+\-@\t\r']/;
export const guardText = (text) => (GUARDED.test(text) ? `'${text}` : text);
export const unguardText = (text) => (text.startsWith("'") && GUARDED.test(text.slice(1)) ? text.slice(1) : text);
