// Long page work (reading or writing a large file or paste) run in slices,
// its progress on the notice, so that the page keeps drawing and answering.
import { runInSlices } from '../../core/text/sliced-work.js';
import { showProgress } from './notice.js';

// The page draws and takes input at least this often meanwhile.
const SLICE_MS = 50;

export const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// Resolves with { result, stepped } (stepped: progress was shown), or null
// when `isCancelled` said so.
export async function inSlices(steps, progressText, isCancelled = () => false) {
  let stepped = false;
  const result = await runInSlices(steps, {
    sliceMs: SLICE_MS,
    now: () => performance.now(),
    pause: nextTask,
    onProgress: (part) => {
      stepped = true;
      showProgress(progressText(part));
    },
    isCancelled,
  });
  return result === null ? null : { result, stepped };
}
