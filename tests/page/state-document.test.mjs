import { test } from 'node:test';
import assert from 'node:assert/strict';
import { defaultState, readStateDocument, serializeStateDocument } from '../../page/src/core/state-document.js';

const DEFAULT_TEXT =
  '{"theme":"light","branding":{"name":"","color":"#2563eb","logo":""},"history":[],' +
  '"units":{"dim":"in","wt":"lbs"},"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic"}';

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
    });
  }
});

test('the defaults are written as compact JSON in field order', () => {
  assert.equal(serializeStateDocument(defaultState()), DEFAULT_TEXT);
});

test('stored top-level fields replace the defaults; nested records whole', () => {
  const { state } = load('{"units":{"dim":"cm"},"theme":"dark","branding":{"name":"Acme"}}');
  assert.deepEqual(state.units, { dim: 'cm' });
  assert.deepEqual(state.branding, { name: 'Acme' });
  assert.equal(state.theme, 'dark');
  assert.equal(
    serializeStateDocument(state),
    '{"theme":"dark","branding":{"name":"Acme"},"history":[],"units":{"dim":"cm"},' +
      '"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic"}',
  );
});

test('units and defaults that hold no record are repaired, nothing else is', async (t) => {
  const cases = [null, false, 0, '""'];
  for (const value of cases) {
    await t.test(String(value), () => {
      const { state } = load(`{"units":${value},"defaults":${value},"theme":${value},"history":${value}}`);
      assert.deepEqual(state.units, { dim: 'in', wt: 'lbs' });
      assert.deepEqual(state.defaults, { L: '', W: '', H: '', Weight: '' });
      assert.equal(state.theme, JSON.parse(String(value)));
      assert.equal(state.history, JSON.parse(String(value)));
    });
  }
  const { state } = load('{"theme":"light"}');
  assert.equal(serializeStateDocument(state), DEFAULT_TEXT);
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
      '"units":{"dim":"cm","wt":"kg"},"defaults":{"L":"","W":"","H":"","Weight":""},"densityScale":"classic",' +
      '"7":true,"zeta":{"a":[1,"x"]},"__proto__":{"polluted":1}}',
  );
  assert.equal(serializeStateDocument(load(text).state), text);
});
