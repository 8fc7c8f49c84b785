// Turns the icon placeholders (<i data-lucide>) on the page into drawings.
// A drawing keeps its data-lucide attribute, so createIcons() over the whole
// document would draw every icon on the page again at each refresh (one
// delete icon per piece row). lucide finds its elements through
// root.querySelectorAll(selector); this root narrows each lookup to <i>
// placeholders.
const placeholders = { querySelectorAll: (selector) => document.querySelectorAll(`i${selector}`) };

export function refreshIcons() {
  window.lucide.createIcons({ root: placeholders });
}

// A drawn icon for a row built after the page was drawn (the windowed lists
// build rows as they scroll into view): each icon is drawn once and cloned.
const drawnIcons = new Map();

export function iconElement(name) {
  if (!drawnIcons.has(name)) {
    const holder = document.createElement('div');
    const placeholder = document.createElement('i');
    placeholder.dataset.lucide = name;
    holder.append(placeholder);
    window.lucide.createIcons({ root: holder });
    drawnIcons.set(name, holder.firstElementChild);
  }
  return drawnIcons.get(name).cloneNode(true);
}

// A button that shows only an icon: `label` names it for assistive
// technology, `title` (when given) for the pointer.
export function iconButton(className, icon, label, title) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.setAttribute('aria-label', label);
  if (title) button.title = title;
  button.append(iconElement(icon));
  return button;
}
