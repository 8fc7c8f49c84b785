// Filling the piece editor from a test.

// The page's own Clear and Add Piece, then each input given its text the way
// typing reports it; a piece without `Qty` leaves its Qty field as drawn.
export function fillPieces(driver, pieces) {
  return driver.executeScript((list) => {
    document.getElementById('clear-btn').click();
    for (let i = 1; i < list.length; i++) document.getElementById('add-piece-btn').click();
    for (const input of document.querySelectorAll('#pieces-container .piece-row > input[data-field]')) {
      const value = list[Number(input.dataset.idx)][input.dataset.field];
      if (value === undefined) continue;
      input.value = value;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }, pieces);
}
