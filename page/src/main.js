// Entry module: loads the saved record, binds every control (the operations
// that reach across features come from actions.js), and draws the page from
// the record once the document has loaded.
import {
  calculate,
  clearForm,
  followBolNumbering,
  followCarrierSettings,
  followPieceFocus,
  followQuoteNumbering,
  followScale,
  followShipmentChange,
  bookEntries,
  importEntries,
  openQuoteBook,
  repeatQuote,
  restoreQuote,
  showSavedState,
  startNewShipment,
  useCommodity,
  useDefaultPiece,
} from './actions.js';
import { bindCarrierSettings, showCarrierSettings } from './ui/settings/carrier-settings.js';
import { openKeptLists, saveProduct, useProduct } from './kept-actions.js';
import { numberPaper, paperSent } from './paper-actions.js';
import { bindAddressesTab } from './ui/kept/addresses-tab.js';
import { bindProductsTab } from './ui/kept/products-tab.js';
import { bindPartySuggestions } from './ui/kept/party-suggestions.js';
import { bindProductSuggestions } from './ui/kept/product-suggestions.js';
import { bindCopy } from './ui/result/copy.js';
import { bindCsvExchange } from './ui/book/csv-exchange.js';
import { bindDensityScale, chosenScale, showChosenScale } from './ui/settings/density-scale.js';
import { bindHistory, renderHistory } from './ui/book/history.js';
import { refreshIcons } from './ui/kit/icons.js';
import { bindCommodityLookup } from './ui/shipment/nmfc.js';
import { bindPdfExport } from './ui/result/pdf-export.js';
import { bindShortcuts } from './ui/kit/shortcuts.js';
import { bindPieceEditor, prefillDefaultPiece } from './ui/pieces/pieces.js';
import { importPiecesText } from './ui/pieces/piece-paste.js';
import { applyUnitToggleUI } from './ui/pieces/unit-switch.js';
import { bindPiecesImport } from './ui/pieces/pieces-import.js';
import { bindQuoteDetails } from './ui/shipment/quote-details.js';
import { bindQuoteSettings } from './ui/settings/quote-settings.js';
import { pointAtClass, showScale } from './ui/result/results.js';
import { applyBrandingToPage, bindSettings } from './ui/settings/settings.js';
import { bindStaleResultLook, resultIsStale } from './ui/result/stale-result.js';
import { bindBillSection } from './ui/bol/bill-section.js';
import { bindBillExport } from './ui/bol/bill-export.js';
import { bindBolSettings } from './ui/settings/bol-settings.js';
import { bindStorage, loadState } from './ui/saved/storage.js';
import { bindSetAsideTexts, showSetAsideTexts } from './ui/saved/set-aside-text.js';
import { applySavedTheme, bindThemeToggle } from './ui/settings/theme.js';
import { bindHostNotices } from './ui/kit/notice.js';

// --- script start: the saved record, every control ------------------------
const savedSettings = loadState();
// The quote book opens beside start-up: the list shows it is opening until
// it has, then draws the kept quotes; the address book and the products are
// read after it, so the book the start shows is not held up by them.
openQuoteBook(savedSettings).finally(openKeptLists);
bindStorage({ redraw: showSavedState });
bindThemeToggle();
bindSettings({ onUseDefault: useDefaultPiece });
bindDensityScale({ onChange: followScale });
bindCarrierSettings({ onChange: followCarrierSettings });
bindHistory({ onRestore: restoreQuote, onRepeat: repeatQuote });
bindCsvExchange({ bookEntries, onEntriesRead: importEntries });
bindPieceEditor({
  onCalculate: calculate,
  onClear: clearForm,
  onPieceFocus: followPieceFocus,
  onChange: followShipmentChange,
  onSaveProduct: saveProduct,
});
bindPiecesImport({ onTextRead: importPiecesText });
bindQuoteDetails();
bindPartySuggestions();
bindProductSuggestions({ onChoose: useProduct });
bindAddressesTab();
bindProductsTab();
bindQuoteSettings({ onNumbering: followQuoteNumbering });
bindBillSection();
bindBolSettings({ onNumbering: followBolNumbering });
bindCommodityLookup({ onChoose: pointAtClass, onUse: useCommodity });
bindCopy();
bindPdfExport({ numberPaper, paperSent });
bindBillExport({ isStale: resultIsStale, numberPaper, paperSent });
bindHostNotices();
bindStaleResultLook();
bindShortcuts();
bindSetAsideTexts();

// --- start-up: the page drawn from the saved record -------------------------
window.addEventListener('load', () => {
  applySavedTheme(); // dark theme on the body, the toggle's icon
  applyBrandingToPage(); // logo, business name, accent colour
  renderHistory(); // the list in the settings dialog (drawn again once the quote book is open)
  showSetAsideTexts(); // saved text set aside at this or an earlier start
  startNewShipment(); // the one empty row, the details with the offered quote number, the bill's number
  applyUnitToggleUI(); // saved units on the toggles and column headers
  prefillDefaultPiece(); // the saved default piece, if any, in place of the empty row
  showChosenScale(); // the saved density scale in the settings dialog
  showScale(chosenScale()); // its reference table and gauge labels
  showCarrierSettings(); // dock rounding and the height for unstackable freight
  refreshIcons(); // every icon placeholder drawn, those in the markup included
});
