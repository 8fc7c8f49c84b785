// What takes the room in the page's storage, told when a save is refused for
// size, and the texts about saved text set aside at a start.
import { sizeText } from '../measure/numbers.js';

// A part this large is worth naming: the storage holds about 5 MB.
const LARGE = 100 * 1024;

// `use`: { setAside, logo, history } in characters. Returns the parts worth
// naming, largest first, each with what the user can do about it.
function largeParts({ setAside, logo, history }) {
  return [
    [
      setAside,
      'the unreadable saved text set aside at a start',
      'save it to a file and remove it in Settings → History',
    ],
    [logo, 'the logo', 'choose a smaller picture, or remove it with Reset Branding in Settings → Branding'],
    [history, 'the history', 'export it with Export CSV, then Clear All in Settings → History'],
  ]
    .filter(([size]) => size >= LARGE)
    .sort((a, b) => b[0] - a[0]);
}

// The notice after a save the storage refused: `what` could not be saved,
// the page is back to what was saved, and what takes the room.
export function saveRefusedMessage(what, use) {
  const refused =
    `${what} could not be saved: the browser storage refused it (too large, or the storage is full). ` +
    'The page is back to what was saved before.';
  const parts = largeParts(use);
  if (parts.length === 0) return refused;
  const named = parts.map(([size, part, remedy]) => `${part} (${sizeText(size)}): ${remedy}`);
  return `${refused} What takes the room: ${named.join('; ')}.`;
}

// The line over the set-aside texts in Settings → History.
export function setAsideSummary(sizes) {
  const total = sizes.reduce((sum, size) => sum + size, 0);
  const what = sizes.length === 1 ? 'One saved text was' : `${sizes.length} saved texts were`;
  return (
    `${what} set aside at a start, as it was before it was repaired or found unreadable ` +
    `(${sizeText(total)} of the storage).`
  );
}
