// The page's one saved record and its working variables, shared by every
// module of the page. `appState` is set by the load at script start; the rest
// live only in memory for the life of the page.
export const session = {
  appState: null,
  pieces: [],
  // The shown result ({ classText, densityText, scale, notes }: the scale
  // that gave the class, the lines under it) or null, and what it was
  // calculated from (core/calculation-basis.js): Copy and PDF hand it on only
  // while the pieces still match.
  result: null,
  resultBasis: null,
  // The branding as it was when the settings dialog opened, while it is
  // open: what is saved and what Cancel puts back until "Save Changes".
  brandingAtOpen: null,
  copyRevertTimer: null,
  saveDefaultsRevertTimer: null,
  logoReadToken: 0,
  csvImportToken: 0,
};
