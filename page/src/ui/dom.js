// The element of an id: the one DOM look-up the page's modules share.
export const byId = (id) => document.getElementById(id);
