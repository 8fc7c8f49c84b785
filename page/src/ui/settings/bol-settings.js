// The bill of lading numbering in the Defaults tab: the optional GS1
// company prefix, the station (the leading digits of the serial, one for
// each desk that shares the prefix) and the next serial. Each is saved as it
// changes; a value that does not fit is refused with a message and the
// saved one shown again.
import { session } from '../../session.js';
import { BOL_SETTING_CHECKS, maxSerial } from '../../core/bol/bol-number.js';
import { saveState } from '../saved/storage.js';
import { byId } from '../kit/dom.js';

// The settings with `key` set to `value`, as they would be saved.
const withSetting = (key, value) => ({ ...session.appState.bol, [key]: value });

// With a new prefix or station the next serial must still fit.
const serialStillFits = (key) => (value) =>
  BOL_SETTING_CHECKS[key](value) && session.appState.bol.next <= maxSerial(withSetting(key, value));

const FIELDS = [
  {
    id: 'setting-bol-prefix',
    key: 'prefix',
    read: (text) => text.trim(),
    fits: serialStillFits('prefix'),
    refusal: () => 'The GS1 company prefix is 7 to 10 digits, or empty; with it the next serial must still fit.',
  },
  {
    id: 'setting-bol-station',
    key: 'station',
    read: (text) => text.trim(),
    fits: serialStillFits('station'),
    refusal: () => 'The station is one or two digits, or empty; with it the next serial must still fit.',
  },
  {
    id: 'setting-bol-next',
    key: 'next',
    read: (text) => (text.trim() === '' ? NaN : Number(text)),
    fits: (value) => BOL_SETTING_CHECKS.next(value) && value <= maxSerial(session.appState.bol),
    refusal: () => `The next BOL serial must be a whole number from 1 to ${maxSerial(session.appState.bol)}.`,
  },
];

export function showBolSettings() {
  for (const { id, key } of FIELDS) {
    byId(id).value = String(session.appState.bol[key]);
    byId(id).removeAttribute('aria-invalid');
  }
  const message = byId('bol-settings-message');
  message.hidden = true;
  message.textContent = '';
}

// `onNumbering` follows a change of the number a new bill is offered.
export function bindBolSettings({ onNumbering }) {
  for (const { id, key, read, fits, refusal } of FIELDS) {
    byId(id).addEventListener('change', (event) => {
      const value = read(event.target.value);
      if (!fits(value)) {
        const message = byId('bol-settings-message');
        event.target.value = String(session.appState.bol[key]);
        event.target.setAttribute('aria-invalid', 'true');
        message.textContent = refusal();
        message.hidden = false;
        return;
      }
      showBolSettings();
      session.appState.bol[key] = value;
      if (!saveState()) return;
      onNumbering();
    });
  }
}
