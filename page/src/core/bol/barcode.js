// The BOL number as a Code 128 barcode: the bars as runs of modules, which
// the drawer turns into filled rectangles. jsbarcode's encoder picks the
// code sets (C for the digit pairs) and adds the check symbol and stop.
import { CODE128 } from 'jsbarcode/bin/barcodes/CODE128/index.js';

// A scanner needs ten modules of blank on either side of the symbol.
export const QUIET_ZONE_MODULES = 10;

// { modules, bars }: the symbol's width in modules and each bar as
// [first module, width in modules]; null for text Code 128 cannot carry.
export function code128Bars(text) {
  const encoder = new CODE128(text, {});
  if (!encoder.valid()) return null;
  const pattern = encoder.encode().data;
  const bars = [];
  for (let at = 0; at < pattern.length; at += 1) {
    if (pattern[at] !== '1') continue;
    if (at > 0 && pattern[at - 1] === '1') bars.at(-1)[1] += 1;
    else bars.push([at, 1]);
  }
  return { modules: pattern.length, bars };
}
