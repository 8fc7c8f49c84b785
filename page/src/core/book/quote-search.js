// Finding quotes in the quote book: what of an entry a search looks at, how
// typed text is read (words, "class 85", "2026-03", "Mar 3"), whether an
// entry matches, and where a shown text is to be marked. Case and accents
// never matter: "Société" is found by "societe".
import { localDayText } from '../text/local-day.js';
import { foldText, typedWords } from '../text/folded-text.js';

const MONTHS = ['jan', 'feb', 'mar', 'apr', 'may', 'jun', 'jul', 'aug', 'sep', 'oct', 'nov', 'dec'];
const FULL_MONTHS = [
  'january',
  'february',
  'march',
  'april',
  'may',
  'june',
  'july',
  'august',
  'september',
  'october',
  'november',
  'december',
];

// The month a word names ("mar", "march", "sept"), as 0 to 11, or -1.
function monthOfWord(word) {
  if (word.length < 3) return -1;
  return FULL_MONTHS.findIndex((name, i) => name.startsWith(word) || word === MONTHS[i]);
}

// The fields of an entry a search reads, each with the words that name it
// on a row ("Consignee: ", "NMFC "): the shipment's details, its bill's
// number and PRO, and each line's description and NMFC item, when the
// entry has them.
export function searchedFields(entry) {
  const details = entry.details && typeof entry.details === 'object' ? entry.details : {};
  const bill = details.bill && typeof details.bill === 'object' ? details.bill : {};
  const fields = [
    ['Quote ', details.reference],
    ['BOL ', bill.number],
    ['PRO ', bill.pro],
    ['Shipper: ', details.shipper],
    ['Consignee: ', details.consignee],
    ['Origin: ', details.origin],
    ['Destination: ', details.destination],
  ];
  if (Array.isArray(entry.pieces)) {
    entry.pieces.forEach((piece, i) => fields.push([`Line ${i + 1}: `, piece?.Desc], ['NMFC ', piece?.Nmfc]));
  }
  return fields.filter(([, text]) => typeof text === 'string' && text !== '').map(([label, text]) => ({ label, text }));
}

export const searchedTexts = (entry) => searchedFields(entry).map(({ text }) => text);

// What a search compares an entry with, worked out once per entry: its
// folded texts in one string (a line break between two, which no typed word
// holds, so a word never runs across two texts), its class, and its local
// date as "YYYY-MM-DD" with the month and day apart.
export function searchKey(entry) {
  const time = new Date(entry.timestamp ?? '');
  const dated = !Number.isNaN(time.getTime());
  return {
    text: foldText(searchedTexts(entry).join('\n')),
    cls: typeof entry.Class === 'number' ? entry.Class : Number(entry.Class),
    date: dated ? localDayText(time) : '',
    month: dated ? time.getMonth() : -1,
    day: dated ? time.getDate() : -1,
  };
}

const NUMBER = /^\d+(\.\d+)?$/;
const DATE_PREFIX = /^\d{4}-(\d{1,2}(-\d{0,2})?)?$/;

// The typed text as terms, each one a test of a key; an entry matches when
// every term does. A lone "class" or a month name at the end of the text is
// what the user is typing next and narrows nothing by itself.
export function readQuery(typed) {
  const words = typedWords(typed);
  const terms = [];
  for (let i = 0; i < words.length; i++) {
    const word = words[i];
    const next = words[i + 1];
    if (word === 'class' && next !== undefined && NUMBER.test(next)) {
      terms.push(classTerm(Number(next)));
      i += 1;
    } else if (word === 'class' && next === undefined) {
      continue;
    } else if (monthOfWord(word) !== -1 && next !== undefined && /^\d{1,2}$/.test(next)) {
      terms.push(dayTerm(monthOfWord(word), Number(next), `${word} ${next}`));
      i += 1;
    } else terms.push(wordTerm(word));
  }
  return terms;
}

const classTerm = (cls) => ({ marks: 'class', test: (key) => key.cls === cls });

const dayTerm = (month, day, text) => ({
  marks: 'date',
  words: [text],
  test: (key) => key.month === month && key.day === day,
});

// A word is found in the texts; a number is also the class itself; the
// start of a date ("2026", "2026-03") and a month name also find the
// entries of that year, month or month of every year.
function wordTerm(word) {
  const month = monthOfWord(word);
  const isNumber = NUMBER.test(word);
  const isDate = /^\d{4}$/.test(word) || DATE_PREFIX.test(word);
  const cls = Number(word);
  return {
    marks: 'text',
    words: [word],
    test: (key) =>
      key.text.includes(word) ||
      (isNumber && key.cls === cls) ||
      (isDate && key.date.startsWith(word)) ||
      (month !== -1 && key.month === month),
    // Which of the shown parts the word stands for besides the texts.
    classToo: (key) => isNumber && key.cls === cls,
    dateToo: (key) => (isDate && key.date.startsWith(word)) || (month !== -1 && key.month === month),
  };
}

export const matchesQuery = (key, terms) => terms.every((term) => term.test(key));

// What of a matching entry's shown parts carries a mark: { cls, date, words }
// (the words to mark inside shown texts).
export function queryMarks(key, terms) {
  const marks = { cls: false, date: false, words: [] };
  for (const term of terms) {
    if (term.marks === 'class') marks.cls = true;
    else if (term.marks === 'date') marks.date = true;
    else {
      if (term.classToo(key)) marks.cls = true;
      if (term.dateToo(key)) marks.date = true;
      if (key.text.includes(term.words[0])) marks.words.push(term.words[0]);
    }
  }
  return marks;
}

// The places in `text` (as [start, end) of its own characters) where one of
// the folded `words` stands, in order, overlaps joined. Folding can change
// a character's length (an accent falls away), so each folded character
// remembers the character it came from.
export function markedRanges(text, words) {
  if (words.length === 0) return [];
  let folded = '';
  const starts = [];
  const ends = [];
  let at = 0;
  for (const char of text) {
    const part = foldText(char);
    // A combining accent folds to nothing and belongs to the letter before.
    if (part === '' && ends.length > 0) ends[ends.length - 1] = at + char.length;
    folded += part;
    for (let k = 0; k < part.length; k++) {
      starts.push(at);
      ends.push(at + char.length);
    }
    at += char.length;
  }
  const ranges = [];
  for (const word of words) {
    for (let found = folded.indexOf(word); found !== -1; found = folded.indexOf(word, found + 1)) {
      ranges.push([starts[found], ends[found + word.length - 1]]);
    }
  }
  ranges.sort((a, b) => a[0] - b[0]);
  const joined = [];
  for (const range of ranges) {
    const last = joined[joined.length - 1];
    if (last && range[0] <= last[1]) last[1] = Math.max(last[1], range[1]);
    else joined.push([...range]);
  }
  return joined;
}

// Around this many characters of a long field are shown beside its label,
// so the match stays in view on a narrow row.
const MATCH_SPAN = 36;

// The field that holds a marked word when `title` (what the row shows
// first) does not, so a row says why it was found: { label, text }, the
// text the line of the field that holds the word, cut around it ("…") when
// long. Null when the title shows a marked word, or nothing is marked.
export function matchedField(entry, title, words) {
  if (words.length === 0 || markedRanges(title, words).length > 0) return null;
  for (const { label, text } of searchedFields(entry)) {
    for (const line of text.split('\n')) {
      const ranges = markedRanges(line, words);
      if (ranges.length > 0) return { label, text: excerpt(line, ranges[0]) };
    }
  }
  return null;
}

function excerpt(line, [start, end]) {
  if (line.length <= MATCH_SPAN) return line;
  const from = Math.max(0, Math.min(start - Math.floor((MATCH_SPAN - (end - start)) / 2), line.length - MATCH_SPAN));
  const to = Math.max(from + MATCH_SPAN, end);
  return `${from > 0 ? '…' : ''}${line.slice(from, to)}${to < line.length ? '…' : ''}`;
}
