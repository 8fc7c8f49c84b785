// A list that builds only the rows in view (and a few beyond) out of any
// number of rows, so that ten thousand rows cost what thirty do. Rows are
// equally high; each is built by the caller from its index and placed at
// index × pitch on a track as high as every row together, so the scroll bar
// is the real one. Everything that looks for a row goes by index through
// this module (or to the data behind it), never by searching the DOM:
// most rows do not exist as elements.
//
// The row holding the keyboard focus is kept while it scrolls out of view,
// so typing into it and Tab from it go on working; Tab and Shift+Tab at the
// edge of the built rows build the next row before the focus moves. Screen
// readers get the real count from aria-setsize / aria-posinset on each row.
const FOCUSABLE = 'input, button, select, textarea, a[href], [tabindex]';

// What Tab can reach: not disabled, in the tab order, and shown (a control
// kept in its place while hidden takes no focus).
const tabbable = (row) =>
  [...row.querySelectorAll(FOCUSABLE)].filter(
    (el) => !el.disabled && el.tabIndex >= 0 && getComputedStyle(el).visibility === 'visible',
  );

// `viewport`: the scrolling element the track goes into (its own children
// are replaced). `buildRow(index)`: a new element for that row. `label`:
// the list's accessible name. `rowGap`: room between rows, in pixels.
// `estimatedRowHeight`: the pitch used while no row can be measured (the
// viewport not shown yet). `overscan`: rows built beyond each edge.
export function createWindowedList({ viewport, buildRow, label, rowGap = 0, estimatedRowHeight = 40, overscan = 6 }) {
  const track = document.createElement('div');
  track.className = 'windowed-track';
  track.setAttribute('role', 'list');
  track.setAttribute('aria-label', label);
  track.style.position = 'relative';
  viewport.replaceChildren(track);

  let count = 0;
  let pitch = 0;
  // index → element, for the rows that exist
  let built = new Map();
  let focusedIndex = -1;

  const measuredPitch = () => {
    if (pitch > 0) return pitch;
    const sample = built.values().next().value;
    const height = sample ? sample.offsetHeight : 0;
    if (height > 0) pitch = height + rowGap;
    return pitch > 0 ? pitch : estimatedRowHeight + rowGap;
  };

  function placedRow(index) {
    const row = buildRow(index);
    row.dataset.rowIndex = String(index);
    row.setAttribute('role', 'listitem');
    row.setAttribute('aria-posinset', String(index + 1));
    row.setAttribute('aria-setsize', String(count));
    row.style.position = 'absolute';
    row.style.left = '0';
    row.style.right = '0';
    return row;
  }

  // The rows from `first` to `last` (and the focused one) exist, in index
  // order in the DOM so that Tab follows the list; the others are gone.
  function build(first, last) {
    const wanted = [];
    for (let index = Math.max(first, 0); index <= Math.min(last, count - 1); index += 1) wanted.push(index);
    if (focusedIndex >= 0 && focusedIndex < count && (focusedIndex < first || focusedIndex > last)) {
      wanted.push(focusedIndex);
      wanted.sort((a, b) => a - b);
    }
    const next = new Map();
    for (const index of wanted) next.set(index, built.get(index) ?? placedRow(index));
    for (const [index, row] of built) if (!next.has(index)) row.remove();
    built = next;
    // Inserted in order; rows already in place are not moved.
    let previous = null;
    for (const row of built.values()) {
      const expected = previous ? previous.nextSibling : track.firstChild;
      if (expected !== row) track.insertBefore(row, expected);
      previous = row;
    }
    const step = measuredPitch();
    for (const [index, row] of built) row.style.top = `${index * step}px`;
    track.style.height = `${count * step}px`;
  }

  // The rows the viewport shows now, with `overscan` more on either side.
  function render() {
    const step = measuredPitch();
    // The track takes its height first: a list that just got shorter
    // brings the scroll position back within it before it is read.
    track.style.height = `${count * step}px`;
    const height = viewport.clientHeight || step * 2 * overscan;
    const top = viewport.scrollTop;
    const first = Math.floor(top / step) - overscan;
    const last = Math.ceil((top + height) / step) + overscan;
    build(first, last);
    // The first build may have measured the pitch: place again with it.
    if (step !== measuredPitch()) render();
  }

  // Brings row `index` into view with the least scrolling and returns it.
  function reveal(index) {
    const step = measuredPitch();
    const top = index * step;
    const bottom = top + step - rowGap;
    if (top < viewport.scrollTop) viewport.scrollTop = top;
    else if (bottom > viewport.scrollTop + viewport.clientHeight) viewport.scrollTop = bottom - viewport.clientHeight;
    render();
    return built.get(index) ?? null;
  }

  const rowIndexOf = (element) => {
    const row = element?.closest?.('[data-row-index]');
    return row && row.parentElement === track ? Number(row.dataset.rowIndex) : -1;
  };

  track.addEventListener('focusin', (event) => {
    focusedIndex = rowIndexOf(event.target);
  });
  track.addEventListener('focusout', (event) => {
    if (rowIndexOf(event.relatedTarget) === -1) focusedIndex = -1;
  });
  // Tab past the last field of the last built row: that row's neighbour is
  // built first, so the focus moves into it rather than out of the list.
  track.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    const index = rowIndexOf(event.target);
    if (index === -1) return;
    const fields = tabbable(built.get(index));
    const edge = event.shiftKey ? fields[0] : fields.at(-1);
    const neighbour = index + (event.shiftKey ? -1 : 1);
    if (event.target === edge && neighbour >= 0 && neighbour < count) reveal(neighbour);
  });
  viewport.addEventListener('scroll', render, { passive: true });
  // A new width can rewrap the rows: their height is measured again.
  let width = viewport.clientWidth;
  new ResizeObserver(() => {
    if (viewport.clientWidth !== width) pitch = 0;
    width = viewport.clientWidth;
    render();
  }).observe(viewport);

  return {
    // The list now holds `newCount` rows, any of which may have changed:
    // every built row is built again. The focus, when it was in a row,
    // goes to the same control of the row now at that index (or the last).
    setCount(newCount) {
      const focus = document.activeElement;
      const focusIndex = rowIndexOf(focus);
      const focusSlot = focusIndex === -1 ? -1 : tabbable(built.get(focusIndex)).indexOf(focus);
      count = newCount;
      for (const row of built.values()) row.remove();
      built = new Map();
      focusedIndex = -1;
      pitch = 0;
      if (focusIndex === -1 || count === 0) render();
      else this.focusRow(Math.min(focusIndex, count - 1), (row) => tabbable(row)[Math.max(focusSlot, 0)]);
    },
    // Row `index` scrolled into view and built; `pick(row)` names the
    // element in it that takes the focus. Returns the row, or null.
    focusRow(index, pick) {
      const row = reveal(index);
      const target = row && pick(row);
      if (target) {
        target.focus();
        focusedIndex = index;
      }
      return row;
    },
    // The index of the row holding `element`, or -1.
    indexOf: rowIndexOf,
    // Every built row with its index, for marks that follow the data.
    builtRows: () => [...built.entries()],
  };
}
