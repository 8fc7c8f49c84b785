// What a screen reader hears when a class is shown: the class and the
// density with its unit written out ("lb/ft³" reads poorly aloud).
export function classAnnouncement(classText, densityText) {
  return `Class ${classText}, density ${densityText} pounds per cubic foot`;
}
