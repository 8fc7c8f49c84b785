// The page's polite live region: screen readers read out what is written
// here once they are done with what they were saying.
const ANNOUNCE_DELAY_MS = 100;

export function announce(text) {
  const region = document.getElementById('result-announcer');
  // Emptied first, so that the same text shown twice is read twice.
  region.textContent = '';
  setTimeout(() => {
    region.textContent = text;
  }, ANNOUNCE_DELAY_MS);
}
