import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildHistoryEntry, entryPieces, entryUnits, recordHistoryEntry } from '../../page/src/core/history-entry.js';

const piece = (L, W, H, Weight) => ({ L, W, H, Weight });

test('the entry of a calculation: fields, their order and their forms', () => {
  const pieces = [piece('48', 101.6, '48', '500'), piece('', '', '', '')];
  const units = { dim: 'cm', wt: 'lbs' };
  const entry = buildHistoryEntry(pieces, 10.125, 77.5, units, new Date(Date.UTC(2025, 2, 14, 9, 26, 53, 589)));
  assert.equal(
    JSON.stringify(entry),
    '{"pieces":[{"L":"48","W":101.6,"H":"48","Weight":"500"},{"L":"","W":"","H":"","Weight":""}],' +
      '"L":"48","W":101.6,"H":"48","Weight":"500","Density":"10.13","Class":77.5,' +
      '"timestamp":"2025-03-14T09:26:53.589Z","units":{"dim":"cm","wt":"lbs"}}',
  );
  // Copies: later edits of the working list or the units do not reach the entry.
  pieces[0].L = '1';
  units.dim = 'in';
  assert.equal(entry.pieces[0].L, '48');
  assert.equal(entry.units.dim, 'cm');
});

test('timestamps keep milliseconds and the UTC suffix', () => {
  const entry = buildHistoryEntry(
    [piece('1', '1', '1', '1')],
    1,
    400,
    { dim: 'in', wt: 'lbs' },
    new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 0)),
  );
  assert.equal(entry.timestamp, '2026-01-02T03:04:05.000Z');
});

test('new entries go first and the history keeps at most 50', async (t) => {
  const cases = [
    [0, 1],
    [49, 50],
    [50, 50],
  ];
  for (const [before, after] of cases) {
    await t.test(`${before} entries before`, () => {
      const history = Array.from({ length: before }, (_, i) => ({ timestamp: `old ${i}` }));
      recordHistoryEntry(history, { timestamp: 'new' });
      assert.equal(history.length, after);
      assert.equal(history[0].timestamp, 'new');
      if (before > 1) assert.equal(history[after - 1].timestamp, `old ${after - 2}`);
    });
  }
});

// Restored pieces go to the editor, which writes into them as the user types:
// they must be copies, or the edits would reach the stored entry.
test('the shorter entry shape stands for one piece in inches and pounds; the pieces are copies', async (t) => {
  const short = { L: '48', W: '40', H: '48', Weight: '500', Density: '9.38', Class: 100, timestamp: 't' };
  const cases = [
    ['shorter shape', short, [piece('48', '40', '48', '500')], { dim: 'in', wt: 'lbs' }],
    [
      'units without wt',
      { ...short, units: { dim: 'cm' } },
      [piece('48', '40', '48', '500')],
      { dim: 'cm', wt: 'lbs' },
    ],
    ['units null', { ...short, units: null }, [piece('48', '40', '48', '500')], { dim: 'in', wt: 'lbs' }],
    [
      'full shape',
      { ...short, pieces: [piece(1, 2, 3, 4), piece('5', '6', '7', '8')], units: { dim: 'cm', wt: 'kg' } },
      [piece(1, 2, 3, 4), piece('5', '6', '7', '8')],
      { dim: 'cm', wt: 'kg' },
    ],
  ];
  for (const [name, entry, pieces, units] of cases) {
    await t.test(name, () => {
      const recorded = structuredClone(entry);
      const restored = entryPieces(entry);
      assert.deepEqual(restored, pieces);
      assert.deepEqual(entryUnits(entry), units);
      for (const restoredPiece of restored) restoredPiece.L = 'typed';
      assert.deepEqual(entry, recorded);
    });
  }
});
