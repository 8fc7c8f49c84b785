// The calculation and the results card: class, density, gauge and the
// highlighted row of the density reference table.
import { session } from '../session.js';
import { shortest, toNumber } from '../core/numbers.js';
import { densityRanges, evaluateShipment, gaugePercent } from '../core/freight.js';
import { buildHistoryEntry, recordHistoryEntry } from '../core/history-entry.js';
import { renderHistory } from './history.js';
import { refreshIcons } from './icons.js';
import { clearErrors, showPieceErrors } from './pieces.js';
import { saveState } from './storage.js';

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

export function highlightClass(cls) {
  removeHighlight();
  byId(`row-${classText(cls)}`)?.classList.add(HIGHLIGHT_CLASS);
}

// A density that is not a number leaves the marker where it is.
export function updateGauge(density) {
  const percent = gaugePercent(density);
  if (!Number.isNaN(percent)) byId('gauge-marker').style.left = `${percent}%`;
}

export function hasResult() {
  return byId('class-result').textContent !== NO_RESULT_CLASS;
}

// The current result as the results card shows it.
export function shownResult() {
  return { classText: byId('class-result').textContent, densityText: byId('density-result').textContent };
}

// Shows a result: the density text and the class as given, the card active,
// the class's reference row highlighted and the marker placed by `density`
// (the shown text read as a number unless the exact value is at hand).
export function showResult(densityText, cls, density = toNumber(densityText)) {
  byId('density-result').textContent = densityText;
  byId('class-result').textContent = classText(cls);
  byId('results-area').classList.add('active');
  highlightClass(cls);
  updateGauge(density);
}

// Back to the state without a result.
export function clearResult() {
  byId('class-result').textContent = NO_RESULT_CLASS;
  byId('density-result').textContent = NO_RESULT_DENSITY;
  byId('results-area').classList.remove('active');
  removeHighlight();
  byId('gauge-marker').style.left = '0%';
}

// Checks the pieces; on success records the entry, saves, redraws the
// history and only then shows the result. A refused save ends it at the save.
export function calculateFreightClass() {
  clearErrors();
  const { appState, pieces } = session;
  const outcome = evaluateShipment(pieces, appState.units);
  if (!outcome.ok) {
    showPieceErrors(outcome.marks, outcome.message);
    return;
  }
  const entry = buildHistoryEntry(pieces, outcome.density, outcome.cls, appState.units, new Date());
  recordHistoryEntry(appState.history, entry);
  if (!saveState()) return;
  renderHistory();
  showResult(entry.Density, outcome.cls, outcome.density);
  refreshIcons();
}
