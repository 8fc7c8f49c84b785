// The operations on what the page keeps between quotes, which reach across
// features like those of actions.js: the parties of a quote kept in the
// address book, a line kept as a product, and a kept product put on a line.
import { session } from './session.js';
import { bookFailureNotice } from './core/book/quote-book.js';
import { keptProduct, pieceWithProduct, productFromPiece, productKey } from './core/products/product.js';
import { parties, products } from './ui/kept/kept-list-store.js';
import { keepPartiesOf } from './ui/kept/party-suggestions.js';
import { recordPiecesChange } from './ui/pieces/editor-record.js';
import { focusRow, pieceIndexOf, renderPieces } from './ui/pieces/piece-rows.js';
import { announce } from './ui/kit/live-region.js';
import { showNotice } from './ui/kit/notice.js';

// The address book and the products open beside start-up; a list that
// cannot be opened says so when it is asked to keep something.
export function openKeptLists() {
  for (const list of [parties, products]) list.open().catch(() => {});
}

function keptListFailure(list, error, failed) {
  if (list.state() === 'failed') return `${failed}: the store that keeps them could not be opened in this run.`;
  return bookFailureNotice(error, failed);
}

// A quote that is kept or sent keeps the parties it names; a failure never
// stops what kept or sent it.
export function keepParties(details) {
  keepPartiesOf(details).catch((error) =>
    showNotice(keptListFailure(parties, error, 'The parties of this shipment could not be kept in the address book')),
  );
}

// The line of `index` kept as a product named by its description; a name
// already kept is replaced once the user agrees.
export async function saveProduct(index) {
  const product = productFromPiece(session.shipment.pieces[index], session.appState.units);
  if (!product) {
    showNotice(`Piece ${index + 1} has no description: type the product's name there first.`);
    return;
  }
  const existing = products.get(productKey(product));
  const question = `A product named "${existing?.name}" is kept already. Replace it with piece ${index + 1}?`;
  if (existing && !window.confirm(question)) return;
  try {
    await products.keep([keptProduct(product, new Date().toISOString())]);
    showNotice(`Saved "${product.name}" as a product.`);
  } catch (error) {
    showNotice(keptListFailure(products, error, `"${product.name}" could not be saved as a product`));
  }
}

// Fills the line whose description field is `field` with `product` (its
// quantity kept), as one change Undo takes back; the description keeps the
// focus.
export function useProduct(field, product) {
  const index = pieceIndexOf(field);
  recordPiecesChange();
  const { pieces } = session.shipment;
  pieces[index] = pieceWithProduct(pieces[index], product, session.appState.units);
  renderPieces();
  focusRow(index, (row) => row.querySelector('input[data-field="Desc"]'));
  announce(`Piece ${index + 1}: ${product.name}`);
  products.keep([{ ...product, usedAt: new Date().toISOString() }]).catch(() => {});
}
