// The longest text each stored field may hold, on typing as on reading. A
// stored text past its limit is no record the page wrote (a name pasted
// thousands of times, a damaged file) and would slow every start and sink
// every save; it is set aside like any damaged field.
export const TEXT_LIMITS = Object.freeze({
  // The business name, as the branding header and the quote show it.
  name: 200,
  // A logo is read scaled to 512 px on its long side; even a photo at that
  // size stays well under this many characters of data URL.
  logo: 1536 * 1024,
  color: 32,
  theme: 32,
  // A piece value, a density text or a timestamp: a number or a date.
  value: 64,
  // Whatever else one history entry holds, all its fields together.
  entry: 1024 * 1024,
});

export const isTooLong = (text, limit) => typeof text === 'string' && text.length > limit;
