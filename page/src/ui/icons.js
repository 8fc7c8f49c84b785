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
