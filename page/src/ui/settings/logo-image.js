// Reads a chosen logo file as a data URL, scaled down on the way when its
// long side exceeds the logo size, so the saved record stays small.
import { scaledImageType, scaledSize } from '../../core/quote/image-scale.js';
import { NOT_AN_IMAGE_MESSAGE, logoFileRefusal, logoSizeRefusal } from '../../core/quote/logo.js';

function readAsDataUrl(file) {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.addEventListener('load', () => resolve(reader.result));
    reader.addEventListener('error', () => resolve(null));
    reader.readAsDataURL(file);
  });
}

// The decoded picture, or null when the engine cannot draw it.
function decode(source) {
  return new Promise((resolve) => {
    const image = new Image();
    image.addEventListener('load', () => resolve(image));
    image.addEventListener('error', () => resolve(null));
    image.src = source;
  });
}

function redraw(image, { width, height }, type) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.getContext('2d').drawImage(image, 0, 0, width, height);
  return canvas.toDataURL(type);
}

// Resolves to { logo } (a data URL) or { refusal } (why not): a file past
// the logo file size is refused before it is read; one that is no picture
// the engine can decode (whatever type it claims) after. A picture kept at
// its size is drawn once more when its file is too large to keep (an
// animation, an uncompressed bitmap), and refused when it still is.
export async function readLogo(file) {
  const tooLargeFile = logoFileRefusal(file.size);
  if (tooLargeFile) return { refusal: tooLargeFile };
  const source = await readAsDataUrl(file);
  const image = source === null ? null : await decode(source);
  if (image === null) return { refusal: NOT_AN_IMAGE_MESSAGE };
  const size = scaledSize(image.naturalWidth, image.naturalHeight);
  const type = scaledImageType(file.type);
  let logo = size.scaled ? redraw(image, size, type) : source;
  if (!size.scaled && logoSizeRefusal(logo)) logo = redraw(image, size, type);
  const tooLarge = logoSizeRefusal(logo);
  return tooLarge ? { refusal: tooLarge } : { logo };
}
