// The page's one saved record and its working variables, shared by every
// module of the page. `appState` is set by the load at script start; the rest
// live only in memory for the life of the page.
import { newShipment } from './core/shipment/shipment.js';

export const session = {
  appState: null,
  // The shipment being worked on: { pieces, details } (core/shipment.js).
  // Calculate, restore, Clear and the quote take and give it whole.
  shipment: newShipment(),
  // The index of the piece whose row last had the focus: a commodity's "Use"
  // fills that piece.
  focusedPiece: 0,
  // The shown result ({ classText, densityText, scale, notes }: the scale
  // that gave the class, the lines under it) or null, and what it was
  // calculated from (core/calculation-basis.js): Copy and PDF hand it on only
  // while the pieces still match.
  result: null,
  resultBasis: null,
  // The quote book's record ({ id, entry }) of the shown result, or null
  // when it is not in the book: the papers made from the result are kept
  // with it.
  record: null,
  // While a calculation is being recorded, a promise that settles once it
  // has shown its result (or said why not), else null: Copy, PDF and Print
  // pressed meanwhile wait for it.
  calculation: null,
  // The branding as it was when the settings dialog opened, while it is
  // open: what is saved and what Cancel puts back until "Save Changes".
  brandingAtOpen: null,
  copyRevertTimer: null,
  saveDefaultsRevertTimer: null,
  logoReadToken: 0,
  csvImportToken: 0,
};
