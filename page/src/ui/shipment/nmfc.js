// Commodity lookup card: the results list under the search field, the
// choice of a commodity, which is handed on as its class, and its "Use"
// button, which hands the commodity on for the piece that last had the focus.
import { session } from '../../session.js';
import { partialMatchesText, searchCommodities } from '../../core/shipment/nmfc.js';
import { shortest, toNumber } from '../../core/measure/numbers.js';

// The commodity each drawn "Use" button stands for.
const commodityOfButton = new WeakMap();

const useLabel = (code, index) => `Use ${code} for piece ${index + 1}`;

function useCell(row) {
  const td = document.createElement('td');
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'nmfc-use';
  button.textContent = 'Use';
  button.setAttribute('aria-label', useLabel(row.code, session.focusedPiece));
  commodityOfButton.set(button, { code: row.code, desc: row.desc });
  td.append(button);
  return td;
}

// The buttons name the piece they fill, which follows the focus.
export function nameUseButtons(index) {
  for (const button of document.querySelectorAll('#nmfc-results .nmfc-use')) {
    button.setAttribute('aria-label', useLabel(commodityOfButton.get(button).code, index));
  }
}

function cell(text, className) {
  const td = document.createElement('td');
  if (className) {
    const span = document.createElement('span');
    span.className = className;
    span.textContent = text;
    td.append(span);
  } else {
    td.textContent = text;
  }
  return td;
}

function resultsTable(rows) {
  const table = document.createElement('table');
  const headRow = table.createTHead().insertRow();
  for (const title of ['NMFC Code', 'Description', 'Std Class', 'Piece']) {
    const th = document.createElement('th');
    th.textContent = title;
    headRow.append(th);
  }
  const body = table.createTBody();
  for (const row of rows) {
    const tr = body.insertRow();
    tr.dataset.cls = shortest(row.cls);
    // reachable by Tab; Enter chooses it as a click does
    tr.tabIndex = 0;
    const code = cell(row.code);
    code.style.fontFamily = 'monospace';
    code.style.fontSize = '0.85rem';
    tr.append(code, cell(row.desc), cell(shortest(row.cls), 'nmfc-class-badge'), useCell(row));
  }
  return table;
}

function showMatches(query) {
  const results = document.getElementById('nmfc-results');
  const { rows, total, message } = searchCommodities(query);
  document.getElementById('nmfc-count').textContent = partialMatchesText(rows.length, total);
  if (message) {
    const empty = document.createElement('div');
    empty.className = 'nmfc-empty';
    empty.textContent = message;
    results.replaceChildren(empty);
  } else {
    results.replaceChildren(resultsTable(rows));
  }
}

// Choosing a row of the results list (a click, or Enter on it) calls
// `onChoose` with its class; its "Use" button calls `onUse` with the
// commodity ({ code, desc }).
export function bindCommodityLookup({ onChoose, onUse }) {
  document.getElementById('nmfc-search').addEventListener('input', (event) => showMatches(event.target.value));
  const results = document.getElementById('nmfc-results');
  results.addEventListener('click', (event) => {
    const use = event.target.closest('.nmfc-use');
    if (use) {
      onUse(commodityOfButton.get(use));
      return;
    }
    const row = event.target.closest('tr[data-cls]');
    if (row) onChoose(toNumber(row.dataset.cls));
  });
  results.addEventListener('keydown', (event) => {
    const row = event.target.closest('tr[data-cls]');
    if (!row || event.key !== 'Enter' || event.target.closest('.nmfc-use')) return;
    event.preventDefault();
    onChoose(toNumber(row.dataset.cls));
  });
}
