// Text fields with a longest length: text past it is refused where it is
// typed or pasted, never cut. The field goes back to the text it last
// accepted, the caret where the refused input began, and a message beside it
// says why until the next accepted input.

// `accepted` is the text the field held before the input; `message` the
// reason; `messageLine` the element that shows it (a live region).
export function refuseText(input, accepted, message, messageLine) {
  const caret = Math.max(0, (input.selectionStart ?? accepted.length) - (input.value.length - accepted.length));
  input.value = accepted;
  input.setSelectionRange?.(caret, caret);
  input.setAttribute('aria-invalid', 'true');
  input.setAttribute('aria-describedby', messageLine.id);
  messageLine.textContent = message;
  messageLine.hidden = false;
}

// After an accepted input: the field and its message line are clear again.
export function acceptText(input, messageLine) {
  if (input.getAttribute('aria-describedby') !== messageLine.id) return;
  input.removeAttribute('aria-invalid');
  input.removeAttribute('aria-describedby');
  messageLine.textContent = '';
  messageLine.hidden = true;
}
