// The results card (class, density, the scale that gave the class, gauge)
// and the density reference table with its highlighted row, both on one
// density scale. What is shown is kept in `session.result`.
import { session } from '../../session.js';
import { shortest, toNumber } from '../../core/measure/numbers.js';
import { gaugePercent, highestClass, lowestClass, referenceRows } from '../../core/classes/density-scales.js';
import { byId, unbrokenParts } from '../kit/dom.js';

const NO_RESULT_CLASS = '--';
const NO_RESULT_DENSITY = '0.00';
const HIGHLIGHT_CLASS = 'highlight-row';

// A class as text: a number in its shortest form, a text as it is.
const classText = (cls) => (typeof cls === 'number' ? shortest(cls) : String(cls));

function referenceRow({ id, cells }) {
  const row = document.createElement('tr');
  row.id = id;
  for (const text of cells) {
    const cell = document.createElement('td');
    cell.textContent = text;
    row.append(cell);
  }
  return row;
}

// The reference table, the gauge's end labels and the card's scale line of a
// scale: the scale of the shown result, else the one Calculate will use. The
// table is drawn anew, so no row is highlighted after it.
export function showScale(scale) {
  byId('result-scale').replaceChildren('Density scale: ', ...unbrokenParts([scale.label], ''));
  byId('ref-table-caption').textContent = `Lowest density of each class, ${scale.label}`;
  byId('ref-table-body').replaceChildren(...referenceRows(scale).map(referenceRow));
  byId('gauge-low-class').textContent = `Class ${shortest(lowestClass(scale))}`;
  byId('gauge-high-class').textContent = `Class ${shortest(highestClass(scale))}`;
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

// Copy, PDF and Print look unavailable while there is no result to hand on.
function offerResultActions(available) {
  for (const id of ['copy-btn', 'pdf-btn', 'print-btn']) byId(id).setAttribute('aria-disabled', String(!available));
}

// A density that is not a number leaves the marker where it is.
function updateGauge(density, scale) {
  const percent = gaugePercent(density, scale);
  if (!Number.isNaN(percent)) byId('gauge-marker').style.left = `${percent}%`;
}

// Shows a result read from `scale`: the density text and the class as given,
// the scale named, the card active, the reference table of that scale with
// the class's row highlighted and the marker placed by `density` (the shown
// text read as a number unless the exact value is at hand).
export function showResult(densityText, cls, scale, density = toNumber(densityText)) {
  session.result = { classText: classText(cls), densityText, scale };
  byId('density-result').textContent = session.result.densityText;
  byId('class-result').textContent = session.result.classText;
  byId('results-area').classList.add('active');
  offerResultActions(true);
  showScale(scale);
  highlightClass(cls);
  updateGauge(density, scale);
}

// Back to the state without a result, the table and gauge on `scale`.
// While a calculation's entry is being written the result area is busy:
// its new result shows once the entry is on disk.
export function markResultPending(pending) {
  if (pending) byId('results-area').setAttribute('aria-busy', 'true');
  else byId('results-area').removeAttribute('aria-busy');
}

export function clearResult(scale) {
  session.result = null;
  byId('class-result').textContent = NO_RESULT_CLASS;
  byId('density-result').textContent = NO_RESULT_DENSITY;
  byId('results-area').classList.remove('active');
  offerResultActions(false);
  showScale(scale);
  byId('gauge-marker').style.left = '0%';
}
