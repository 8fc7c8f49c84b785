// The "Density scale" choice in the settings dialog. It is saved at once,
// like the default piece, and handed on so the page can follow it.
import { session } from '../../session.js';
import { DENSITY_SCALES, scaleById } from '../../core/classes/density-scales.js';
import { showChoices } from '../kit/select-options.js';
import { saveState } from '../saved/storage.js';

const chooser = () => document.getElementById('setting-density-scale');

// The options, and the saved choice selected (an unknown id shows classic).
export function showChosenScale() {
  showChoices(chooser(), DENSITY_SCALES, scaleById(session.appState.densityScale).id);
}

// The scale calculations read the class from now.
export function chosenScale() {
  return scaleById(session.appState.densityScale);
}

// A choice is saved, then `onChange` gets its scale; a refused save ends it
// at the save, as every saved setting does.
export function bindDensityScale({ onChange }) {
  chooser().addEventListener('change', (event) => {
    session.appState.densityScale = event.target.value;
    if (!saveState('The density scale')) return;
    onChange(chosenScale());
  });
}
