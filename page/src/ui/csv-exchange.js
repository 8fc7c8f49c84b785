// "Export CSV" and "Import CSV" in the History tab.
import { session } from '../session.js';
import { csvExportRefusal, csvFileName, historyCsvDocument, importNotice, readHistoryCsv } from '../core/csv.js';
import { downloadText } from './download.js';
import { showNotice } from './notice.js';

function exportHistoryCSV() {
  const { history } = session.appState;
  const refusal = csvExportRefusal(history);
  if (refusal) {
    showNotice(refusal);
    return;
  }
  downloadText(historyCsvDocument(history), 'text/csv', csvFileName(new Date()));
}

function importHistoryCSV(event, onEntriesRead) {
  const chooser = event.target;
  const file = chooser.files[0];
  if (!file) return;
  const token = ++session.csvImportToken;
  const reader = new FileReader();
  reader.addEventListener('load', () => {
    // A newer file was chosen meanwhile: only that one is imported.
    if (token !== session.csvImportToken) return;
    const read = readHistoryCsv(reader.result);
    // A refused save has shown its own notice.
    if (read.taken > 0 && !onEntriesRead(read.entries)) return;
    showNotice(importNotice(read));
    // So that choosing the same file again starts a new import.
    chooser.value = '';
  });
  reader.readAsText(file, 'UTF-8');
}

// The entries read from a chosen file go to `onEntriesRead`, which returns
// false when it could not keep them (a refused save); the field then keeps
// its file. Every import ends with a notice of what was taken and skipped.
export function bindCsvExchange({ onEntriesRead }) {
  document.getElementById('export-history-btn').addEventListener('click', exportHistoryCSV);
  document
    .getElementById('import-history-file')
    .addEventListener('change', (event) => importHistoryCSV(event, onEntriesRead));
}
