// The quote's colours: its fixed inks and the brand colour read from its
// "#rrggbb" text.

// The brand colour of a quote nobody has branded (and of new settings).
export const DEFAULT_BRAND_COLOR = '#2563eb';

export const WHITE = [255, 255, 255];
export const MUTED = [100, 116, 139];
export const INK = [30, 41, 59];
export const CLASS_BOX_FILL = [240, 245, 255];
export const FOOTER_GREY = [148, 163, 184];
export const WARNING_INK = [180, 83, 9];

function parseHexColor(hex) {
  const match = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(String(hex));
  if (!match) return null;
  const [r, g, b] = match.slice(1).map((pair) => parseInt(pair, 16));
  return { r, g, b };
}

const FALLBACK_BRAND = parseHexColor(DEFAULT_BRAND_COLOR);

// "#rrggbb" (either case, "#" optional) to channels; anything else, the
// three-digit short form included, gives the default brand colour.
export function hexToRgb(hex) {
  return parseHexColor(hex) ?? { ...FALLBACK_BRAND };
}

export const asArray = ({ r, g, b }) => [r, g, b];
