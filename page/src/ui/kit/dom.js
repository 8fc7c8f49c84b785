// The element of an id: the one DOM look-up the page's modules share.
export const byId = (id) => document.getElementById(id);

// A new element of `tag` with its class and, when given, its text.
export function newElement(tag, className, text) {
  const element = document.createElement(tag);
  element.className = className;
  if (text !== undefined) element.textContent = text;
  return element;
}

// Texts joined by `separator`, each kept whole on one line: a narrow card
// breaks a line between them ("12 pieces · / 5,980.0 lbs"), never inside
// one ("(18 / classes)"). The text reads as the texts joined.
export function unbrokenParts(texts, separator) {
  return texts.flatMap((text, i) => {
    const part = document.createElement('span');
    part.className = 'unbroken';
    part.textContent = i < texts.length - 1 ? `${text}${separator.trimEnd()}` : text;
    return i === 0 ? [part] : [' ', part];
  });
}
