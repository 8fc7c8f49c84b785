// Copy: the summary of the shown result on the clipboard, and the button's
// short "Copied!" confirmation, or its "Recalculate first" refusal when the
// pieces changed since the result.
import { session } from '../../session.js';
import { buildSummary } from '../../core/quote/summary.js';
import { quoteDates } from '../../core/shipment/quote-number.js';
import { refreshIcons } from '../kit/icons.js';
import { resultIsStale } from './stale-result.js';
import { notesUnderClass } from '../../core/carrier/result-notes.js';

const COPIED_SHOWN_MS = 2000;

function setCopyLabel(icon, text) {
  document.getElementById('copy-btn').innerHTML = `<i data-lucide="${icon}"></i> ${text}`;
  refreshIcons();
}

function restoreCopyButton() {
  document.getElementById('copy-btn').classList.remove('copied', 'refused');
  setCopyLabel('copy', 'Copy');
  session.copyRevertTimer = null;
}

// A newer feedback cancels the pending restore, so the label stays for the
// full time after the last click.
function showCopyFeedback(look, icon, text) {
  clearTimeout(session.copyRevertTimer);
  const button = document.getElementById('copy-btn');
  button.classList.remove('copied', 'refused');
  button.classList.add(look);
  setCopyLabel(icon, text);
  session.copyRevertTimer = setTimeout(restoreCopyButton, COPIED_SHOWN_MS);
}

const confirmCopied = () => showCopyFeedback('copied', 'check', 'Copied!');

// The summary of the shown result; null without one, and null with the
// button saying why while the result is stale.
function summaryText() {
  if (!session.result) return null;
  if (resultIsStale()) {
    showCopyFeedback('refused', 'refresh-cw', 'Recalculate first');
    return null;
  }
  const { classText, densityText, scale, notes } = session.result;
  const { pieces, details } = session.shipment;
  const { units, quote } = session.appState;
  return buildSummary(classText, densityText, pieces, units, {
    scale,
    notes: notesUnderClass(notes),
    // What the carrier bills; which line pulls the density down is the shipper's.
    carrier: notes.carrier,
    details,
    dates: quoteDates(new Date(), quote.validDays),
  });
}

// Without a result, without clipboard access or when the write is refused,
// nothing happens. A stale result stays off the clipboard and the button
// says why. A calculation being recorded is waited for, its result being
// the one meant: the engine takes a write only while the click is handled,
// so the write starts then and its text follows.
function copyResult() {
  if (!navigator.clipboard) return;
  if (!session.calculation) {
    const text = summaryText();
    if (text !== null) navigator.clipboard.writeText(text).then(confirmCopied, () => {});
    return;
  }
  const text = session.calculation.then(() => summaryText() ?? Promise.reject(new Error('nothing to copy')));
  navigator.clipboard.write([new ClipboardItem({ 'text/plain': text })]).then(confirmCopied, () => {});
}

export function bindCopy() {
  document.getElementById('copy-btn').addEventListener('click', copyResult);
}
