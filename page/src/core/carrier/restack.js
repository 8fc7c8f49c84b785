// The one change a dock can usually make to reach the next cheaper class:
// restacking one piece lower. The height is whole inches (whole centimetres
// in metric), rounded down, on the piece that needs the fewest taken off.
import { fieldText, toNumber } from '../measure/numbers.js';
import { nextCheaperRow } from '../classes/class-hints.js';
import { shipmentTotals } from '../classes/shipment-totals.js';
import { isUnstackable } from './dock-measure.js';

const reaches = (pieces, units, boundary) => {
  const { pounds, cubicFeet } = shipmentTotals(pieces, units);
  return pounds / cubicFeet >= boundary;
};

const withHeight = (pieces, index, height) => pieces.map((piece, k) => (k === index ? { ...piece, H: height } : piece));

// The highest whole height, under the piece's own, that piece `index` must
// come down to for the shipment to reach `boundary`, or null when even the
// lowest whole height does not. The height is worked out from the volume to
// shed, then checked by recomputing the shipment with it; the whole heights
// either side are tried too, since rounding in doubles can put a height that
// lands exactly on the boundary a hair either way.
function loweredHeight(pieces, index, units, totals, boundary) {
  const excess = totals.cubicFeet - totals.pounds / boundary;
  const line = shipmentTotals([pieces[index]], units).cubicFeet;
  const own = toNumber(pieces[index].H);
  const height = Math.floor(own * (1 - excess / line));
  return (
    [height + 1, height, height - 1].find(
      (candidate) =>
        candidate >= 1 && candidate < own && reaches(withHeight(pieces, index, candidate), units, boundary),
    ) ?? null
  );
}

// "or restack line 2 from 60 in to 53 in", said beside the next-class hint;
// null at the scale's top class and when no single piece can get there. A
// piece that cannot be stacked is rated by the carrier's height, not its own,
// so lowering it is no help and it is not suggested. `shown` are the pieces
// as the user entered them, when `pieces` are those the carrier bills: the
// height to come down from is the one the user knows.
export function restackHint(pieces, units, scale, shown = pieces) {
  const totals = shipmentTotals(pieces, units);
  const next = nextCheaperRow(totals.pounds / totals.cubicFeet, scale);
  if (!next) return null;
  let best = null;
  pieces.forEach((piece, index) => {
    if (isUnstackable(piece)) return;
    const height = loweredHeight(pieces, index, units, totals, next.min);
    if (height === null) return;
    const lowered = toNumber(piece.H) - height;
    if (best === null || lowered < best.lowered) best = { index, height, lowered };
  });
  if (!best) return null;
  const from = fieldText(shown[best.index].H);
  return `or restack line ${best.index + 1} from ${from} ${units.dim} to ${best.height} ${units.dim}`;
}
