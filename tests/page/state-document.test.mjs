import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  defaultState,
  readStateDocument,
  repairedStateNotice,
  serializeStateDocument,
} from '../../page/src/core/state-document.js';

const DEFAULT_TEXT =
  '{"theme":"light","branding":{"name":"","color":"#2563eb","logo":""},"history":[],' +
  '"units":{"dim":"in","wt":"lbs"},"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic","historyLimit":50}';

const load = (text) => readStateDocument(text);

test('nothing stored or a stored value that is no record gives the defaults', async (t) => {
  const cases = [
    [null, false],
    ['null', false],
    ['false', false],
    ['0', false],
    ['""', false],
    ['', false],
    [' \n', false],
    ['{', true],
    ['not json', true],
    ['[1,2]', true],
    ['"text"', true],
    ['42', true],
    ['true', true],
  ];
  for (const [text, unreadable] of cases) {
    await t.test(String(text), () => {
      const result = load(text);
      assert.deepEqual(result.state, defaultState());
      assert.equal(result.unreadable, unreadable);
      assert.equal(result.noticeDue, unreadable);
    });
  }
});

test('the defaults are written as compact JSON in field order', () => {
  assert.equal(serializeStateDocument(defaultState()), DEFAULT_TEXT);
});

test('stored top-level fields replace the defaults; nested records whole', () => {
  const { state, noticeDue } = load(
    '{"units":{"dim":"cm","wt":"kg"},"theme":"dark","branding":{"name":"Acme","color":"#ff0000","logo":"","x":1}}',
  );
  assert.equal(noticeDue, false);
  assert.deepEqual(state.units, { dim: 'cm', wt: 'kg' });
  assert.deepEqual(state.branding, { name: 'Acme', color: '#ff0000', logo: '', x: 1 });
  assert.equal(state.theme, 'dark');
  assert.equal(
    serializeStateDocument(state),
    '{"theme":"dark","branding":{"name":"Acme","color":"#ff0000","logo":"","x":1},"history":[],' +
      '"units":{"dim":"cm","wt":"kg"},"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic","historyLimit":50}',
  );
});

test('units and defaults that hold no record are repaired without a notice; the theme stays', async (t) => {
  const cases = [null, false, 0, '""'];
  for (const value of cases) {
    await t.test(String(value), () => {
      const { state, noticeDue } = load(`{"units":${value},"defaults":${value},"theme":${value}}`);
      assert.deepEqual(state.units, { dim: 'in', wt: 'lbs' });
      assert.deepEqual(state.defaults, { L: '', W: '', H: '', Weight: '' });
      assert.equal(state.theme, JSON.parse(String(value)));
      assert.equal(noticeDue, false);
    });
  }
  const { state } = load('{"theme":"light"}');
  assert.equal(serializeStateDocument(state), DEFAULT_TEXT);
});

const PIECE = { L: '48', W: '40', H: '48', Weight: '500' };
const ENTRY = {
  pieces: [PIECE],
  ...PIECE,
  Density: '9.38',
  Class: 100,
  timestamp: '2026-05-01T14:34:00.000Z',
  units: { dim: 'in', wt: 'lbs' },
};
const SHORT = { L: 7, W: 3, H: 48, Weight: 17.5, Density: '30.00', Class: 65, timestamp: 't' };

test('a field or entry of the wrong shape is repaired or dropped, the rest kept, and a notice is due', async (t) => {
  const cases = [
    // [name, stored record, field, expected value of the field]
    ['history null', { history: null }, 'history', []],
    ['history an object', { history: { 0: ENTRY } }, 'history', []],
    ['history a string', { history: 'lots' }, 'history', []],
    ['an entry null', { history: [null, ENTRY] }, 'history', [ENTRY]],
    ['an entry a list', { history: [ENTRY, [1, 2]] }, 'history', [ENTRY]],
    ['an entry without a class', { history: [{ ...ENTRY, Class: null }, SHORT] }, 'history', [SHORT]],
    ['an entry without a density', { history: [{ ...ENTRY, Density: { d: 1 } }] }, 'history', []],
    [
      'a class stored as text, a density as a number',
      { history: [{ ...ENTRY, Class: '77.5', Density: 13.5 }] },
      'history',
      [{ ...ENTRY, Class: 77.5, Density: '13.50' }],
    ],
    ['a piece null', { history: [{ ...ENTRY, pieces: [null, PIECE] }] }, 'history', [ENTRY]],
    [
      'every piece null: the first-piece fields stand',
      { history: [{ ...ENTRY, pieces: [null] }] },
      'history',
      [{ ...PIECE, Density: '9.38', Class: 100, timestamp: ENTRY.timestamp, units: ENTRY.units }],
    ],
    [
      'a piece list that is no list',
      { history: [{ ...ENTRY, pieces: 'P1' }] },
      'history',
      [{ ...PIECE, Density: '9.38', Class: 100, timestamp: ENTRY.timestamp, units: ENTRY.units }],
    ],
    [
      'no piece at all',
      { history: [{ ...ENTRY, pieces: [], L: null, W: null, H: null, Weight: null }] },
      'history',
      [],
    ],
    [
      'piece values of the wrong kind',
      { history: [{ ...ENTRY, pieces: [{ ...PIECE, W: null, Weight: { kg: 1 } }] }] },
      'history',
      [{ ...ENTRY, pieces: [{ ...PIECE, W: '', Weight: '' }] }],
    ],
    ['a first-piece copy of the wrong kind', { history: [{ ...ENTRY, L: null }] }, 'history', [ENTRY]],
    [
      'a quantity of the wrong kind',
      { history: [{ ...ENTRY, pieces: [{ ...PIECE, Qty: [26] }] }] },
      'history',
      [{ ...ENTRY, pieces: [PIECE] }],
    ],
    [
      'a time that is no text',
      { history: [{ ...SHORT, timestamp: 5 }] },
      'history',
      [{ ...SHORT, timestamp: undefined }],
    ],
    ['entry units as text', { history: [{ ...ENTRY, units: 'cm' }] }, 'history', [{ ...ENTRY, units: undefined }]],
    [
      'an entry unit of another kind',
      { history: [{ ...ENTRY, units: { dim: 'mm', wt: 'kg' } }] },
      'history',
      [{ ...ENTRY, units: { wt: 'kg' } }],
    ],
    ['branding null', { branding: null }, 'branding', { name: '', color: '#2563eb', logo: '' }],
    ['branding a string', { branding: 'Acme' }, 'branding', { name: '', color: '#2563eb', logo: '' }],
    [
      'branding fields missing or of the wrong kind',
      { branding: { name: 5, logo: null } },
      'branding',
      { name: '', color: '#2563eb', logo: '' },
    ],
    ['units as text "cm"', { units: 'cm' }, 'units', { dim: 'in', wt: 'lbs' }],
    ['units of another kind', { units: { dim: 'CM', wt: 'kg' } }, 'units', { dim: 'in', wt: 'kg' }],
    ['units missing one', { units: { dim: 'cm' } }, 'units', { dim: 'cm', wt: 'lbs' }],
    ['defaults a list', { defaults: ['48'] }, 'defaults', { L: '', W: '', H: '', Weight: '' }],
    ['a density scale of no known id', { densityScale: 'nmfc2030' }, 'densityScale', 'classic'],
    ['a density scale that is no text', { densityScale: { id: 'nmfc2025' } }, 'densityScale', 'classic'],
    ['a history limit not offered', { historyLimit: 100 }, 'historyLimit', 50],
    ['a history limit as text', { historyLimit: '500' }, 'historyLimit', 50],
    [
      'default values of the wrong kind',
      { defaults: { L: 48, W: true, H: '48', Weight: null } },
      'defaults',
      { L: 48, W: '', H: '48', Weight: '' },
    ],
  ];
  for (const [name, stored, field, expected] of cases) {
    await t.test(name, () => {
      const result = load(JSON.stringify({ theme: 'dark', ...stored, extra: [1] }));
      assert.deepEqual(result.state[field], JSON.parse(JSON.stringify(expected)));
      assert.equal(result.unreadable, false);
      assert.equal(result.noticeDue, true);
      assert.ok(result.repairs.length > 0);
      // Every other field is as stored or as the defaults have it.
      assert.equal(result.state.theme, 'dark');
      assert.deepEqual(result.state.extra, [1]);
      const fields = ['branding', 'history', 'units', 'defaults', 'densityScale', 'historyLimit'];
      for (const other of fields.filter((f) => f !== field && !(f in stored))) {
        assert.deepEqual(result.state[other], defaultState()[other], other);
      }
    });
  }
});

test('records of the right shape need no repair', async (t) => {
  const cases = [
    ['the shorter entry shape', { history: [SHORT] }],
    [
      'an imported entry: text values, any density text, no units',
      { history: [{ ...ENTRY, units: undefined, Density: 'about 9' }] },
    ],
    [
      'numbers a unit switch left, units without a weight unit',
      { history: [{ ...ENTRY, pieces: [{ L: 121.92, W: 101.6, H: 121.92, Weight: 226.8 }], units: { dim: 'cm' } }] },
    ],
    ['an entry without a time', { history: [{ ...SHORT, timestamp: undefined }] }],
    ['a default piece in numbers', { defaults: { L: 48, W: 40, H: 48, Weight: 500 } }],
    [
      'quantities as typed and as numbers, an entry on the 2025 scale',
      {
        history: [
          {
            ...ENTRY,
            pieces: [
              { ...PIECE, Qty: '26' },
              { ...PIECE, Qty: 2 },
            ],
            scale: 'nmfc2025',
          },
        ],
      },
    ],
    ['the 2025 scale chosen', { densityScale: 'nmfc2025' }],
    ['a larger history limit chosen', { historyLimit: 50000 }],
  ];
  for (const [name, stored] of cases) {
    await t.test(name, () => {
      const text = JSON.stringify(stored);
      const result = load(text);
      assert.deepEqual(result.repairs, []);
      assert.equal(result.noticeDue, false);
      const [field] = Object.keys(stored);
      assert.deepEqual(result.state[field], JSON.parse(text)[field]);
    });
  }
});

test('the notice names the first repairs and where the saved text is kept', () => {
  const { repairs } = load('{"history":[null,{"Class":1}],"branding":null,"units":"cm"}');
  assert.deepEqual(repairs, [
    'the branding replaced by the default',
    'history entry 1 dropped: not a record',
    'history entry 2 dropped: no density',
    'the units replaced by the default',
  ]);
  assert.equal(
    repairedStateNotice(repairs, 'tarnwickState.unreadable'),
    'Part of the saved settings was damaged and has been repaired (the branding replaced by the default; history entry 1 dropped: ' +
      'not a record; history entry 2 dropped: no density; and 1 more). The saved text as it was is kept in local ' +
      'storage under "tarnwickState.unreadable".',
  );
  assert.equal(
    repairedStateNotice(repairs.slice(0, 1), null),
    'Part of the saved settings was damaged and has been repaired (the branding replaced by the default). The next change replaces the saved text.',
  );
});

test('unknown top-level fields are kept and written after the known ones', () => {
  const stored =
    '{"zeta":{"a":[1,"x"]},"theme":"blue","7":true,"__proto__":{"polluted":1},"units":{"dim":"cm","wt":"kg"}}';
  const { state } = load(stored);
  assert.equal(state.polluted, undefined);
  assert.equal(Object.getPrototypeOf(state), Object.prototype);
  const text = serializeStateDocument(state);
  assert.equal(
    text,
    '{"theme":"blue","branding":{"name":"","color":"#2563eb","logo":""},"history":[],' +
      '"units":{"dim":"cm","wt":"kg"},"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic","historyLimit":50,' +
      '"7":true,"zeta":{"a":[1,"x"]},"__proto__":{"polluted":1}}',
  );
  assert.equal(serializeStateDocument(load(text).state), text);
});
