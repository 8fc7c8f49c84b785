// Times reading the stored record under node and prints the figures: a
// sound record, and the oversized ones that once kept the page from
// appearing (a 4.5 MB name, logo or unknown field, 10,000 history entries).
// Each read is linear in the text, so 4.5 MB should cost about what
// JSON.parse of it costs.
//   node bench/state-reader.mjs
import { readStateDocument } from '../page/src/core/settings/state-document.js';
import { palletEntry } from '../tests/support/pallet-entry.mjs';

const MB = 1024 * 1024;
const pallet = palletEntry();
const color = '#2563eb';
const records = [
  ['a sound record of 50 entries', { history: Array.from({ length: 50 }, () => pallet) }],
  ['a 4.5 MB business name', { history: [pallet], branding: { name: 'N'.repeat(4.5 * MB), color, logo: '' } }],
  [
    'a 4.5 MB logo',
    { history: [pallet], branding: { name: '', color, logo: `data:image/png;base64,${'A'.repeat(4.5 * MB)}` } },
  ],
  ['a 4.5 MB unknown field', { history: [pallet], junk: 'x'.repeat(4.5 * MB) }],
  ['10,000 history entries', { history: Array.from({ length: 10_000 }, () => pallet) }],
];

for (const [name, record] of records) {
  const text = JSON.stringify(record);
  const median = (measure) => {
    const times = Array.from({ length: 5 }, () => {
      const start = performance.now();
      measure();
      return performance.now() - start;
    }).sort((a, b) => a - b);
    return times[2].toFixed(1);
  };
  const read = median(() => readStateDocument(text));
  const parse = median(() => JSON.parse(text));
  console.log(`${name}: ${(text.length / MB).toFixed(2)} MB, read ${read} ms, JSON.parse alone ${parse} ms`);
}
