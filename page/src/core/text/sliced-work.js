// Long work done in slices, so that the page keeps drawing and answering
// between them: `steps` is a generator that yields its progress (a part
// from 0 to 1, or a count) between small steps and returns its result. Steps are taken until a
// slice of `sliceMs` is used up; then `onProgress` hears how far it got and
// `pause()` (a promise) lets the page run. `isCancelled` is asked after every
// pause; a cancelled run resolves to null. `now` gives the time in ms.
export async function runInSlices(steps, { sliceMs, now, pause, onProgress = () => {}, isCancelled = () => false }) {
  for (;;) {
    const sliceEnd = now() + sliceMs;
    let step = steps.next();
    while (!step.done && now() < sliceEnd) step = steps.next();
    if (step.done) return step.value;
    onProgress(step.value);
    await pause();
    if (isCancelled()) return null;
  }
}

// The result of `steps` taken all at once, for work small enough not to
// need slices.
export function finishedSteps(steps) {
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}
