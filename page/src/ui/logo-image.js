// Reads a chosen logo file as a data URL, scaled down on the way when its
// long side exceeds the logo size, so the saved record stays small.
import { scaledImageType, scaledSize } from '../core/image-scale.js';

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

// Resolves to the logo as a data URL, or to null when the file is no
// picture the engine can decode (whatever type it claims).
export async function readLogo(file) {
  const source = await readAsDataUrl(file);
  if (source === null) return null;
  const image = await decode(source);
  if (image === null) return null;
  const size = scaledSize(image.naturalWidth, image.naturalHeight);
  return size.scaled ? redraw(image, size, scaledImageType(file.type)) : source;
}
