// Commodity lookup card: the results list under the search field, and the
// choice of a commodity, which is handed on as its class.
import { partialMatchesText, searchCommodities } from '../core/nmfc.js';
import { shortest, toNumber } from '../core/numbers.js';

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
  for (const title of ['NMFC Code', 'Description', 'Std Class']) {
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
    tr.append(code, cell(row.desc), cell(shortest(row.cls), 'nmfc-class-badge'));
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
// `onChoose` with its class.
export function bindCommodityLookup({ onChoose }) {
  document.getElementById('nmfc-search').addEventListener('input', (event) => showMatches(event.target.value));
  const results = document.getElementById('nmfc-results');
  results.addEventListener('click', (event) => {
    const row = event.target.closest('tr[data-cls]');
    if (row) onChoose(toNumber(row.dataset.cls));
  });
  results.addEventListener('keydown', (event) => {
    const row = event.target.closest('tr[data-cls]');
    if (!row || event.key !== 'Enter') return;
    event.preventDefault();
    onChoose(toNumber(row.dataset.cls));
  });
}
