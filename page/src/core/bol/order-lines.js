// The bill's customer order information: one row of texts per order (its
// number, packages, weight, pallet or slip, information) and the grand
// total, each count and weight printed as it is counted, in the carrier
// lines' writing.
import { grouped } from '../measure/numbers.js';
import { orderAmounts, orderRows } from '../shipment/bill-fields.js';
import { weightText } from './carrier-lines.js';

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
