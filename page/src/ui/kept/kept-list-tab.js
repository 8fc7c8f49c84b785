// A Settings tab of a kept list (Addresses, Products): a search field, every
// record that matches (by name, in a windowed list), each with an edit and
// a delete button (Undo on the notice brings a deleted one back), a button
// that adds one, the form of the one added or edited over the list, and the
// list's CSV export and import. `tab` names the elements (`${tab}-search`,
// `${tab}-count`, `${tab}-editor`, `${tab}-list`, `add-${tab}-btn`,
// `export-${tab}-btn`, `import-${tab}-file`, and the panel `tab-${tab}`).
import { bookFailureNotice } from '../../core/book/quote-book.js';
import { suggestionsFor } from '../../core/text/suggestions.js';
import { keptImportNotice } from '../../core/text/kept-import-notice.js';
import { countOf } from '../../core/text/skipped-lines.js';
import { dayFileName } from '../../core/text/local-day.js';
import { grouped } from '../../core/measure/numbers.js';
import { byId, newElement } from '../kit/dom.js';
import { downloadText } from '../kit/download.js';
import { readFileText } from '../kit/file-text.js';
import { iconButton } from '../kit/icons.js';
import { createWindowedList } from '../kit/windowed-list.js';
import { showNotice } from '../kit/notice.js';
import { recordEditor } from './kept-record-editor.js';

// A row's height (a name and a line of detail) until one is measured.
const ROW_HEIGHT_PX = 56;
const UNDO_SHOWN_MS = 10000;

const byName = (a, b) => a.name.localeCompare(b.name);

const labelledButton = (className, icon, label) => iconButton(className, icon, label, label);

/**
 * `kind`: { tab, title (the list's name), list (kept-list-store.js), noun:
 * [one, many], parts(record) → { main, detail }, fieldsOf(record) (see
 * kept-record-editor.js), valuesOf(record), blank() → a new record's empty
 * form, fromValues(values, record) → { record } or { fault },
 * csvText(records), readCsv(text) → { records, skipped, refusal } }.
 */
export function bindKeptListTab(kind) {
  const { tab, list, noun } = kind;
  const [one, many] = noun;
  // The record in the form over the list: a kept one, or a new blank one
  // (then `adding`).
  let editing = null;
  let adding = false;
  // The records that match the search, in the list's order.
  let found = [];
  const stopEditing = () => {
    editing = null;
    adding = false;
    render();
  };

  const failed = (error, what) =>
    showNotice(
      list.state() === 'failed'
        ? `${what}: the ${many} could not be opened in this run.`
        : bookFailureNotice(error, what, 'Nothing was changed.'),
    );

  // The form over the list: the record being edited, or a new one.
  function editor() {
    if (!editing) return [];
    const record = editing;
    return [
      recordEditor(kind.fieldsOf(record), kind.valuesOf(record), {
        label: adding ? `New ${one}` : `Edit ${record.name}`,
        onSave: (values) => save(record, values),
        onCancel: stopEditing,
      }),
    ];
  }

  function row(index) {
    const record = found[index];
    const item = newElement('div', 'kept-row');
    const { main, detail } = kind.parts(record);
    const text = newElement('div', 'kept-text');
    text.append(newElement('div', 'kept-main', main), newElement('div', 'kept-detail', detail));
    const edit = labelledButton('kept-edit-btn', 'pencil', `Edit ${record.name}`);
    edit.addEventListener('click', () => {
      editing = record;
      adding = false;
      render();
    });
    const remove = labelledButton('kept-delete-btn', 'trash-2', `Delete ${record.name}`);
    remove.addEventListener('click', () => deleteRecord(record));
    item.append(text, edit, remove);
    return item;
  }

  // Every match is a row of the windowed list; only the rows in view exist.
  const rows = createWindowedList({
    viewport: byId(`${tab}-list`),
    buildRow: row,
    label: kind.title,
    estimatedRowHeight: ROW_HEIGHT_PX,
  });

  function render() {
    const typed = byId(`${tab}-search`).value;
    const all = list.records();
    found = typed.trim() === '' ? [...all].sort(byName) : suggestionsFor(all, typed, Infinity);
    byId(`${tab}-editor`).replaceChildren(...editor());
    rows.setCount(found.length);
    let count = `${countOf(found.length, one, many)}`;
    if (typed.trim() !== '') count = `${grouped(found.length)} of ${countOf(all.length, one, many)}`;
    if (list.state() === 'failed') count = `The ${many} could not be opened in this run.`;
    byId(`${tab}-count`).textContent = count;
  }

  // The form's values saved in place of `record`, or as a new record; never
  // over another kept record of the same name (a party's: name and address).
  async function save(record, values) {
    const edited = kind.fromValues(values, record);
    const refused = adding ? `The ${one} was not added` : `${record.name} was not changed`;
    if (edited.fault) {
      showNotice(`${refused}: ${edited.fault}.`);
      return;
    }
    const other = list.get(edited.record.key);
    if (other && edited.record.key !== record.key) {
      showNotice(`${refused}: ${other.name} is kept already.`);
      return;
    }
    try {
      if (adding) await list.keep([edited.record]);
      else await list.replace(record.key, edited.record);
    } catch (error) {
      failed(error, adding ? `The ${one} could not be added` : `${record.name} could not be changed`);
      return;
    }
    // A new record is shown by its name, whatever the search held.
    if (adding) byId(`${tab}-search`).value = edited.record.name;
    stopEditing();
  }

  async function deleteRecord(record) {
    try {
      await list.remove(record);
    } catch (error) {
      failed(error, `${record.name} could not be deleted`);
      return;
    }
    render();
    byId(`${tab}-search`).focus();
    const undo = async () => {
      try {
        await list.keep([record]);
      } catch (error) {
        failed(error, `${record.name} could not be restored`);
        return;
      }
      render();
      showNotice(`${record.name} restored.`);
    };
    showNotice(`${record.name} deleted.`, { label: 'Undo', run: undo }, UNDO_SHOWN_MS);
  }

  function exportCsv() {
    const records = [...list.records()].sort(byName);
    if (records.length === 0) {
      showNotice(`There are no ${many} to export.`);
      return;
    }
    downloadText(kind.csvText(records), 'text/csv', dayFileName(`freight-${tab}`, new Date(), 'csv'));
  }

  async function importCsv(event) {
    const chooser = event.target;
    const file = chooser.files[0];
    if (!file) return;
    const text = await readFileText(file);
    chooser.value = '';
    if (text === null) {
      showNotice(`${file.name} could not be read.`);
      return;
    }
    const read = kind.readCsv(text);
    if (read.refusal) {
      showNotice(keptImportNotice({ noun, refusal: read.refusal }));
      return;
    }
    try {
      const { added, duplicates } = await list.importAll(read.records);
      render();
      showNotice(keptImportNotice({ noun, added, duplicates, skipped: read.skipped }));
    } catch (error) {
      failed(error, `The ${many} of ${file.name} could not be saved`);
    }
  }

  // Drawn afresh whenever the tab is shown, however it was chosen.
  const panel = byId(`tab-${tab}`);
  new MutationObserver(() => panel.classList.contains('active') && render()).observe(panel, {
    attributes: true,
    attributeFilter: ['class'],
  });
  byId(`${tab}-search`).addEventListener('input', render);
  byId(`export-${tab}-btn`).addEventListener('click', exportCsv);
  byId(`add-${tab}-btn`).addEventListener('click', () => {
    // A new record counts as used when it is added.
    editing = { ...kind.blank(), usedAt: new Date().toISOString() };
    adding = true;
    render();
  });
  byId(`import-${tab}-file`).addEventListener('change', importCsv);
}
