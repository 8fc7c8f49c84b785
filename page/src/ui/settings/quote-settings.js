// The quote settings in the Defaults tab: the prefix and the next quote
// number, and how many days a quote is valid. Each is saved as it changes; a
// value out of range is refused with a message and the saved one shown again.
import { session } from '../../session.js';
import {
  MAX_QUOTE_NUMBER,
  MAX_VALID_DAYS,
  QUOTE_PREFIX_LIMIT,
  QUOTE_SETTING_CHECKS,
  quoteReference,
} from '../../core/shipment/quote-number.js';
import { saveState } from '../saved/storage.js';
import { byId } from '../kit/dom.js';

const FIELDS = [
  {
    id: 'setting-quote-prefix',
    key: 'prefix',
    read: (text) => text,
    refusal: `The prefix can hold at most ${QUOTE_PREFIX_LIMIT} characters.`,
  },
  {
    id: 'setting-quote-next',
    key: 'next',
    read: Number,
    refusal: `The next quote number must be a whole number from 1 to ${MAX_QUOTE_NUMBER}.`,
  },
  {
    id: 'setting-quote-valid-days',
    key: 'validDays',
    read: Number,
    refusal: `A quote is valid for a whole number of days from 1 to ${MAX_VALID_DAYS}.`,
  },
];

export function showQuoteSettings() {
  for (const { id, key } of FIELDS) byId(id).value = String(session.appState.quote[key]);
  const message = byId('quote-settings-message');
  message.hidden = true;
  message.textContent = '';
  for (const { id } of FIELDS) byId(id).removeAttribute('aria-invalid');
}

// `onNumbering` gets the number a new shipment was offered before a change
// of the prefix or the next number.
export function bindQuoteSettings({ onNumbering }) {
  for (const { id, key, read, refusal } of FIELDS) {
    byId(id).addEventListener('change', (event) => {
      const value = event.target.value.trim() === '' && key !== 'prefix' ? NaN : read(event.target.value);
      const message = byId('quote-settings-message');
      if (!QUOTE_SETTING_CHECKS[key](value)) {
        event.target.value = String(session.appState.quote[key]);
        event.target.setAttribute('aria-invalid', 'true');
        message.textContent = refusal;
        message.hidden = false;
        return;
      }
      showQuoteSettings();
      const offered = quoteReference(session.appState.quote);
      session.appState.quote[key] = value;
      if (!saveState()) return;
      onNumbering(offered);
    });
  }
}
