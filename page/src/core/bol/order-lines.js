// The bill's customer order information: one row of texts per order (its
// number, packages, weight, pallet or slip, information) and the grand
// total, each count and weight printed as it is counted, in the carrier
// lines' writing; and the orders' weight set beside the lines'.
import { fixed, grouped } from '../measure/numbers.js';
import { orderAmounts, orderRows, ordersFault } from '../shipment/bill-fields.js';
import { carrierTotals, weightText } from './carrier-lines.js';

// `orders` is the field's text, which the bill took (ordersFault).
export function orderLines(orders) {
  let packages = 0;
  let pounds = 0;
  const rows = orderRows(orders).map((order) => {
    const amounts = orderAmounts(order);
    packages += amounts.packages;
    pounds += amounts.weight;
    return [
      order.number,
      order.packages === '' ? '' : grouped(amounts.packages),
      order.weight === '' ? '' : weightText(amounts.weight),
      order.palletSlip,
      order.info,
    ];
  });
  const given = rows.length > 0;
  return { rows, total: ['Grand total', given ? grouped(packages) : '', given ? weightText(pounds) : '', '', ''] };
}

// The orders' weight beside the freight lines', said when the two part, or
// null: a clerk reads both totals on the bill. Not a refusal, as an order
// may weigh what the shipper knows it to, not what the scale said.
export function ordersWeightNote(orders, pieces, units) {
  const weighed = orderRows(orders).filter((order) => order.weight !== '');
  if (weighed.length === 0 || ordersFault(orders)) return null;
  const ordered = weighed.reduce((sum, order) => sum + orderAmounts(order).weight, 0);
  const { pounds } = carrierTotals(pieces, units);
  const apart = Math.abs(Number(fixed(ordered, 1)) - Number(fixed(pounds, 1)));
  if (apart === 0) return null;
  return `The orders weigh ${weightText(ordered)} and the freight lines ${weightText(pounds)}: ${weightText(apart)} apart.`;
}
