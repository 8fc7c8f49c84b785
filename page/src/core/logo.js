// A logo is used only when it is an image held in the record itself: any
// other address (http:, file:, a bundle path) would make the page load it
// from elsewhere at every start.
export const isDataImageUrl = (text) => typeof text === 'string' && /^data:image\//i.test(text);
