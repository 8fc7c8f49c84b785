// A short message at the bottom of the window for what the user must hear
// about (a refused save, unreadable saved settings, a deleted quote with its
// Undo). One at a time: a new message replaces the shown one, and its
// action with it. It goes away after a while or on a click.
const NOTICE_ID = 'page-notice';
const NOTICE_SHOWN_MS = 8000;

let hideTimer = null;

function hideNotice() {
  clearTimeout(hideTimer);
  hideTimer = null;
  document.getElementById(NOTICE_ID)?.classList.remove('visible');
}

// Inside an open dialog, so that Tab reaches its action there.
function noticeElement() {
  const notice = document.getElementById(NOTICE_ID) ?? document.createElement('div');
  if (!notice.id) {
    notice.id = NOTICE_ID;
    notice.className = 'notice';
    notice.setAttribute('role', 'alert');
    notice.addEventListener('click', hideNotice);
  }
  const home = document.querySelector('.modal-overlay.open') ?? document.body;
  if (notice.parentNode !== home) home.append(notice);
  return notice;
}

// `action` ({ label, run }) adds a button after the text; it runs once, and
// the notice goes. `shownMs` is how long the notice stays.
export function showNotice(text, { action = null, shownMs = NOTICE_SHOWN_MS } = {}) {
  const notice = noticeElement();
  notice.textContent = text;
  if (action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'notice-action';
    button.textContent = action.label;
    button.addEventListener('click', action.run, { once: true });
    notice.append(' ', button);
  }
  notice.classList.add('visible');
  clearTimeout(hideTimer);
  hideTimer = setTimeout(hideNotice, shownMs);
}

// A progress line: shown until replaced, not timed out.
export function showProgress(text) {
  const notice = noticeElement();
  notice.textContent = text;
  notice.classList.add('visible');
  clearTimeout(hideTimer);
}

// The host tells the page what only it can see (storage that will not keep
// changes) with this event; its text goes to the same notice.
export function bindHostNotices() {
  window.addEventListener('tarnwick-host-notice', (event) => showNotice(String(event.detail)));
}
