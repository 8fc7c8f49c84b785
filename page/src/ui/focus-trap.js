// Keeps keyboard focus inside a modal element: Tab from its last control goes
// to its first, Shift+Tab from its first to its last.
const FOCUSABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
].join(',');

// Controls that Tab can reach now: hidden ones (a closed tab's panel, the
// footer on other tabs) take no part.
function tabbable(container) {
  return [...container.querySelectorAll(FOCUSABLE)].filter(
    (element) => element.tabIndex >= 0 && element.getClientRects().length > 0,
  );
}

export function firstTabbable(container) {
  return tabbable(container)[0] ?? null;
}

// Starts keeping focus in `container`; returns the function that stops it.
export function trapFocus(container) {
  const onKeyDown = (event) => {
    if (event.key !== 'Tab') return;
    const controls = tabbable(container);
    if (controls.length === 0) return;
    const first = controls[0];
    const last = controls[controls.length - 1];
    const inside = container.contains(document.activeElement);
    if (event.shiftKey && (document.activeElement === first || !inside)) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && (document.activeElement === last || !inside)) {
      event.preventDefault();
      first.focus();
    }
  };
  document.addEventListener('keydown', onKeyDown);
  return () => document.removeEventListener('keydown', onKeyDown);
}
