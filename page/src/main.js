// Entry module: script start (tables, load, working variables, bindings),
// the operations the markup calls as globals, and start-up on the load event.
import { session } from './session.js';
import { exportPDF } from './ui/pdf-export.js';
import { nmfcSearch, nmfcSelect } from './ui/nmfc.js';

// --- script start ---------------------------------------------------------
// FEATURE HOOKS: each feature adds its load/bind calls here, in this order:
//   load the state document; set the working variables; bind theme toggle,
//   settings button and dialog controls, "Clear All", "Export CSV", import.

// --- globals called from the markup -----------------------------------------
Object.assign(window, {
  exportPDF,
  nmfcSearch,
  nmfcSelect,
  // calculateFreightClass, addPiece, setDimUnit, setWtUnit, clearForm,
  // copyResult, exportPDF, nmfcSearch, nmfcSelect, ...
});

// --- start-up ---------------------------------------------------------------
window.addEventListener('load', () => {
  // 1-3 theme class, theme icon, --primary   (state)
  // 4   applyBrandingToPage                  (settings)
  // 5   renderHistory                        (history)
  // 6-8 renderPieces, applyUnitToggleUI, default piece pre-fill (pieces)
  // 9   density reference rows               (results)
  // 10  lucide.createIcons()
  void session;
});
