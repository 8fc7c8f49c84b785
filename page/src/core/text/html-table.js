// The cells of the first table in HTML copied out of a spreadsheet
// (LibreOffice Calc, Gnumeric, a spreadsheet in a browser): each row's
// cells as their text is shown ("1,250.00", not the value behind it), a
// cell spanning columns or rows followed by empty cells in the places it
// covers, so that the columns below a merged cell keep their places. The
// markup is read by a small tolerant scanner rather than the engine's
// parser, so that the same code runs in the page and under node.
import { finishedSteps } from './sliced-work.js';

// A comment, a tag (quoted attribute values may hold ">"), or text.
const TOKEN = /<!--[\s\S]*?(?:-->|$)|<(\/?)([a-zA-Z][\w:-]*)((?:[^>"']|"[^"]*"|'[^']*')*)>|[^<]+|</g;
// Elements whose content is no text of the page.
const RAW_TEXT = new Set(['script', 'style', 'title', 'template']);
// Elements that end a line of text inside a cell.
const LINE_BREAKS = new Set(['br', 'p', 'div', 'li']);

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };

function decodeEntities(text) {
  return text.replace(/&(#[xX][0-9a-fA-F]+|#\d+|[a-zA-Z]+);/g, (whole, name) => {
    if (name[0] !== '#') return ENTITIES[name.toLowerCase()] ?? whole;
    const code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : Number(name.slice(1));
    return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : whole;
  });
}

// A whole number attribute (colspan, rowspan) of at least 1, kept to what a
// sheet can span.
function spanOf(attributes, name) {
  const match = new RegExp(`(?:^|\\s)${name}\\s*=\\s*["']?(\\d+)`, 'i').exec(attributes);
  return match ? Math.min(Math.max(Number(match[1]), 1), 1000) : 1;
}

// Blanks run together and ends trimmed, as the page shows text; a no-break
// space is kept (it may group digits).
const shownText = (text) => text.replace(/[ \t\n\r\f]+/g, ' ').trim();

// Tokens read between two steps of a long read.
const TOKENS_PER_STEP = 2000;

/**
 * The rows of the first table in `html`, each an array of cell texts; an
 * empty array when the HTML holds no table row.
 */
export function htmlTableRows(html) {
  return finishedSteps(htmlTableRowsInSteps(html));
}

// The same read in steps (see sliced-work.js), yielding the part done.
export function* htmlTableRowsInSteps(html) {
  const rows = [];
  // Cells still covered by a cell above: column -> rows left.
  const coveredBelow = new Map();
  let depth = 0;
  let row = null;
  let cell = null;
  let rawUntil = null;

  const closeCell = () => {
    if (cell === null) return;
    row.push(shownText(cell.text));
    for (let k = 1; k < cell.colspan; k += 1) row.push('');
    if (cell.rowspan > 1) {
      for (let k = 0; k < cell.colspan; k += 1) coveredBelow.set(row.length - cell.colspan + k, cell.rowspan - 1);
    }
    cell = null;
  };
  // Empty places where cells from rows above reach down: before the next
  // cell, and at the row's end every one further right.
  const fillCovered = (atRowEnd) => {
    for (;;) {
      const at = row.length;
      const left = coveredBelow.get(at);
      if (left === undefined && !(atRowEnd && [...coveredBelow.keys()].some((k) => k > at))) return;
      row.push('');
      if (left > 1) coveredBelow.set(at, left - 1);
      else coveredBelow.delete(at);
    }
  };
  const closeRow = () => {
    if (row === null) return;
    closeCell();
    fillCovered(true);
    rows.push(row);
    row = null;
  };

  let tokens = 0;
  for (const match of html.matchAll(TOKEN)) {
    tokens += 1;
    if (tokens % TOKENS_PER_STEP === 0) yield match.index / html.length;
    const [token, closing, rawName, attributes] = match;
    const name = rawName?.toLowerCase();
    if (rawUntil !== null) {
      if (closing && name === rawUntil) rawUntil = null;
      continue;
    }
    if (token.startsWith('<!--')) continue;
    if (name === undefined) {
      if (depth === 1 && cell !== null) cell.text += decodeEntities(token);
      continue;
    }
    if (!closing && RAW_TEXT.has(name) && !attributes.trim().endsWith('/')) {
      rawUntil = name;
      continue;
    }
    if (name === 'table') {
      if (closing) {
        depth -= 1;
        if (depth === 0) break;
      } else depth += 1;
      continue;
    }
    if (depth !== 1) continue;
    if (name === 'tr') {
      closeRow();
      if (!closing) row = [];
    } else if (name === 'td' || name === 'th') {
      if (closing) {
        closeCell();
        continue;
      }
      if (row === null) row = [];
      closeCell();
      fillCovered(false);
      cell = { text: '', colspan: spanOf(attributes, 'colspan'), rowspan: spanOf(attributes, 'rowspan') };
    } else if (cell !== null && LINE_BREAKS.has(name)) cell.text += '\n';
  }
  closeRow();
  return rows;
}
