// A short message at the bottom of the window for failures the user must
// hear about (a refused save, unreadable saved settings) and for changes
// that can be taken back (with an "Undo" button). One at a time: a new
// message replaces the shown one. It goes away after a while or on a click.
const NOTICE_ID = 'page-notice';
const NOTICE_SHOWN_MS = 8000;

let hideTimer = null;

function hideNotice() {
  clearTimeout(hideTimer);
  hideTimer = null;
  document.getElementById(NOTICE_ID)?.classList.remove('visible');
}

function noticeElement() {
  const existing = document.getElementById(NOTICE_ID);
  if (existing) return existing;
  const notice = document.createElement('div');
  notice.id = NOTICE_ID;
  notice.className = 'notice';
  notice.setAttribute('role', 'alert');
  notice.addEventListener('click', hideNotice);
  document.body.append(notice);
  return notice;
}

// `action` ({ label, run }) adds a button that runs it and hides the notice.
export function showNotice(text, action = null) {
  const notice = noticeElement();
  const message = document.createElement('span');
  message.className = 'notice-text';
  message.textContent = text;
  notice.replaceChildren(message);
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
  notice.classList.add('visible');
  clearTimeout(hideTimer);
  hideTimer = setTimeout(hideNotice, NOTICE_SHOWN_MS);
}

// The host tells the page what only it can see (storage that will not keep
// changes) with this event; its text goes to the same notice.
export function bindHostNotices() {
  window.addEventListener('tarnwick-host-notice', (event) => showNotice(String(event.detail)));
}
