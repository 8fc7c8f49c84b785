// A quote of three pieces in inches and pounds (850.25 lbs, class 77.5) as
// the page records it; `timestamp` gives its time.
export const threePiecesEntry = (timestamp) => ({
  pieces: [
    { L: '48', W: '40', H: '48', Weight: '500' },
    { L: '24', W: '24', H: '24', Weight: '250' },
    { L: '10', W: '10', H: '10', Weight: '100.25' },
  ],
  L: '48',
  W: '40',
  H: '48',
  Weight: '500',
  Density: '13.73',
  Class: 77.5,
  timestamp,
  units: { dim: 'in', wt: 'lbs' },
});
