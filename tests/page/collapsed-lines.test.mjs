import { test } from 'node:test';
import assert from 'node:assert/strict';
import { collapsedLines } from '../../page/src/core/book/collapsed-lines.js';
import { evaluateShipment } from '../../page/src/core/classes/freight.js';
import { buildHistoryEntry } from '../../page/src/core/book/history-entry.js';
import { readPastedPieces } from '../../page/src/core/shipment/pasted-pieces.js';

const a = { L: '48', W: '40', H: '36', Weight: '500' };
const b = { L: '24.5', W: '24', H: '24', Weight: '81.25' };

test('runs of identical neighbouring lines become one line of their summed quantity', () => {
  const cases = [
    // lines, collapsed
    [[a, a, a], [{ ...a, Qty: '3' }]],
    [
      [a, { ...a, Qty: '2' }, b],
      [{ ...a, Qty: '3' }, b],
    ],
    // only neighbours: the order of the lines is kept
    [
      [a, b, a],
      [a, b, a],
    ],
    // a quantity never passes 999
    [
      [{ ...a, Qty: '998' }, a, a],
      [{ ...a, Qty: '999' }, a],
    ],
    // values of another kind, or other fields, make another line
    [
      [a, { ...a, L: 48 }],
      [a, { ...a, L: 48 }],
    ],
    [
      [
        { ...a, Desc: 'Crate' },
        { ...a, Desc: 'Drum' },
        { ...a, Desc: 'Drum' },
      ],
      [
        { ...a, Desc: 'Crate' },
        { ...a, Desc: 'Drum', Qty: '2' },
      ],
    ],
    [
      [a, { ...a, Desc: 'Drum' }],
      [a, { ...a, Desc: 'Drum' }],
    ],
    [[], []],
  ];
  for (const [lines, collapsed] of cases) assert.deepEqual(collapsedLines(lines), collapsed);
});

test('a collapsed shipment gives the very same density and class', () => {
  const lines = Array.from({ length: 3000 }, (_, i) => {
    const piece = Math.floor(i / 25) % 2 ? a : b;
    return { ...piece, H: String(10 + Math.floor(i / 50) * 0.1) };
  });
  const collapsed = collapsedLines(lines);
  assert.ok(collapsed.length < lines.length / 10, `${collapsed.length} lines`);
  for (const units of [
    { dim: 'in', wt: 'lbs' },
    { dim: 'cm', wt: 'kg' },
  ]) {
    const before = evaluateShipment(lines, units);
    const after = evaluateShipment(collapsed, units);
    assert.equal(after.density, before.density);
    assert.equal(after.cls, before.cls);
  }
});

test('a paste of 200,000 identical lines is recorded in a few kilobytes', () => {
  const read = readPastedPieces(`${'48\t40\t36\t1,250\n'.repeat(200_000)}`);
  assert.equal(read.pieces.length, 200_000);
  const units = { dim: 'in', wt: 'lbs' };
  const { density, cls } = evaluateShipment(read.pieces, units);
  const entry = buildHistoryEntry(
    { pieces: collapsedLines(read.pieces), details: {} },
    density,
    cls,
    units,
    new Date(),
  );
  // 201 lines of Qty 999 or less
  assert.ok(JSON.stringify(entry).length < 16 * 1024, `${JSON.stringify(entry).length} characters`);
});
