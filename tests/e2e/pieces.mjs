// Finding and filling the piece editor's rows from a test.
import { By } from 'selenium-webdriver';

// A CSS selector for `inner` inside the row of piece `index` (the windowed
// list's own row index; the rows of other lists carry it too).
export const inPieceRow = (index, inner) => `#pieces-container .piece-row[data-row-index="${index}"] ${inner}`;

// Piece `index`'s control of `field` (L, Weight, Qty, Desc, Type, Stack, …).
export const pieceField = (driver, index, field) =>
  driver.findElement(By.css(inPieceRow(index, `[data-field="${field}"]`)));

// The page's own Clear and Add Piece, then each input given its text the way
// typing reports it; a piece without `Qty` leaves its Qty field as drawn.
// The editor builds only the rows in view, so each row is scrolled to first.
export function fillPieces(driver, pieces) {
  return driver.executeScript((list) => {
    document.getElementById('clear-btn').click();
    for (let i = 1; i < list.length; i++) document.getElementById('add-piece-btn').click();
    const editor = document.getElementById('pieces-container');
    list.forEach((piece, index) => {
      editor.scrollTop = index * (editor.querySelector('.piece-row').offsetHeight + 8);
      editor.dispatchEvent(new Event('scroll'));
      for (const input of editor.querySelectorAll(`.piece-row[data-row-index="${index}"] > input[data-field]`)) {
        const value = piece[input.dataset.field];
        if (value === undefined) continue;
        input.value = value;
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
    });
  }, pieces);
}
