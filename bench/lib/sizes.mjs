// The executable's size and the size of the page documents as the build packs
// them: each document one Brotli stream, quality 11, window bits 22.
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const documents = ['index.html', 'vendor/jspdf.umd.min.js', 'vendor/jspdf.plugin.autotable.min.js', 'vendor/lucide.js'];

export function measureSizes(executablePath, distDir) {
  let plain = 0;
  let compressed = 0;
  for (const name of documents) {
    const bytes = readFileSync(join(distDir, name));
    plain += bytes.length;
    compressed += brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_LGWIN]: 22,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }).length;
  }
  return { executable: statSync(executablePath).size, bundlePlain: plain, bundleCompressed: compressed };
}
