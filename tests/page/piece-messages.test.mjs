import { test } from 'node:test';
import assert from 'node:assert/strict';
import { FIELD_FAULTS, fieldFault, fieldLabel, fieldMessage } from '../../page/src/core/measure/piece-messages.js';
import { classAnnouncement } from '../../page/src/core/classes/announcement.js';

const IN_LBS = { dim: 'in', wt: 'lbs' };

test('why a field failed', () => {
  const cases = [
    // value as stored, the field's own state, fault
    ['', {}, FIELD_FAULTS.notPositive],
    ['0', {}, FIELD_FAULTS.notPositive],
    ['-3', {}, FIELD_FAULTS.notPositive],
    [Number.NaN, {}, FIELD_FAULTS.notPositive],
    // "48,5" in a number field: it reports empty text and a bad input
    ['', { badInput: true, typedComma: true }, FIELD_FAULTS.decimalComma],
    // unreadable text without a comma ("1e", "--") is no decimal-mark slip
    ['', { badInput: true }, FIELD_FAULTS.notPositive],
    // a comma typed and then replaced by valid text is forgotten
    ['48.5', { typedComma: true }, FIELD_FAULTS.outOfRange],
    // a readable positive value fails only by its size: past what a piece
    // can be in its units, or past the range of numbers
    ['1e200', {}, FIELD_FAULTS.outOfRange],
    [1e-200, {}, FIELD_FAULTS.outOfRange],
    ['1e200', { field: 'L', units: IN_LBS }, FIELD_FAULTS.pastLimit],
    ['1000.5', { field: 'H', units: IN_LBS }, FIELD_FAULTS.pastLimit],
    ['1000.5', { field: 'H', units: { dim: 'cm', wt: 'lbs' } }, FIELD_FAULTS.outOfRange],
    ['22681', { field: 'Weight', units: { dim: 'in', wt: 'kg' } }, FIELD_FAULTS.pastLimit],
    ['22681', { field: 'Weight', units: IN_LBS }, FIELD_FAULTS.outOfRange],
  ];
  for (const [value, state, fault] of cases) {
    assert.equal(fieldFault(value, state), fault, `${String(value)} ${JSON.stringify(state)}`);
  }
});

test('the message names the piece, the field and the reason', () => {
  const cases = [
    [1, 'H', FIELD_FAULTS.notPositive, 'Piece 2: height must be a number greater than 0'],
    [0, 'L', FIELD_FAULTS.notPositive, 'Piece 1: length must be a number greater than 0'],
    [
      2,
      'W',
      FIELD_FAULTS.decimalComma,
      'Piece 3: width must be a number greater than 0 (use a point for decimals: 48.5, not 48,5)',
    ],
    [9, 'Weight', FIELD_FAULTS.outOfRange, 'Piece 10: weight is too large or too small to calculate with'],
    [
      0,
      'W',
      FIELD_FAULTS.pastLimit,
      'Piece 1: width is past what any LTL piece can be: at most 2,540 cm (1,000 in)',
      { dim: 'cm', wt: 'lbs' },
    ],
    [
      1,
      'Weight',
      FIELD_FAULTS.pastLimit,
      'Piece 2: weight is past what any LTL piece can be: at most 50,000 lbs (22,680 kg)',
      IN_LBS,
    ],
    // a long list groups the piece number by thousands
    [4811, 'H', FIELD_FAULTS.notPositive, 'Piece 4,812: height must be a number greater than 0'],
    // a quantity fails for not being a whole count, whatever its value
    [1, 'Qty', FIELD_FAULTS.outOfRange, 'Piece 2: quantity must be a whole number from 1 to 999'],
    [0, 'Qty', FIELD_FAULTS.notPositive, 'Piece 1: quantity must be a whole number from 1 to 999'],
  ];
  for (const [index, field, fault, text, units] of cases) assert.equal(fieldMessage(index, field, fault, units), text);
});

test('accessible names of the piece fields follow the units', () => {
  const cases = [
    [1, 'H', { dim: 'in', wt: 'lbs' }, 'Piece 2 height, inches'],
    [0, 'L', { dim: 'cm', wt: 'lbs' }, 'Piece 1 length, centimetres'],
    [0, 'W', { dim: 'in', wt: 'kg' }, 'Piece 1 width, inches'],
    [4, 'Weight', { dim: 'cm', wt: 'kg' }, 'Piece 5 weight, kilograms'],
    [4, 'Weight', { dim: 'in', wt: 'lbs' }, 'Piece 5 weight, pounds'],
    [9999, 'L', { dim: 'in', wt: 'lbs' }, 'Piece 10,000 length, inches'],
  ];
  for (const [index, field, units, label] of cases) assert.equal(fieldLabel(index, field, units), label);
});

test('a shown class is announced with its density in words', () => {
  assert.equal(classAnnouncement('100', '9.11'), 'Class 100, density 9.11 pounds per cubic foot');
  assert.equal(classAnnouncement('77.5', '13.50'), 'Class 77.5, density 13.50 pounds per cubic foot');
});
