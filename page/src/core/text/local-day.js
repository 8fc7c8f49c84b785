// A day of the local calendar as "2026-12-13", the form dates are typed,
// searched, printed and named in.
const pad = (n) => String(n).padStart(2, '0');

export const localDayText = (time) => `${time.getFullYear()}-${pad(time.getMonth() + 1)}-${pad(time.getDate())}`;

// A file named by the day it is made: "freight-history-2026-12-13.csv". The
// local day, the one its document prints, as a quote saved in the evening in
// Los Angeles is already tomorrow in UTC.
export const dayFileName = (stem, time, extension) => `${stem}-${localDayText(time)}.${extension}`;
