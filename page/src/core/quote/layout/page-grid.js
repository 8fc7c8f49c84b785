// Where the quote's blocks stand on the first page, in mm from the top-left
// corner of a US Letter page.
export const TABLE_TOP = 83;
export const SECTION_TITLE_Y = 78;
// The lines about the result (the hint, the warnings, then the carrier's
// view under its title) stand between the class box and the section title,
// which move down by a step per line.
export const FIRST_NOTE_Y = 74.5;
export const NOTE_STEP = 5;
export const SIDE_MARGIN = 14;
