// "Import pieces…": a packing list chosen as a CSV, TSV or text file, read
// slice by slice and handed on as text with its name. A file too large or
// holding no text is refused at once; only the latest choice is taken.
import { piecesNotice } from '../../core/shipment/pasted-pieces.js';
import {
  ENCODING_SAMPLE_BYTES,
  notTextRefusal,
  piecesInputSizeRefusal,
  textEncodingOf,
} from '../../core/shipment/pieces-input.js';
import { readFileText } from '../kit/file-text.js';
import { showNotice, showProgress } from '../kit/notice.js';

let readToken = 0;

const refuse = (refusal) => showNotice(piecesNotice({ verb: 'Imported', refusal }));

// The encoding of the file's text, null when it holds none, undefined when
// it cannot be read.
async function encodingOf(file) {
  try {
    return textEncodingOf(new Uint8Array(await file.slice(0, ENCODING_SAMPLE_BYTES).arrayBuffer()));
  } catch {
    return undefined;
  }
}

export function bindPiecesImport({ onTextRead }) {
  const chooser = document.getElementById('import-pieces-file');
  document.getElementById('import-pieces-btn').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    if (!file) return;
    const token = ++readToken;
    const current = () => token === readToken;
    // So that choosing the same file again reads it again.
    chooser.value = '';
    const sizeRefusal = piecesInputSizeRefusal(file.size, file.name);
    if (sizeRefusal) return refuse(sizeRefusal);
    const encoding = await encodingOf(file);
    if (!current()) return;
    if (encoding === null) return refuse(notTextRefusal(file.name));
    const text =
      encoding &&
      (await readFileText(file, {
        encoding,
        isCancelled: () => !current(),
        onProgress: (part) => showProgress(`Reading ${file.name}: ${Math.round(part * 100)}%…`),
      }));
    if (!current()) return;
    if (typeof text !== 'string') return refuse(`${file.name} could not be read`);
    onTextRead(text, file.name);
  });
}
