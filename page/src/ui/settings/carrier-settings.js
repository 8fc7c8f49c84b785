// "Dock rounding" and "Height for unstackable freight" in Settings → Defaults.
// Each is saved at once, like the density scale, and handed on so that a
// shown result's carrier's view can follow it.
import { session } from '../../session.js';
import { shortest } from '../../core/measure/numbers.js';
import {
  DOCK_ROUNDING_MODES,
  UNSTACKABLE_HEIGHT,
  carrierSettings,
  isRatedHeight,
} from '../../core/carrier/carrier-practice.js';
import { showChoices } from '../kit/select-options.js';
import { saveState } from '../saved/storage.js';

const ERROR_CLASS = 'input-error';
const RANGE_TEXT = `any value from ${UNSTACKABLE_HEIGHT.minInches} to ${UNSTACKABLE_HEIGHT.maxInches} in`;
const HEIGHT_HINT =
  `The height many carriers rate freight that nothing can go on top of: ${RANGE_TEXT}. ` +
  'A piece already taller keeps its height.';

const byId = (id) => document.getElementById(id);
const roundingChooser = () => byId('setting-dock-rounding');
const heightField = () => byId('setting-unstackable-height');

function showHeightFault(fault) {
  const field = heightField();
  field.classList.toggle(ERROR_CLASS, fault !== null);
  field.setAttribute('aria-invalid', String(fault !== null));
  byId('unstackable-height-hint').textContent = fault ?? HEIGHT_HINT;
}

// The options and both saved values (unknown ones show their defaults).
export function showCarrierSettings() {
  const { rounding, ratedInches } = carrierSettings(session.appState);
  showChoices(roundingChooser(), DOCK_ROUNDING_MODES, rounding.id);
  heightField().value = shortest(ratedInches);
  showHeightFault(null);
}

// A change is saved, then `onChange` runs; a refused save ends it at the
// save. A height is saved as soon as what is typed is in range; one out of
// range is not saved, and once the field is left (or Enter) it says so while
// the saved height stays in use.
export function bindCarrierSettings({ onChange }) {
  roundingChooser().addEventListener('change', (event) => {
    session.appState.dockRounding = event.target.value;
    if (!saveState()) return;
    onChange();
  });
  const field = heightField();
  field.addEventListener('input', () => {
    const height = field.valueAsNumber;
    if (!isRatedHeight(height)) return;
    showHeightFault(null);
    session.appState.unstackableHeight = height;
    if (!saveState()) return;
    onChange();
  });
  field.addEventListener('change', () => {
    if (isRatedHeight(field.valueAsNumber)) return;
    const kept = shortest(carrierSettings(session.appState).ratedInches);
    showHeightFault(`Enter ${RANGE_TEXT}; ${kept} in is still used.`);
  });
}
