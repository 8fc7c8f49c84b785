// A logo is only ever an image the page holds itself (a data:image URL); any
// other address would be fetched from elsewhere, so it counts as no logo.
const DATA_IMAGE = /^data:image\//i;

export function usableLogo(logo) {
  return typeof logo === 'string' && DATA_IMAGE.test(logo) ? logo : '';
}
