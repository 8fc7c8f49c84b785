import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  defaultState,
  readStateDocument,
  repairedStateNotice,
  serializeStateDocument,
} from '../../page/src/core/settings/state-document.js';

const DEFAULT_TEXT =
  '{"theme":"light","branding":{"name":"","color":"#2563eb","logo":""},"history":[],' +
  '"units":{"dim":"in","wt":"lbs"},"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic",' +
  '"quote":{"prefix":"Q-","next":1,"validDays":30},"bol":{"prefix":"","station":"","next":1},"dockRounding":"inch","unstackableHeight":96,"historyLimit":50}';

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
      '"units":{"dim":"cm","wt":"kg"},"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic",' +
      '"quote":{"prefix":"Q-","next":1,"validDays":30},"bol":{"prefix":"","station":"","next":1},"dockRounding":"inch","unstackableHeight":96,"historyLimit":50}',
  );
});

test('units and defaults that hold no record are repaired without a notice; the theme stays', async (t) => {
  const cases = [null, false, 0, '""'];
  for (const value of cases) {
    await t.test(String(value), () => {
      const { state, noticeDue } = load(`{"units":${value},"defaults":${value},"quote":${value},"theme":${value}}`);
      assert.deepEqual(state.units, { dim: 'in', wt: 'lbs' });
      assert.deepEqual(state.quote, { prefix: 'Q-', next: 1, validDays: 30 });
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
    [
      'line fields of the wrong kind go, those of the right kind stay',
      {
        history: [
          { ...ENTRY, pieces: [{ ...PIECE, Desc: 5, Type: 'Barrel', Nmfc: '156600', Hazmat: 'yes', Stack: false }] },
        ],
      },
      'history',
      [{ ...ENTRY, pieces: [{ ...PIECE, Nmfc: '156600', Stack: false }] }],
    ],
    [
      'details of the wrong kind go, those of the right kind stay',
      {
        history: [
          {
            ...ENTRY,
            details: { reference: 7, shipper: 'Acme', pickupDate: 'soon', accessorials: ['residential', 'x'] },
          },
        ],
      },
      'history',
      [{ ...ENTRY, details: { shipper: 'Acme', accessorials: ['residential'] } }],
    ],
    ['details that are no record', { history: [{ ...ENTRY, details: 'Acme' }] }, 'history', [ENTRY]],
    [
      'quote settings of the wrong kind',
      { quote: { prefix: 7, next: 0, validDays: 30.5 } },
      'quote',
      { prefix: 'Q-', next: 1, validDays: 30 },
    ],
    ['quote settings that are no record', { quote: 'Q-' }, 'quote', { prefix: 'Q-', next: 1, validDays: 30 }],
    [
      'bill of lading settings of the wrong kind',
      { bol: { prefix: '123456', next: 0 } },
      'bol',
      { prefix: '', station: '', next: 1 },
    ],
    ['bill of lading settings that are no record', { bol: 7 }, 'bol', { prefix: '', station: '', next: 1 }],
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
    ['a dock rounding of no known id', { dockRounding: 'quarter-inch' }, 'dockRounding', 'inch'],
    ['a dock rounding that is no text', { dockRounding: 1 }, 'dockRounding', 'inch'],
    ['a rated height under 60 in', { unstackableHeight: 59.9 }, 'unstackableHeight', 96],
    ['a rated height over 120 in', { unstackableHeight: 121 }, 'unstackableHeight', 96],
    ['a rated height as text', { unstackableHeight: '100' }, 'unstackableHeight', 96],
    ['a rated height of null', { unstackableHeight: null }, 'unstackableHeight', 96],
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
      const result = load(JSON.stringify({ theme: 'dark', ...stored }));
      assert.deepEqual(result.state[field], JSON.parse(JSON.stringify(expected)));
      assert.equal(result.unreadable, false);
      assert.equal(result.noticeDue, true);
      assert.ok(result.repairs.length > 0);
      // Every other field is as stored or as the defaults have it.
      assert.equal(result.state.theme, 'dark');
      const fields = [
        'branding',
        'history',
        'units',
        'defaults',
        'densityScale',
        'quote',
        'dockRounding',
        'unstackableHeight',
        'historyLimit',
      ];
      for (const other of fields.filter((f) => f !== field && !(f in stored))) {
        assert.deepEqual(result.state[other], defaultState()[other], other);
      }
    });
  }
});

test('records of the right shape need no repair', async (t) => {
  const cases = [
    ['the shorter entry shape', { history: [SHORT] }],
    // One empty value is a piece not fully entered, not a missing piece.
    ['the shorter shape with one empty field', { history: [{ ...SHORT, Weight: '' }] }],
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
    ['half-inch rounding', { dockRounding: 'half-inch' }],
    ['rounding off', { dockRounding: 'off' }],
    ['the lowest rated height', { unstackableHeight: 60 }],
    ['the highest rated height', { unstackableHeight: 120 }],
    ['a rated height between whole inches', { unstackableHeight: 100.5 }],
    [
      'line fields and details as the page writes them',
      {
        history: [
          {
            ...ENTRY,
            pieces: [{ ...PIECE, Desc: 'Steel brackets', Type: 'Crate', Nmfc: '156600', Hazmat: true, Stack: false }],
            details: { reference: 'Q-000124', consignee: 'Beta Ltd\nMain St 1', accessorials: ['appointment'] },
          },
        ],
      },
    ],
    ['quote settings', { quote: { prefix: 'ACME/', next: 124, validDays: 14 } }],
    ['bill of lading settings', { bol: { prefix: '0614141', station: '2', next: 42 } }],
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
  await t.test('bill of lading settings of before stations: no station, no repair', () => {
    const result = load(JSON.stringify({ bol: { prefix: '0614141', next: 42 } }));
    assert.deepEqual(result.repairs, []);
    assert.deepEqual(result.state.bol, { prefix: '0614141', station: '', next: 42 });
  });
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
      'storage under "tarnwickState.unreadable"; Settings → History saves it to a file.',
  );
  assert.equal(
    repairedStateNotice(repairs.slice(0, 1), null),
    'Part of the saved settings was damaged and has been repaired (the branding replaced by the default). The next change replaces the saved text.',
  );
});

// A field the page does not know rode along with every save: a large one
// made every save fail. It is set aside with the stored text instead.
test('unknown top-level fields are set aside, named in the repairs, and not written', () => {
  const stored =
    '{"zeta":{"a":[1,"x"]},"theme":"blue","7":true,"__proto__":{"polluted":1},"units":{"dim":"cm","wt":"kg"}}';
  const { state, repairs, noticeDue } = load(stored);
  assert.equal(state.polluted, undefined);
  assert.equal(Object.getPrototypeOf(state), Object.prototype);
  assert.equal(noticeDue, true);
  assert.deepEqual(repairs, [
    '"7", a field this page does not use, set aside',
    '"zeta", a field this page does not use, set aside',
    '"__proto__", a field this page does not use, set aside',
  ]);
  const text = serializeStateDocument(state);
  assert.equal(
    text,
    '{"theme":"blue","branding":{"name":"","color":"#2563eb","logo":""},"history":[],' +
      '"units":{"dim":"cm","wt":"kg"},"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic",' +
      '"quote":{"prefix":"Q-","next":1,"validDays":30},"bol":{"prefix":"","station":"","next":1},"dockRounding":"inch","unstackableHeight":96,"historyLimit":50}',
  );
  assert.deepEqual(load(text).repairs, []);
});

const MB = 1024 * 1024;

test('texts past their limits are set aside like damaged fields; texts at the limit are kept', async (t) => {
  const long = (n) => 'x'.repeat(n);
  const logo = (n) => `data:image/png;base64,${long(n - 22)}`;
  const entryWith = (over) => ({ history: [{ ...ENTRY, ...over }] });
  // [name, stored, field, value read, the repair named]
  const cases = [
    ['a 5 MB unknown field', { junk: long(5 * MB) }, 'branding', defaultState().branding, /"junk", a field/],
    [
      'a 5 MB business name',
      { branding: { name: long(5 * MB), color: '#123456', logo: '' } },
      'branding',
      { name: '', color: '#123456', logo: '' },
      /^the branding name set aside: 5242880 characters, more than 200$/,
    ],
    [
      'a 5 MB logo',
      { branding: { name: 'Acme', color: '#123456', logo: logo(5 * MB) } },
      'branding',
      { name: 'Acme', color: '#123456', logo: '' },
      /^the branding logo set aside/,
    ],
    [
      'a long colour',
      { branding: { name: 'Acme', color: long(33), logo: '' } },
      'branding',
      { name: 'Acme', color: '#2563eb', logo: '' },
      /^the branding color set aside/,
    ],
    ['a long theme', { theme: long(33) }, 'theme', 'light', /^the theme replaced/],
    [
      'a long piece value',
      entryWith({ pieces: [{ ...PIECE, W: long(65) }] }),
      'history',
      [{ ...ENTRY, pieces: [{ ...PIECE, W: '' }] }],
      /piece 1: W emptied/,
    ],
    ['a long default value', { defaults: { ...PIECE, L: long(65) } }, 'defaults', { ...PIECE, L: '' }, /L emptied/],
    ['a long density', entryWith({ Density: long(65) }), 'history', [], /dropped: the density text is too long/],
    [
      'a long time',
      entryWith({ timestamp: long(65) }),
      'history',
      [{ ...ENTRY, timestamp: undefined }],
      /the time was removed/,
    ],
    ['an entry over a megabyte', entryWith({ note: long(MB) }), 'history', [], /dropped: larger than a megabyte/],
  ];
  for (const [name, stored, field, expected, repair] of cases) {
    await t.test(name, () => {
      const { state, repairs, noticeDue } = load(JSON.stringify(stored));
      assert.deepEqual(state[field], JSON.parse(JSON.stringify(expected)));
      assert.equal(noticeDue, true);
      assert.equal(repairs.length, 1, repairs.join('; '));
      assert.match(repairs[0], repair);
    });
  }
  const atLimits = [
    ['a name of 200 characters', { branding: { name: long(200), color: long(32), logo: logo(1536 * 1024) } }],
    ['a theme of 32', { theme: long(32) }],
    ['entry texts of 64', entryWith({ Density: long(64), timestamp: long(64), pieces: [{ ...PIECE, H: long(64) }] })],
    ['an entry of just under a megabyte', entryWith({ note: long(MB - 400) })],
  ];
  for (const [name, stored] of atLimits) {
    await t.test(`kept: ${name}`, () => {
      const text = JSON.stringify(stored);
      const { state, repairs } = load(text);
      assert.deepEqual(repairs, []);
      assert.equal(serializeStateDocument(state), serializeStateDocument({ ...defaultState(), ...stored }));
    });
  }
});

test('a history over the chosen limit is cut to its newest entries on reading, with a notice', async (t) => {
  const history = Array.from({ length: 10_000 }, (_, i) => ({ ...ENTRY, timestamp: `2026-01-01T00:00:${i}Z` }));
  // [limit stored, entries stored, entries kept]
  const cases = [
    [undefined, 10_000, 50],
    [undefined, 50, 50],
    [500, 10_000, 500],
    [500, 500, 500],
    [5000, 600, 600],
    [50000, 10_000, 10_000],
  ];
  for (const [historyLimit, stored, kept] of cases) {
    await t.test(`${stored} entries, limit ${historyLimit ?? 'not stored'}`, () => {
      const { state, repairs, noticeDue } = load(JSON.stringify({ history: history.slice(0, stored), historyLimit }));
      assert.equal(noticeDue, kept < stored);
      assert.deepEqual(repairs, kept < stored ? [`the history cut to its newest ${kept} of ${stored} entries`] : []);
      assert.deepEqual(state.history, history.slice(0, kept));
    });
  }
});

test('a leading byte-order mark is read past; one anywhere else is no record', () => {
  const text = JSON.stringify({ theme: 'dark', history: [ENTRY] });
  const read = load(`\uFEFF${text}`);
  assert.equal(read.noticeDue, false);
  assert.equal(serializeStateDocument(read.state), serializeStateDocument(load(text).state));
  assert.equal(read.state.theme, 'dark');
  assert.equal(load(`\uFEFF\uFEFF${text}`).unreadable, true);
  assert.deepEqual(load('\uFEFF').state, defaultState());
});

test('the history limit a record holds is told apart from the default', async (t) => {
  const cases = [
    ['chosen', '{"historyLimit":5000}', 5000],
    ['the default, written', '{"historyLimit":50}', 50],
    ['none written', '{"theme":"dark"}', null],
    ['no limit', '{"historyLimit":60}', null],
    ['nothing stored', null, null],
    ['not a record', 'not json', null],
  ];
  for (const [name, text, limit] of cases) {
    await t.test(name, () => assert.equal(load(text).settingsLimit, limit));
  }
});
