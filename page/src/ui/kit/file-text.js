// A chosen file's text, read slice by slice. FileReader.readAsText decodes
// the whole file in one task (about half a second for 18 MB here), and the
// page cannot draw or answer meanwhile; a slice of a megabyte decodes in a
// few milliseconds, and the page runs between slices.
const SLICE_BYTES = 1 << 20;

/**
 * The file's text read as UTF-8 (or `encoding`), as readAsText gives it: a
 * leading byte order mark dropped, bytes that are not UTF-8 read as U+FFFD. Resolves to
 * null when the file cannot be read or `isCancelled()` turns true between
 * slices. `onProgress` hears the part read so far (0 to 1) after each slice
 * but the last, so a file of one slice reports none.
 */
export async function readFileText(
  file,
  { onProgress = () => {}, isCancelled = () => false, sliceBytes = SLICE_BYTES, encoding = 'utf-8' } = {},
) {
  // Streaming keeps a character whose bytes a slice boundary cuts whole.
  const decoder = new TextDecoder(encoding);
  const parts = [];
  for (let start = 0; start < file.size; start += sliceBytes) {
    let bytes;
    try {
      bytes = await file.slice(start, start + sliceBytes).arrayBuffer();
    } catch {
      return null;
    }
    if (isCancelled()) return null;
    parts.push(decoder.decode(bytes, { stream: true }));
    if (start + sliceBytes < file.size) onProgress((start + sliceBytes) / file.size);
  }
  parts.push(decoder.decode());
  return parts.join('');
}
