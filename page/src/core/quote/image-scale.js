// Logos are kept inline in the saved record, so a large picture is scaled
// down when it is read: the long side at most LOGO_MAX_SIDE pixels, the
// aspect ratio kept.
export const LOGO_MAX_SIDE = 512;

// Whole-pixel size that fits `maxSide`, or the size itself when it fits
// already (a picture is never scaled up). Neither side drops below 1 pixel.
export function scaledSize(width, height, maxSide = LOGO_MAX_SIDE) {
  const longSide = Math.max(width, height);
  if (longSide <= maxSide) return { width, height, scaled: false };
  const factor = maxSide / longSide;
  return {
    width: Math.max(1, Math.round(width * factor)),
    height: Math.max(1, Math.round(height * factor)),
    scaled: true,
  };
}

// The type a scaled picture is written in: JPEG stays JPEG (a photo), and
// everything else, PNG included, becomes PNG, which keeps transparency.
export function scaledImageType(type) {
  return type === 'image/jpeg' ? 'image/jpeg' : 'image/png';
}
