// What an import of the quote book CSV says: while it reads, the question
// before it removes the user's own quotes, and what it did.
import { countOf, skippedLinesSentence } from '../text/skipped-lines.js';

// The notice after an import: what was added, what was already in the book,
// what the book's limit left out (`dropped`, of the book's or the file's
// oldest, with the `limit`), what was skipped and why (the first few lines
// by number).
export function importNotice({ taken, skipped, duplicates = 0, dropped = 0, limit = 0 }) {
  const parts = [];
  const added = taken - duplicates;
  if (taken === 0) parts.push('Nothing was imported: the file holds no history entry this page can read.');
  else if (added === 0) parts.push('Nothing new was imported: the book holds every entry of the file.');
  else parts.push(`Imported ${countOf(added, 'entry', 'entries')}.`);
  if (duplicates > 0) parts.push(`Skipped ${countOf(duplicates, 'duplicate', 'duplicates')}.`);
  if (dropped > 0) {
    parts.push(
      `The book keeps the last ${countOf(limit, 'quote', 'quotes')}: ${countOf(dropped, 'older quote was', 'older quotes were')} not kept.`,
    );
  }
  if (skipped.length > 0) parts.push(skippedLinesSentence(skipped));
  return parts.join(' ');
}

// The notice while a file is read: its name and how far the reading got.
export function readingNotice(fileName, part) {
  return `Reading ${fileName}: ${Math.floor(part * 100)} %`;
}

// The question an import asks before it removes quotes of the user's own
// (`removed` of the `existing` ones the book holds under its `limit`), or
// null when it removes none. `added`: the file's entries the book does not
// hold yet.
export function importQuestion({ existing, added, removed, limit }) {
  if (removed === 0) return null;
  const oldest = countOf(removed, 'oldest saved calculation', 'oldest saved calculations');
  let yours = removed === 1 ? 'your oldest saved calculation' : `your ${oldest}`;
  if (removed === existing)
    yours =
      existing === 1 ? 'your one saved calculation' : `all ${countOf(existing, '', 'of your saved calculations')}`;
  const importing = `The history keeps ${countOf(limit, 'entry', 'entries')}: importing ${countOf(added, 'entry', 'entries')} removes`;
  return `${importing} ${yours}. Export the history first to keep a copy. Import the file?`;
}

export const IMPORT_DECLINED_NOTICE = 'Nothing was imported; the history is as it was.';
