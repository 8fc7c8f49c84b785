// The header bar at the top of the first page: the brand colour, the logo
// and the name over "Freight Quote".
import { usableLogo } from '../logo.js';
import { WHITE } from './palette.js';
import { text } from './text-element.js';

const IMAGE_FORMATS = [
  ['data:image/jpeg', 'JPEG'],
  ['data:image/jpg', 'JPEG'],
  ['data:image/png', 'PNG'],
  ['data:image/gif', 'GIF'],
  ['data:image/webp', 'WEBP'],
];

// The image format named to the PDF writer for a logo data URL.
export function getImageFormat(dataUrl) {
  const start = String(dataUrl).toLowerCase();
  const found = IMAGE_FORMATS.find(([prefix]) => start.startsWith(prefix));
  return found ? found[1] : 'PNG';
}

const HEADER_BAR = { height: 28, titleY: 13, titleSize: 16, subtitleY: 21, subtitleSize: 9 };
// The logo's box in the header bar: it is scaled to fit, keeping its
// aspect ratio, on a white plate so that a logo in the brand colour shows.
const LOGO_BOX = { x: 10, y: 4, width: 50, height: 20 };
const LOGO_PLATE = { fill: WHITE, padding: 1.5, radius: 1.5 };
// What the name and subtitle keep clear of, left and right.
const HEADER_GAP = 3;
const HEADER_EDGE = 10;

export const PRODUCT_NAME = 'Tarnwick';

// The header bar: the brand colour across the top, the logo, the name and
// "Freight Quote" kept clear of the logo.
export function headerBlock(branding, brand, onBrand, pageWidth) {
  const centre = pageWidth / 2;
  const shapes = [{ kind: 'rect', x: 0, y: 0, width: pageWidth, height: HEADER_BAR.height, fill: brand }];
  const span = { left: HEADER_EDGE, right: pageWidth - HEADER_EDGE };
  const logo = usableLogo(branding.logo);
  if (logo) {
    shapes.push({ kind: 'image', data: logo, format: getImageFormat(logo), box: LOGO_BOX, plate: LOGO_PLATE });
    span.left = LOGO_BOX.x + LOGO_BOX.width + LOGO_PLATE.padding + HEADER_GAP;
  }
  const onBar = { align: 'center', color: onBrand, within: span };
  const name = text(branding.name || PRODUCT_NAME, centre, HEADER_BAR.titleY, {
    ...onBar,
    bold: true,
    size: HEADER_BAR.titleSize,
  });
  const subtitle = text('Freight Quote', centre, HEADER_BAR.subtitleY, { ...onBar, size: HEADER_BAR.subtitleSize });
  // Beside a wide logo the name moves right; the subtitle moves with it.
  shapes.push(name, { ...subtitle, alignsWith: name });
  return shapes;
}
