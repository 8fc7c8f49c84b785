// The host tells the page whether each file the page handed it was written
// (a 'tarnwick-download' event with the name the page gave): what follows a
// saved file (a number moving on) waits for that, and a file that was not
// written (a full disk) is followed by nothing.
const waiting = new Map();

function downloadEnded({ detail }) {
  const whenSaved = waiting.get(detail?.name);
  waiting.delete(detail?.name);
  if (whenSaved && detail.saved === true) whenSaved();
}

let listening = false;

// Runs `whenSaved` once the host says the file `name` was written.
export function afterSaved(name, whenSaved) {
  if (!listening) {
    window.addEventListener('tarnwick-download', downloadEnded);
    listening = true;
  }
  waiting.set(name, whenSaved);
}
