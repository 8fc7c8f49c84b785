import { test } from 'node:test';
import assert from 'node:assert/strict';
import { orderLines } from '../../page/src/core/bol/order-lines.js';

test("the customer orders are printed as they are counted, the total of every order's packages and weight", () => {
  const cases = [
    [
      'grouped, plain and with the unit',
      'PO-1; 1,200; 1,250 lbs; Y; top load\nPO-2; 4; 800\nPO-3; 1000; 22500; N',
      [
        ['PO-1', '1,200', '1,250 lbs', 'Y', 'top load'],
        ['PO-2', '4', '800 lbs', '', ''],
        ['PO-3', '1,000', '22,500 lbs', 'N', ''],
      ],
      ['Grand total', '2,204', '24,550 lbs', '', ''],
    ],
    [
      'parts left out',
      'PO-1\nPO-2;;12.25',
      [
        ['PO-1', '', '', '', ''],
        ['PO-2', '', '12.3 lbs', '', ''],
      ],
      ['Grand total', '0', '12.3 lbs', '', ''],
    ],
    ['no orders', '\n', [], ['Grand total', '', '', '', '']],
  ];
  for (const [name, orders, rows, total] of cases) assert.deepEqual(orderLines(orders), { rows, total }, name);
});
