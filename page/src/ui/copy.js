// Copy: the summary of the shown result on the clipboard, and the button's
// short "Copied!" confirmation.
import { session } from '../session.js';
import { buildSummary } from '../core/summary.js';
import { refreshIcons } from './icons.js';

const COPIED_SHOWN_MS = 2000;

function setCopyLabel(icon, text) {
  document.getElementById('copy-btn').innerHTML = `<i data-lucide="${icon}"></i> ${text}`;
  refreshIcons();
}

function restoreCopyButton() {
  document.getElementById('copy-btn').classList.remove('copied');
  setCopyLabel('copy', 'Copy');
  session.copyRevertTimer = null;
}

// A newer confirmation cancels the pending restore, so the label stays for
// the full time after the last copy.
function confirmCopied() {
  clearTimeout(session.copyRevertTimer);
  document.getElementById('copy-btn').classList.add('copied');
  setCopyLabel('check', 'Copied!');
  session.copyRevertTimer = setTimeout(restoreCopyButton, COPIED_SHOWN_MS);
}

// Without a result, without clipboard access or when the write is refused,
// nothing happens.
function copyResult() {
  if (!session.result || !navigator.clipboard) return;
  const { classText, densityText, scale, notes } = session.result;
  const text = buildSummary(classText, densityText, session.pieces, session.appState.units, {
    scaleLabel: scale.label,
    notes: [notes.hint, ...notes.warnings].filter(Boolean),
  });
  navigator.clipboard.writeText(text).then(confirmCopied, () => {});
}

export function bindCopy() {
  document.getElementById('copy-btn').addEventListener('click', copyResult);
}
