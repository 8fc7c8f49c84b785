// Text as searches compare it: case and accents never matter, so
// "Société" is found by "societe".

// Lower case without accents: "Société Générale" gives "societe generale".
export function foldText(text) {
  return String(text).normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
}

// The words of typed text, folded; none for blank text.
export const typedWords = (typed) => foldText(typed).split(/\s+/).filter(Boolean);
