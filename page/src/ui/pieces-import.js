// "Import pieces…": a packing list chosen as a CSV, TSV or text file, read
// as text and handed on with its name. Only the latest choice is taken.
let readToken = 0;

export function bindPiecesImport({ onTextRead }) {
  const chooser = document.getElementById('import-pieces-file');
  document.getElementById('import-pieces-btn').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', () => {
    const file = chooser.files[0];
    if (!file) return;
    const token = ++readToken;
    const reader = new FileReader();
    reader.addEventListener('load', () => {
      if (token !== readToken) return;
      // So that choosing the same file again reads it again.
      chooser.value = '';
      onTextRead(reader.result, file.name);
    });
    reader.readAsText(file, 'UTF-8');
  });
}
