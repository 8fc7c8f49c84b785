// Keeps keyboard focus inside a modal element: Tab from its last control goes
// to its first, Shift+Tab from its first to its last. It moves the focus
// itself at every Tab, in document order: WebKit's own order leaves colour
// choosers out, though they open from the keyboard once focused.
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

// Shift+Tab arrives from GTK as ISO_Left_Tab, whose key WebKitGTK reports as
// "Unidentified"; the physical key is still named Tab.
const isTab = (event) => event.key === 'Tab' || event.code === 'Tab';

// Starts keeping focus in `container`; returns the function that stops it.
export function trapFocus(container) {
  const onKeyDown = (event) => {
    if (!isTab(event) || event.altKey || event.ctrlKey || event.metaKey) return;
    const controls = tabbable(container);
    if (controls.length === 0) return;
    event.preventDefault();
    const at = controls.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    // From outside the list (nothing focused yet) Tab starts at either end.
    const next =
      at === -1 ? (event.shiftKey ? controls.length - 1 : 0) : (at + step + controls.length) % controls.length;
    controls[next].focus();
  };
  document.addEventListener('keydown', onKeyDown);
  return () => document.removeEventListener('keydown', onKeyDown);
}
