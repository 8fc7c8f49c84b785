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
import { readFileText } from './file-text.js';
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

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// Reads the file and then its lines in slices, with the progress on the
// notice; null when it cannot be read or a newer file was chosen meanwhile
// (only that one is imported). Taking in the bytes counts for the first
// FILE_SHARE of the progress.
const FILE_SHARE = 0.2;

async function readEntries(file, token) {
  const current = () => token === session.csvImportToken;
  const text = await readFileText(file, {
    onProgress: (part) => showNotice(readingNotice(file.name, part * FILE_SHARE)),
    isCancelled: () => !current(),
  });
  if (text === null) return null;
  // Joining the slices' text is a step of its own; the lines start after it.
  await nextTask();
  return runInSlices(readHistoryCsvInSteps(text), {
    sliceMs: READ_SLICE_MS,
    now: () => performance.now(),
    pause: nextTask,
    onProgress: (part) => showNotice(readingNotice(file.name, FILE_SHARE + part * (1 - FILE_SHARE))),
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
  // A read that fails imports nothing, nor does one overtaken by a newer file.
  const read = await readEntries(file, token);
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
