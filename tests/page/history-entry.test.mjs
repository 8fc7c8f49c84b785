import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CLASSIC_SCALE, NMFC_2025_SCALE } from '../../page/src/core/classes/density-scales.js';
import {
  buildHistoryEntry,
  entryPieces,
  entryScale,
  entryShipment,
  entryUnits,
} from '../../page/src/core/book/history-entry.js';
import { emptyDetails } from '../../page/src/core/shipment/quote-details.js';

const piece = (L, W, H, Weight) => ({ L, W, H, Weight });

test('the entry of a calculation: fields, their order and their forms', () => {
  const pieces = [piece('48', 101.6, '48', '500'), piece('', '', '', '')];
  const units = { dim: 'cm', wt: 'lbs' };
  const entry = buildHistoryEntry({ pieces }, 10.125, 77.5, units, new Date(Date.UTC(2025, 2, 14, 9, 26, 53, 589)));
  assert.equal(
    JSON.stringify(entry),
    '{"pieces":[{"L":"48","W":101.6,"H":"48","Weight":"500"},{"L":"","W":"","H":"","Weight":""}],' +
      '"L":"48","W":101.6,"H":"48","Weight":"500","Density":"10.13","Class":77.5,' +
      '"timestamp":"2025-03-14T09:26:53.589Z","units":{"dim":"cm","wt":"lbs"}}',
  );
  // Copies: later edits of the working list or the units do not reach the entry.
  pieces[0].L = '1';
  units.dim = 'in';
  assert.equal(entry.pieces[0].L, '48');
  assert.equal(entry.units.dim, 'cm');
});

test('timestamps keep milliseconds and the UTC suffix', () => {
  const entry = buildHistoryEntry(
    { pieces: [piece('1', '1', '1', '1')] },
    1,
    400,
    { dim: 'in', wt: 'lbs' },
    new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 0)),
  );
  assert.equal(entry.timestamp, '2026-01-02T03:04:05.000Z');
});

// Restored pieces go to the editor, which writes into them as the user types:
// they must be copies, or the edits would reach the stored entry.
test('the shorter entry shape stands for one piece in inches and pounds; the pieces are copies', async (t) => {
  const short = { L: '48', W: '40', H: '48', Weight: '500', Density: '9.38', Class: 100, timestamp: 't' };
  const cases = [
    ['shorter shape', short, [piece('48', '40', '48', '500')], { dim: 'in', wt: 'lbs' }],
    [
      'units without wt',
      { ...short, units: { dim: 'cm' } },
      [piece('48', '40', '48', '500')],
      { dim: 'cm', wt: 'lbs' },
    ],
    ['units null', { ...short, units: null }, [piece('48', '40', '48', '500')], { dim: 'in', wt: 'lbs' }],
    [
      'full shape',
      { ...short, pieces: [piece(1, 2, 3, 4), piece('5', '6', '7', '8')], units: { dim: 'cm', wt: 'kg' } },
      [piece(1, 2, 3, 4), piece('5', '6', '7', '8')],
      { dim: 'cm', wt: 'kg' },
    ],
  ];
  for (const [name, entry, pieces, units] of cases) {
    await t.test(name, () => {
      const recorded = structuredClone(entry);
      const restored = entryPieces(entry);
      assert.deepEqual(restored, pieces);
      assert.deepEqual(entryUnits(entry), units);
      for (const restoredPiece of restored) restoredPiece.L = 'typed';
      assert.deepEqual(entry, recorded);
    });
  }
});

test('an entry records the scale of its class; one without a scale is classic', async (t) => {
  const now = new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 0));
  const build = (...scale) =>
    buildHistoryEntry(
      { pieces: [piece('24', '24', '24', '81')] },
      10.125,
      92.5,
      { dim: 'in', wt: 'lbs' },
      now,
      ...scale,
    );
  const cases = [
    ['no scale given', build(), undefined, CLASSIC_SCALE],
    ['classic', build(CLASSIC_SCALE), undefined, CLASSIC_SCALE],
    ['NMFC 2025', build(NMFC_2025_SCALE), 'nmfc2025', NMFC_2025_SCALE],
    ['stored entry of an unknown scale', { Class: 100, scale: 'tariff-9' }, 'tariff-9', CLASSIC_SCALE],
  ];
  for (const [name, entry, stored, scale] of cases) {
    await t.test(name, () => {
      assert.equal(entry.scale, stored);
      assert.equal(entryScale(entry), scale);
      assert.equal(Object.keys(entry).at(-1), stored === undefined ? 'units' : 'scale');
    });
  }
});

test('an entry records the details and line fields that are set, and reads back whole without them', async (t) => {
  const now = new Date(0);
  const units = { dim: 'in', wt: 'lbs' };
  const cases = [
    ['nothing set', { pieces: [piece('48', '40', '48', '500')], details: emptyDetails() }, undefined],
    [
      'details and line fields',
      {
        pieces: [{ ...piece('48', '40', '48', '500'), Desc: 'Bolts', Hazmat: true }],
        details: { ...emptyDetails(), reference: 'Q-000124', accessorials: ['residential'] },
      },
      { reference: 'Q-000124', accessorials: ['residential'] },
    ],
  ];
  for (const [name, shipment, stored] of cases) {
    await t.test(name, () => {
      const entry = buildHistoryEntry(shipment, 9.375, 100, units, now);
      assert.deepEqual(entry.details, stored);
      assert.equal('details' in entry, stored !== undefined);
      assert.deepEqual(entryShipment(entry), shipment);
      // The shipment restored is a copy.
      entryShipment(entry).details.accessorials.push('appointment');
      entryShipment(entry).pieces[0].Desc = 'changed';
      assert.deepEqual(entryShipment(entry), shipment);
    });
  }
});
