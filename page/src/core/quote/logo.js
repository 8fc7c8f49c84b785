// The logo: which stored value is one, and which chosen files and pictures
// are refused, with the reason.
import { sizeText } from '../measure/numbers.js';
import { TEXT_LIMITS } from '../text/text-limits.js';

// A logo is only ever an image the page holds itself (a data:image URL); any
// other address would be fetched from elsewhere, so it counts as no logo.
const DATA_IMAGE = /^data:image\//i;

export function usableLogo(logo) {
  return typeof logo === 'string' && DATA_IMAGE.test(logo) ? logo : '';
}

// A logo file is read whole and decoded before it is scaled down; past this
// size that takes seconds with the page frozen, for a picture no logo needs.
export const LOGO_FILE_MAX_BYTES = 10 * 1024 * 1024;

export const NOT_AN_IMAGE_MESSAGE = 'That file is not a picture. Choose a PNG, JPEG, GIF or WebP image for the logo.';

// Why a chosen file is refused before it is read, or null.
export function logoFileRefusal(bytes) {
  if (bytes <= LOGO_FILE_MAX_BYTES) return null;
  return `That file is ${sizeText(bytes)}: a logo file can be at most 10 MB. Choose a smaller picture.`;
}

// Why a picture, read and scaled down, is still too large to keep (a photo
// full of noise, an animation), or null.
export function logoSizeRefusal(dataUrl) {
  if (dataUrl.length <= TEXT_LIMITS.logo) return null;
  return (
    `That picture is too large to keep as a logo, even at 512 pixels (${sizeText(dataUrl.length)}). ` +
    'Choose a simpler one, such as a PNG with few colours.'
  );
}
