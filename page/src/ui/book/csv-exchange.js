// "Export CSV" and "Import CSV" in the History tab.
import { session } from '../../session.js';
import { csvExportRefusal, csvFileName, historyCsvDocumentInSteps } from '../../core/book/csv-writing.js';
import { readHistoryCsvInSteps } from '../../core/book/csv-reading.js';
import { IMPORT_DECLINED_NOTICE, importNotice, importQuestion, readingNotice } from '../../core/book/csv-notices.js';
import { downloadText } from '../kit/download.js';
import { readFileText } from '../kit/file-text.js';
import { inSlices, nextTask } from '../kit/in-slices.js';
import { historyRecords } from './history-store.js';
import { showNotice, showProgress } from '../kit/notice.js';

// An import of more quotes than this says that the book is writing them.
const WRITING_SAID_FROM = 5000;

const numberText = (n) => n.toLocaleString('en-US');
// Every kept quote, newest first, in the file a spreadsheet opens; a large
// book shows its progress on the notice and the page keeps answering.
async function exportHistoryCSV() {
  const entries = historyRecords().map((record) => record.entry);
  const refusal = csvExportRefusal(entries);
  if (refusal) {
    showNotice(refusal);
    return;
  }
  const total = numberText(entries.length);
  const { result: text, stepped } = await inSlices(
    historyCsvDocumentInSteps(entries),
    (written) => `Exporting quotes: ${numberText(written)} of ${total}…`,
  );
  downloadText(text, 'text/csv', csvFileName(new Date()));
  if (stepped) showNotice(`Exported ${total} quotes.`);
}

// Reads the file and then its lines in slices, with the progress on the
// notice; null when it cannot be read or a newer file was chosen meanwhile
// (only that one is imported). Taking in the bytes counts for the first
// FILE_SHARE of the progress.
const FILE_SHARE = 0.2;

async function readEntries(file, token) {
  const current = () => token === session.csvImportToken;
  const text = await readFileText(file, {
    onProgress: (part) => showProgress(readingNotice(file.name, part * FILE_SHARE)),
    isCancelled: () => !current(),
  });
  if (text === null) return null;
  // Joining the slices' text is a step of its own; the lines start after it.
  await nextTask();
  const read = await inSlices(
    readHistoryCsvInSteps(text),
    (part) => readingNotice(file.name, FILE_SHARE + part * (1 - FILE_SHARE)),
    () => !current(),
  );
  return read && current() ? read.result : null;
}

// An import that would push quotes of the user's own out of the book asks
// first.
function confirmed(effect) {
  const question = importQuestion(effect);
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
  let kept = {};
  if (read.taken > 0) {
    if (read.taken > WRITING_SAID_FROM) showProgress(`Importing ${numberText(read.taken)} quotes…`);
    kept = await onEntriesRead(read.entries, confirmed);
    // A write the book refused has shown its own notice.
    if (!kept) return;
  }
  showNotice(kept.declined ? IMPORT_DECLINED_NOTICE : importNotice({ ...read, ...kept }));
  // So that choosing the same file again starts a new import.
  chooser.value = '';
}

// The entries read from a chosen file go to `onEntriesRead` with the
// question to ask before the import removes quotes of the user's own; it
// resolves with what the book made of them ({ duplicates, dropped, limit }
// or { declined: true }), or null when it could not keep them; the field
// then keeps its file. Every import ends with a notice of what was taken and
// skipped.
export function bindCsvExchange({ onEntriesRead }) {
  document.getElementById('export-history-btn').addEventListener('click', exportHistoryCSV);
  document
    .getElementById('import-history-file')
    .addEventListener('change', (event) => importHistoryCSV(event, onEntriesRead));
}
