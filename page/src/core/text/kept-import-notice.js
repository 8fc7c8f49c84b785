// The notice after an import into the address book or the kept products.
import { countOf, skippedLinesSentence } from './skipped-lines.js';

// `noun`: [one, many] ("address", "addresses"); `refusal` when nothing could
// be read at all.
export function keptImportNotice({ noun: [one, many], added, duplicates, skipped, refusal = null }) {
  if (refusal) return `Nothing was imported: ${refusal}.`;
  const parts = [added === 0 ? `No new ${many} were imported.` : `Imported ${countOf(added, one, many)}.`];
  if (duplicates > 0) parts.push(`Skipped ${countOf(duplicates, 'duplicate', 'duplicates')}.`);
  if (skipped.length > 0) parts.push(skippedLinesSentence(skipped));
  return parts.join(' ');
}
