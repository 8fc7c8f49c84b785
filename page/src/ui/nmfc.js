// Commodity lookup card: the results list under the search field, and the
// choice of a commodity, which is handed on as its class.
import { searchCommodities } from '../core/nmfc.js';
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
    const code = cell(row.code);
    code.style.fontFamily = 'monospace';
    code.style.fontSize = '0.85rem';
    tr.append(code, cell(row.desc), cell(shortest(row.cls), 'nmfc-class-badge'));
  }
  return table;
}

function showMatches(query) {
  const results = document.getElementById('nmfc-results');
  const { rows, message } = searchCommodities(query);
  if (message) {
    const empty = document.createElement('div');
    empty.className = 'nmfc-empty';
    empty.textContent = message;
    results.replaceChildren(empty);
  } else {
    results.replaceChildren(resultsTable(rows));
  }
}

// Choosing a row of the results list calls `onChoose` with its class.
export function bindCommodityLookup({ onChoose }) {
  document.getElementById('nmfc-search').addEventListener('input', (event) => showMatches(event.target.value));
  document.getElementById('nmfc-results').addEventListener('click', (event) => {
    const row = event.target.closest('tr[data-cls]');
    if (row) onChoose(toNumber(row.dataset.cls));
  });
}
