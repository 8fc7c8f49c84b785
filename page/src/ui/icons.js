// Turns every icon placeholder on the page into its drawing; harmless to
// repeat, so it runs after every write of markup that holds placeholders.
export function refreshIcons() {
  window.lucide.createIcons();
}
