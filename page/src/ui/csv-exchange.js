// "Export CSV" and "Import CSV" in the History tab.
import { session } from '../session.js';
import {
  IMPORT_DECLINED_NOTICE,
  csvExportRefusal,
  csvFileName,
  historyCsvDocument,
  importNotice,
  importQuestion,
  readHistoryCsvInSteps,
  readingNotice,
} from '../core/csv.js';
import { runInSlices } from '../core/sliced-work.js';
import { downloadText } from './download.js';
import { showNotice } from './notice.js';

// The page draws and takes input at least this often while a file is read.
const READ_SLICE_MS = 50;

function exportHistoryCSV() {
  const { history } = session.appState;
  const refusal = csvExportRefusal(history);
  if (refusal) {
    showNotice(refusal);
    return;
  }
  downloadText(historyCsvDocument(history), 'text/csv', csvFileName(new Date()));
}

// The file's text, or null when it cannot be read.
function readText(file) {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.addEventListener('load', () => resolve(reader.result));
    reader.addEventListener('error', () => resolve(null));
    reader.readAsText(file, 'UTF-8');
  });
}

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// Reads the text in slices, with the progress on the notice; null when a
// newer file was chosen meanwhile (only that one is imported).
function readEntries(text, fileName, token) {
  const current = () => token === session.csvImportToken;
  return runInSlices(readHistoryCsvInSteps(text), {
    sliceMs: READ_SLICE_MS,
    now: () => performance.now(),
    pause: nextTask,
    onProgress: (part) => showNotice(readingNotice(fileName, part)),
    isCancelled: () => !current(),
  }).then((read) => (current() ? read : null));
}

// An import that would push entries of the user's own out of the history
// asks first.
function confirmed(read) {
  const question = importQuestion(session.appState.history.length, read.taken);
  return question === null || window.confirm(question);
}

async function importHistoryCSV(event, onEntriesRead) {
  const chooser = event.target;
  const file = chooser.files[0];
  if (!file) return;
  const token = ++session.csvImportToken;
  const text = await readText(file);
  // A read that fails imports nothing; a newer file was chosen meanwhile.
  if (text === null || token !== session.csvImportToken) return;
  const read = await readEntries(text, file.name, token);
  if (read === null) return;
  if (read.taken > 0 && !confirmed(read)) {
    showNotice(IMPORT_DECLINED_NOTICE);
    chooser.value = '';
    return;
  }
  // A refused save has shown its own notice.
  if (read.taken > 0 && !onEntriesRead(read.entries)) return;
  showNotice(importNotice(read));
  // So that choosing the same file again starts a new import.
  chooser.value = '';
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
