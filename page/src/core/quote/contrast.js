// Text on a fill of the user's brand colour: white, or near-black where white
// would not be readable, whichever stands out more by the WCAG contrast ratio.
// The page's buttons and the quote's header and table head both ask here.

export const LIGHT_TEXT = { r: 255, g: 255, b: 255 };
export const DARK_TEXT = { r: 26, g: 26, b: 26 };

// WCAG 2.x relative luminance of sRGB channels (0–255).
function luminance({ r, g, b }) {
  const linear = (channel) => {
    const c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// From 1 (no contrast) to 21 (black on white).
export function contrastRatio(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The text colour (channels) for a fill (channels).
export function textColorOn(fill) {
  return contrastRatio(LIGHT_TEXT, fill) >= contrastRatio(DARK_TEXT, fill) ? LIGHT_TEXT : DARK_TEXT;
}
