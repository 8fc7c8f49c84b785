// Settings → History: saved text set aside at a start (unreadable, or as it
// was before a repair) can be saved to a file, to recover by hand or send
// on, and removed to give its room back.
import { setAsideSummary } from '../../core/saved/storage-use.js';
import { dayFileName } from '../../core/text/local-day.js';
import { downloadText } from '../kit/download.js';
import { removeSetAsideTexts, setAsideTexts } from './storage.js';
import { byId } from '../kit/dom.js';

const REMOVE_QUESTION =
  'Remove the set-aside saved text from the storage? Save it to a file first if you may need it: this cannot be undone.';

export function showSetAsideTexts() {
  const texts = setAsideTexts();
  byId('set-aside-texts').hidden = texts.length === 0;
  byId('set-aside-summary').textContent = setAsideSummary(texts.map(({ text }) => text.length));
}

// "tarnwickState.unreadable.2-2026-12-13.txt": the text may be no JSON at all.
function saveToFiles() {
  const now = new Date();
  for (const { key, text } of setAsideTexts()) downloadText(text, 'text/plain', dayFileName(key, now, 'txt'));
}

function remove() {
  if (!window.confirm(REMOVE_QUESTION)) return;
  removeSetAsideTexts();
  showSetAsideTexts();
}

export function bindSetAsideTexts() {
  byId('save-set-aside-btn').addEventListener('click', saveToFiles);
  byId('remove-set-aside-btn').addEventListener('click', remove);
}
