// A short message at the bottom of the window for failures the user must
// hear about (a refused save, unreadable saved settings), for changes that
// can be taken back (with an "Undo" button) and for the progress of a long
// export. One at a time: a new message replaces the shown one, and its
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
  let notice = document.getElementById(NOTICE_ID);
  if (!notice) {
    notice = document.createElement('div');
    notice.id = NOTICE_ID;
    notice.className = 'notice';
    notice.setAttribute('role', 'alert');
    notice.addEventListener('click', hideNotice);
  }
  const home = document.querySelector('.modal-overlay.open') ?? document.body;
  if (notice.parentNode !== home) home.append(notice);
  return notice;
}

function showText(text) {
  const notice = noticeElement();
  const message = document.createElement('span');
  message.className = 'notice-text';
  message.textContent = text;
  notice.replaceChildren(message);
  notice.classList.add('visible');
  clearTimeout(hideTimer);
  return notice;
}

// `action` ({ label, run }) adds a button that runs it and hides the notice.
// `shownMs`: how long the notice stays.
export function showNotice(text, action = null, shownMs = NOTICE_SHOWN_MS) {
  const notice = showText(text);
  if (action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'notice-action';
    button.textContent = action.label;
    button.addEventListener('click', (event) => {
      event.stopPropagation();
      hideNotice();
      action.run();
    });
    notice.append(' ', button);
  }
  hideTimer = setTimeout(hideNotice, shownMs);
}

// A line of progress: it stays until the next notice replaces it.
export function showProgress(text) {
  showText(text);
}

// The host tells the page what only it can see (storage that will not keep
// changes) with this event; its text goes to the same notice.
export function bindHostNotices() {
  window.addEventListener('tarnwick-host-notice', (event) => showNotice(String(event.detail)));
}
