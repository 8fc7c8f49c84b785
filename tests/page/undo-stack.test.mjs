import { test } from 'node:test';
import assert from 'node:assert/strict';
import { UndoStack } from '../../page/src/core/shipment/undo-stack.js';

const record = (n) => ({ pieces: [{ L: String(n), W: '', H: '', Weight: '' }] });

// Applies a script of steps to a stack starting from record 0 and returns
// the record the editor holds after each step.
function run(steps, depth) {
  const stack = new UndoStack(depth);
  let current = record(0);
  let next = 1;
  return steps.map((step) => {
    if (step === 'change') {
      stack.record(current);
      current = record(next++);
    } else {
      const back = stack[step](current);
      if (back) current = back;
    }
    return current.pieces[0].L;
  });
}

test('undo goes back, redo forward, a new change forgets what was undone', () => {
  const cases = [
    [
      ['change', 'change', 'undo', 'undo', 'undo'],
      ['1', '2', '1', '0', '0'],
    ],
    [
      ['change', 'undo', 'redo', 'redo'],
      ['1', '0', '1', '1'],
    ],
    [
      ['change', 'change', 'undo', 'redo', 'undo', 'undo', 'redo', 'redo'],
      ['1', '2', '1', '2', '1', '0', '1', '2'],
    ],
    [
      ['change', 'change', 'undo', 'change', 'redo', 'undo', 'undo'],
      ['1', '2', '1', '3', '3', '1', '0'],
    ],
    [
      ['redo', 'undo'],
      ['0', '0'],
    ],
  ];
  for (const [steps, held] of cases) assert.deepEqual(run(steps), held, steps.join(' '));
});

test('the stack keeps 100 steps, as README promises, and drops the oldest', () => {
  const steps = [...Array(105).fill('change'), ...Array(105).fill('undo')];
  const held = run(steps);
  // The 100th undo reaches record 5; records 0 to 4 were dropped.
  assert.equal(held[105 + 99], '5');
  assert.equal(held.at(-1), '5');
  assert.deepEqual(run(['change', 'change', 'change', 'undo', 'undo', 'undo'], 2), ['1', '2', '3', '2', '1', '1']);
});

test('what can be undone and redone', () => {
  const stack = new UndoStack();
  assert.deepEqual([stack.canUndo, stack.canRedo], [false, false]);
  stack.record(record(0));
  assert.deepEqual([stack.canUndo, stack.canRedo], [true, false]);
  stack.undo(record(1));
  assert.deepEqual([stack.canUndo, stack.canRedo], [false, true]);
});

test('undo hands back the very record given, values as typed', () => {
  const stack = new UndoStack();
  const before = { pieces: [{ L: '48.50', W: '040', H: ' 36', Weight: 226.8 }], units: { dim: 'cm', wt: 'kg' } };
  stack.record(before);
  assert.equal(stack.undo(record(1)), before);
});
