// Summaries of repeated samples.
export function summary(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  const median = sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  return { median, min: sorted[0], max: sorted.at(-1), runs: sorted.length };
}

// Ratios of paired samples (run i of one program against run i of another).
export function pairedRatios(numerators, denominators) {
  return numerators.map((value, i) => value / denominators[i]);
}
