// Commodity lookup card: the results list under the search field, and the
// choice of a commodity, which only points at its class's reference row.
import { searchCommodities } from '../core/nmfc.js';
import { shortest, toNumber } from '../core/numbers.js';
import { highlightClass } from './results.js';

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
    tr.addEventListener('click', () => nmfcSelect(toNumber(tr.dataset.cls)));
  }
  return table;
}

export function nmfcSearch(query) {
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

// Highlights the class's reference row and scrolls the page so that the row
// stands in the middle of the window.
export function nmfcSelect(cls) {
  highlightClass(cls);
  const row = document.getElementById(`row-${shortest(cls)}`);
  if (!row) return;
  const box = row.getBoundingClientRect();
  window.scrollTo({
    top: window.scrollY + box.top - (window.innerHeight - box.height) / 2,
    behavior: 'smooth',
  });
}
