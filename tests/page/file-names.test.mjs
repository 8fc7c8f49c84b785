// Every file the page names carries the local day, the one its document
// prints, here in Los Angeles, eight hours behind UTC.
process.env.TZ = 'America/Los_Angeles';

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { dayFileName, localDayText } from '../../page/src/core/text/local-day.js';
import { quoteFileName } from '../../page/src/core/quote/pdf-layout.js';
import { csvFileName } from '../../page/src/core/book/csv-writing.js';
import { quoteDates } from '../../page/src/core/shipment/quote-number.js';

test('a file saved in the evening is named by the day its document prints, not the UTC one', () => {
  // 17:30 on 16 December in Los Angeles, already the 17th in UTC.
  const evening = new Date('2026-12-17T01:30:00Z');
  assert.equal(quoteDates(evening, 30).issued, '2026-12-16', 'the quote prints the local day');
  const cases = [
    [quoteFileName('77.5', evening), 'freight-class-77.5-2026-12-16.pdf'],
    [quoteFileName('100', evening, 'Q-000124'), 'freight-class-100-2026-12-16-Q-000124.pdf'],
    [csvFileName(evening), 'freight-history-2026-12-16.csv'],
    [dayFileName('freight-addresses', evening, 'csv'), 'freight-addresses-2026-12-16.csv'],
    [dayFileName('freight-products', evening, 'csv'), 'freight-products-2026-12-16.csv'],
    [dayFileName('tarnwickState.unreadable.2', evening, 'txt'), 'tarnwickState.unreadable.2-2026-12-16.txt'],
  ];
  for (const [name, expected] of cases) assert.equal(name, expected);
  assert.equal(localDayText(new Date('2026-12-17T08:00:00Z')), '2026-12-17', 'midnight here starts the next day');
});
