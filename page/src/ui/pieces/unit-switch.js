// The unit toggles: their look, and switching the entered values to
// another unit (saved first; an undo step of its own or part of a larger one).
import { session } from '../../session.js';
import { convertPiecesDim, convertPiecesWt } from '../../core/measure/units.js';
import { refreshIcons } from '../kit/icons.js';
import { saveState } from '../saved/storage.js';
import { byId } from '../kit/dom.js';
import { editorRecord, recordPiecesChange } from './editor-record.js';

export function applyUnitToggleUI() {
  const { dim, wt } = session.appState.units;
  for (const [toggleId, unit] of [
    ['dim-unit-toggle', dim],
    ['wt-unit-toggle', wt],
  ]) {
    for (const button of document.querySelectorAll(`#${toggleId} [data-unit]`)) {
      const chosen = button.dataset.unit === unit;
      button.classList.toggle('active', chosen);
      button.setAttribute('aria-pressed', String(chosen));
    }
  }
  for (const [headerId, label] of [
    ['hdr-l', `L (${dim})`],
    ['hdr-w', `W (${dim})`],
    ['hdr-h', `H (${dim})`],
    ['hdr-wt', `Wt (${wt})`],
  ]) {
    byId(headerId).textContent = label;
  }
  refreshIcons();
}

const UNIT_CONVERSIONS = { dim: convertPiecesDim, wt: convertPiecesWt };

// Saves the units, then converts the entered values into `newUnit`. A
// refused save ends the switch there: units and values stay as they were.
// Returns whether the switch was made; it is an undo step of its own unless
// it is part of a larger change (`asStep` false).
export function switchUnit(unitField, newUnit, asStep = true) {
  const { units } = session.appState;
  if (units[unitField] === newUnit) return false;
  const before = editorRecord();
  units[unitField] = newUnit;
  if (!saveState()) return false;
  if (asStep) recordPiecesChange(before);
  session.shipment.pieces = UNIT_CONVERSIONS[unitField](session.shipment.pieces, newUnit);
  return true;
}

// Switches the editor to the units a header names; returns the units
// switched to, or null when the save was refused.
export function switchToNamedUnits(named) {
  const switched = [];
  for (const unitField of ['dim', 'wt']) {
    const unit = named[unitField];
    if (!unit || unit === session.appState.units[unitField]) continue;
    if (!switchUnit(unitField, unit, false)) return null;
    switched.push(unit);
  }
  if (switched.length > 0) applyUnitToggleUI();
  return switched;
}
