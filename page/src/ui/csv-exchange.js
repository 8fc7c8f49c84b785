// "Export CSV" and "Import CSV" in the History tab.
import { session } from '../session.js';
import {
  BYTE_ORDER_MARK,
  csvEntryLine,
  csvExportRefusal,
  csvFileName,
  csvHasScale,
  csvHeaderLine,
  importNotice,
  readHistoryCsv,
} from '../core/csv.js';
import { historyRecords } from './history-store.js';
import { showNotice, showProgress } from './notice.js';

// Long enough for the web view to start the download before the address goes.
const RELEASE_DELAY_MS = 1000;
// Lines written between two looks at the screen: a large book shows its
// progress on the notice and the page keeps answering. A file or book of
// no more than this is done at once, without a progress line.
const PROGRESS_FROM = 5000;

const numberText = (n) => n.toLocaleString('en-US');
const nextTask = () => new Promise((resolve) => setTimeout(resolve));

function download(parts) {
  const address = URL.createObjectURL(new Blob(parts, { type: 'text/csv' }));
  const link = document.createElement('a');
  link.href = address;
  link.download = csvFileName(new Date());
  link.click();
  setTimeout(() => URL.revokeObjectURL(address), RELEASE_DELAY_MS);
}

// Every kept quote, newest first, in the file a spreadsheet opens.
async function exportHistoryCSV() {
  const entries = historyRecords().map((record) => record.entry);
  const refusal = csvExportRefusal(entries);
  if (refusal) {
    showNotice(refusal);
    return;
  }
  const withScale = csvHasScale(entries);
  const parts = [BYTE_ORDER_MARK, csvHeaderLine(withScale)];
  const stepped = entries.length > PROGRESS_FROM;
  for (let start = 0; start < entries.length; start += PROGRESS_FROM) {
    if (stepped) {
      showProgress(`Exporting quotes: ${numberText(start)} of ${numberText(entries.length)}…`);
      await nextTask();
    }
    for (const entry of entries.slice(start, start + PROGRESS_FROM)) parts.push('\n', csvEntryLine(entry, withScale));
  }
  download(parts);
  if (stepped) showNotice(`Exported ${numberText(entries.length)} quotes.`);
}

function importHistoryCSV(event, onEntriesRead) {
  const chooser = event.target;
  const file = chooser.files[0];
  if (!file) return;
  const token = ++session.csvImportToken;
  const reader = new FileReader();
  reader.addEventListener('load', async () => {
    // A newer file was chosen meanwhile: only that one is imported.
    if (token !== session.csvImportToken) return;
    const read = readHistoryCsv(reader.result);
    let kept = {};
    if (read.taken > 0) {
      if (read.taken > PROGRESS_FROM) showProgress(`Importing ${numberText(read.taken)} quotes…`);
      kept = await onEntriesRead(read.entries);
      // A write the book refused has shown its own notice.
      if (!kept) return;
    }
    showNotice(importNotice({ ...read, ...kept }));
    // So that choosing the same file again starts a new import.
    chooser.value = '';
  });
  reader.readAsText(file, 'UTF-8');
}

// The entries read from a chosen file go to `onEntriesRead`, which resolves
// with what the book made of them ({ duplicates, dropped, limit }), or null
// when it could not keep them; the field then keeps its file. Every import
// ends with a notice of what was taken and skipped.
export function bindCsvExchange({ onEntriesRead }) {
  document.getElementById('export-history-btn').addEventListener('click', exportHistoryCSV);
  document
    .getElementById('import-history-file')
    .addEventListener('change', (event) => importHistoryCSV(event, onEntriesRead));
}
