// Filling the piece editor from a test.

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
      for (const input of editor.querySelectorAll(`.piece-row > input[data-idx="${index}"][data-field]`)) {
        const value = piece[input.dataset.field];
        if (value === undefined) continue;
        input.value = value;
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
    });
  }, pieces);
}
