// A kept record edited, or a new one, over the list of the Addresses or
// Products tab: a small form of the fields a tab names ({ key, label, kind: 'text', 'lines',
// 'select' or 'check', options: each a value or [value, caption] }), saved
// or cancelled by its buttons (Enter in a one-line field saves, Escape
// cancels).
let forms = 0;

function control({ key, label, kind, options }, value) {
  let element;
  if (kind === 'lines') element = document.createElement('textarea');
  else if (kind === 'select') {
    element = document.createElement('select');
    element.append(
      ...options
        .map((option) => (Array.isArray(option) ? option : [option, option]))
        .map(([value, caption]) => new Option(caption, value)),
    );
  } else {
    element = document.createElement('input');
    element.type = kind === 'check' ? 'checkbox' : 'text';
  }
  element.name = key;
  if (kind === 'check') element.checked = value;
  else element.value = value;
  const wrapper = document.createElement('label');
  wrapper.className = `kept-edit-field kept-edit-${kind}`;
  wrapper.append(kind === 'check' ? '' : `${label} `, element, kind === 'check' ? ` ${label}` : '');
  return wrapper;
}

function button(text, className) {
  const element = document.createElement('button');
  element.type = 'button';
  element.className = className;
  element.textContent = text;
  return element;
}

// The form for `values` (an object of the fields' keys), named `label` for
// assistive technology; `onSave(values)` hears the edited values,
// `onCancel()` a cancel. Its first field takes the focus.
export function recordEditor(fields, values, { label, onSave, onCancel }) {
  forms += 1;
  const form = document.createElement('div');
  form.className = 'kept-edit';
  form.setAttribute('role', 'group');
  form.setAttribute('aria-label', label);
  form.id = `kept-edit-${forms}`;
  form.append(...fields.map((field) => control(field, values[field.key])));
  const save = button('Save', 'btn-primary kept-edit-save');
  const cancel = button('Cancel', 'btn-secondary kept-edit-cancel');
  const actions = document.createElement('div');
  actions.className = 'kept-edit-actions';
  actions.append(save, cancel);
  form.append(actions);
  const valueOf = ({ key, kind }) => {
    const element = form.querySelector(`[name="${key}"]`);
    return kind === 'check' ? element.checked : element.value;
  };
  const edited = () => Object.fromEntries(fields.map((field) => [field.key, valueOf(field)]));
  save.addEventListener('click', () => onSave(edited()));
  cancel.addEventListener('click', onCancel);
  form.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      onCancel();
    } else if (event.key === 'Enter' && event.target.matches('input[type="text"]')) onSave(edited());
  });
  queueMicrotask(() => form.querySelector('input, textarea, select')?.focus());
  return form;
}
