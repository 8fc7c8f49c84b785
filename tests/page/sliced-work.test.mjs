import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runInSlices } from '../../page/src/core/text/sliced-work.js';

// Steps of `cost` ms each on a clock that only the steps move.
function clockedSteps(count, cost) {
  const clock = { ms: 0 };
  function* steps() {
    for (let i = 1; i < count; i++) {
      clock.ms += cost;
      yield i / count;
    }
    clock.ms += cost;
    return 'done';
  }
  return { clock, steps: steps() };
}

test('work runs in slices of the given time, with a pause and the progress between them', async () => {
  const { clock, steps } = clockedSteps(100, 3);
  const progress = [];
  const sliceEnds = [];
  const result = await runInSlices(steps, {
    sliceMs: 50,
    now: () => clock.ms,
    pause: async () => sliceEnds.push(clock.ms),
    onProgress: (part) => progress.push(part),
  });
  assert.equal(result, 'done');
  // 17 steps of 3 ms reach 51 ms: each slice ends at the first step past 50 ms.
  assert.deepEqual(sliceEnds, [51, 102, 153, 204, 255]);
  assert.deepEqual(progress, [0.17, 0.34, 0.51, 0.68, 0.85]);
  // No slice runs longer than its time and one step.
  const slices = sliceEnds.map((end, i) => end - (sliceEnds[i - 1] ?? 0));
  assert.ok(
    slices.every((ms) => ms <= 50 + 3),
    String(slices),
  );
});

test('work that fits one slice runs without a pause; a cancelled run stops at the next pause', async () => {
  const quick = clockedSteps(5, 1);
  let pauses = 0;
  const options = (clock) => ({ sliceMs: 50, now: () => clock.ms, pause: async () => (pauses += 1) });
  assert.equal(await runInSlices(quick.steps, options(quick.clock)), 'done');
  assert.equal(pauses, 0);
  const slow = clockedSteps(100, 10);
  let cancelled = false;
  const run = runInSlices(slow.steps, {
    ...options(slow.clock),
    onProgress: () => (cancelled = true),
    isCancelled: () => cancelled,
  });
  assert.equal(await run, null);
  assert.equal(pauses, 1);
  assert.equal(slow.clock.ms, 50);
});
