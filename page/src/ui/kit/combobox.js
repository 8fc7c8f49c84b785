// Offering kept things under a field while it is typed: the WAI-ARIA
// combobox with a list of suggestions. The field is the combobox
// (aria-expanded, aria-controls, aria-activedescendant); the list is a
// listbox of options. Down and Up move through the options (Down opens the
// list, in a field of several lines from its last line), Enter or a click chooses, Escape and leaving the field close it.
// Nothing is chosen until an option is moved to, so Enter in a field whose
// list has no active option does what it always did. One list serves every
// field of a binding, found by delegation, so rows built later are served
// too.
let lists = 0;

// Marks `field` as a combobox of the list `listId` (closed).
function markCombobox(field, listId) {
  field.setAttribute('role', 'combobox');
  field.setAttribute('aria-autocomplete', 'list');
  field.setAttribute('aria-expanded', 'false');
  field.setAttribute('aria-controls', listId);
}

/**
 * Binds the fields under `root` that match `selector`: those there now at
 * once, rows built later as they take the focus.
 * `suggest(field)` gives the items to offer for its text now;
 * `optionParts(item)` gives { main, detail } texts for an option;
 * `choose(field, item)` puts the chosen item in. `label` names the list.
 */
export function bindCombobox({ root, selector, suggest, optionParts, choose, label }) {
  const isField = (element) => element instanceof Element && element.matches(selector);
  lists += 1;
  const list = document.createElement('ul');
  list.id = `suggestions-${lists}`;
  list.className = 'suggestions';
  list.setAttribute('role', 'listbox');
  list.setAttribute('aria-label', label);
  list.hidden = true;
  document.body.append(list);
  for (const element of root.querySelectorAll(selector)) markCombobox(element, list.id);
  let field = null;
  let items = [];
  let active = -1;

  const optionId = (i) => `${list.id}-${i}`;
  function place() {
    const box = field.getBoundingClientRect();
    list.style.left = `${box.left}px`;
    list.style.top = `${box.bottom + 2}px`;
    list.style.minWidth = `${box.width}px`;
  }
  function close() {
    list.hidden = true;
    list.replaceChildren();
    items = [];
    active = -1;
    if (!field) return;
    field.setAttribute('aria-expanded', 'false');
    field.removeAttribute('aria-activedescendant');
  }
  function activate(index) {
    list.children[active]?.setAttribute('aria-selected', 'false');
    active = index;
    const option = list.children[active];
    option.setAttribute('aria-selected', 'true');
    option.scrollIntoView({ block: 'nearest' });
    field.setAttribute('aria-activedescendant', option.id);
  }
  function optionFor(item, i) {
    const option = document.createElement('li');
    option.id = optionId(i);
    option.setAttribute('role', 'option');
    option.setAttribute('aria-selected', 'false');
    option.dataset.index = String(i);
    const { main, detail } = optionParts(item);
    const name = document.createElement('span');
    name.className = 'suggestion-main';
    name.textContent = main;
    option.append(name);
    if (detail) {
      const more = document.createElement('span');
      more.className = 'suggestion-detail';
      more.textContent = detail;
      option.append(' ', more);
    }
    return option;
  }
  function open(target) {
    close();
    field = target;
    items = suggest(field);
    if (items.length === 0) return;
    list.replaceChildren(...items.map(optionFor));
    list.hidden = false;
    field.setAttribute('aria-expanded', 'true');
    place();
  }
  function pick(index) {
    const [chosen, target] = [items[index], field];
    close();
    choose(target, chosen);
  }

  const isOpen = () => !list.hidden;
  // In a field of several lines Down moves the caret down them; only on the
  // last line, where it has nowhere to go, does it open the list.
  const onLastLine = () => field.type !== 'textarea' || !field.value.slice(field.selectionEnd).includes('\n');
  const keys = {
    ArrowDown: () => (isOpen() ? activate((active + 1) % items.length) : onLastLine() && open(field)),
    ArrowUp: () => isOpen() && activate(active <= 0 ? items.length - 1 : active - 1),
    Enter: () => isOpen() && active >= 0 && (pick(active), true),
    Escape: () => isOpen() && (close(), true),
  };
  // Taken before the field's own handlers (Enter calculates in a piece
  // field), and only when the list acts on the key.
  root.addEventListener(
    'keydown',
    (event) => {
      if (!isField(event.target) || event.altKey || event.ctrlKey || !keys[event.key]) return;
      field = event.target;
      const wasOpen = isOpen();
      const acted = keys[event.key]();
      if (acted === false || (event.key === 'ArrowDown' && !wasOpen && !isOpen())) return;
      event.preventDefault();
      event.stopPropagation();
    },
    true,
  );
  root.addEventListener('input', (event) => {
    if (isField(event.target) && event.isTrusted) open(event.target);
  });
  root.addEventListener('focusin', (event) => {
    if (isField(event.target) && !event.target.hasAttribute('role')) markCombobox(event.target, list.id);
  });
  root.addEventListener('focusout', (event) => {
    if (event.target === field) close();
  });
  // The field keeps the focus while an option is pressed.
  list.addEventListener('mousedown', (event) => event.preventDefault());
  list.addEventListener('click', (event) => {
    const option = event.target.closest('[role="option"]');
    if (option) pick(Number(option.dataset.index));
  });
  window.addEventListener('scroll', () => isOpen() && place(), true);
}
