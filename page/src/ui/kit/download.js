// A document built on the page, handed to the web view as a download.

// Long enough for the web view to start the download before the address goes.
const RELEASE_DELAY_MS = 1000;

// The link is never put into the page; each download has its own address
// and its own release.
export function downloadText(text, type, fileName) {
  const address = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement('a');
  link.href = address;
  link.download = fileName;
  link.click();
  setTimeout(() => URL.revokeObjectURL(address), RELEASE_DELAY_MS);
}
