// A day of the local calendar as "2026-12-13", the form dates are typed,
// searched and printed in.
const pad = (n) => String(n).padStart(2, '0');

export const localDayText = (time) => `${time.getFullYear()}-${pad(time.getMonth() + 1)}-${pad(time.getDate())}`;
