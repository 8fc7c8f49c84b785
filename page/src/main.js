// Entry module: loads the saved record, binds every control (the operations
// that reach across features come from actions.js), and draws the page from
// the record once the document has loaded.
import { session } from './session.js';
import {
  calculate,
  clearForm,
  followScale,
  importEntries,
  openQuoteBook,
  restoreEntry,
  showSavedState,
  useDefaultPiece,
} from './actions.js';
import { emptyPiece } from './core/piece.js';
import { bindCopy } from './ui/copy.js';
import { bindCsvExchange } from './ui/csv-exchange.js';
import { bindDensityScale, chosenScale, showChosenScale } from './ui/density-scale.js';
import { bindHistory, renderHistory } from './ui/history.js';
import { refreshIcons } from './ui/icons.js';
import { bindCommodityLookup } from './ui/nmfc.js';
import { bindPdfExport } from './ui/pdf-export.js';
import { bindShortcuts } from './ui/shortcuts.js';
import {
  applyUnitToggleUI,
  bindPieceEditor,
  importPiecesText,
  prefillDefaultPiece,
  renderPieces,
} from './ui/pieces.js';
import { bindPiecesImport } from './ui/pieces-import.js';
import { pointAtClass, showScale } from './ui/results.js';
import { applyBrandingToPage, bindSettings } from './ui/settings.js';
import { bindStaleResultLook, showStaleLook } from './ui/stale-result.js';
import { bindStorage, loadState } from './ui/storage.js';
import { applySavedTheme, bindThemeToggle } from './ui/theme.js';
import { bindHostNotices } from './ui/notice.js';

// --- script start: the saved record, the working pieces, every control ------
loadState();
// The quote book opens beside start-up: the list shows it is opening until
// it has, then draws the kept quotes.
openQuoteBook();
session.pieces = [emptyPiece()];
bindStorage({ redraw: showSavedState });
bindThemeToggle();
bindSettings({ onUseDefault: useDefaultPiece });
bindDensityScale({ onChange: followScale });
bindHistory({ onRestore: restoreEntry });
bindCsvExchange({ onEntriesRead: importEntries });
bindPieceEditor({ onCalculate: calculate, onClear: clearForm, onChange: showStaleLook });
bindPiecesImport({ onTextRead: importPiecesText });
bindCommodityLookup({ onChoose: pointAtClass });
bindCopy();
bindPdfExport();
bindHostNotices();
bindStaleResultLook();
bindShortcuts();

// --- start-up: the page drawn from the saved record -------------------------
window.addEventListener('load', () => {
  applySavedTheme(); // dark theme on the body, the toggle's icon
  applyBrandingToPage(); // logo, business name, accent colour
  renderHistory(); // the list in the settings dialog (drawn again once the quote book is open)
  renderPieces(); // the one empty row
  applyUnitToggleUI(); // saved units on the toggles and column headers
  prefillDefaultPiece(); // the saved default piece, if any, in place of the empty row
  showChosenScale(); // the saved density scale in the settings dialog
  showScale(chosenScale()); // its reference table and gauge labels
  refreshIcons(); // every icon placeholder drawn, those in the markup included
});
