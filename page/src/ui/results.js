// The results card (class, density, gauge) and the density reference table
// with its highlighted row. What is shown is kept in `session.result`.
import { session } from '../session.js';
import { shortest, toNumber } from '../core/numbers.js';
import { densityRanges, gaugePercent } from '../core/freight.js';

const NO_RESULT_CLASS = '--';
const NO_RESULT_DENSITY = '0.00';
const HIGHLIGHT_CLASS = 'highlight-row';

const byId = (id) => document.getElementById(id);

// A class as text: a number in its shortest form, a text as it is.
const classText = (cls) => (typeof cls === 'number' ? shortest(cls) : String(cls));

export function buildReferenceRows() {
  const body = byId('ref-table-body');
  for (const range of densityRanges) {
    const row = document.createElement('tr');
    row.id = `row-${shortest(range.class)}`;
    for (const text of [`Class ${shortest(range.class)}`, `${shortest(range.min)}+ lbs/ft³`, range.desc]) {
      const cell = document.createElement('td');
      cell.textContent = text;
      row.append(cell);
    }
    body.append(row);
  }
}

function removeHighlight() {
  for (const row of document.querySelectorAll(`.${HIGHLIGHT_CLASS}`)) row.classList.remove(HIGHLIGHT_CLASS);
}

function highlightClass(cls) {
  removeHighlight();
  byId(`row-${classText(cls)}`)?.classList.add(HIGHLIGHT_CLASS);
}

// Highlights the class's reference row and scrolls the page so that the row
// stands in the middle of the window.
export function pointAtClass(cls) {
  highlightClass(cls);
  const row = byId(`row-${shortest(cls)}`);
  if (!row) return;
  const box = row.getBoundingClientRect();
  window.scrollTo({
    top: window.scrollY + box.top - (window.innerHeight - box.height) / 2,
    behavior: 'smooth',
  });
}

// A density that is not a number leaves the marker where it is.
function updateGauge(density) {
  const percent = gaugePercent(density);
  if (!Number.isNaN(percent)) byId('gauge-marker').style.left = `${percent}%`;
}

// Shows a result: the density text and the class as given, the card active,
// the class's reference row highlighted and the marker placed by `density`
// (the shown text read as a number unless the exact value is at hand).
export function showResult(densityText, cls, density = toNumber(densityText)) {
  session.result = { classText: classText(cls), densityText };
  byId('density-result').textContent = session.result.densityText;
  byId('class-result').textContent = session.result.classText;
  byId('results-area').classList.add('active');
  highlightClass(cls);
  updateGauge(density);
}

// Back to the state without a result.
export function clearResult() {
  session.result = null;
  byId('class-result').textContent = NO_RESULT_CLASS;
  byId('density-result').textContent = NO_RESULT_DENSITY;
  byId('results-area').classList.remove('active');
  removeHighlight();
  byId('gauge-marker').style.left = '0%';
}
