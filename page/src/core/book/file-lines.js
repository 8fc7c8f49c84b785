// An entry's lines in the quote book file. The piece column writes a line of
// Qty n as n units, so that any reader takes the same totals from it; the
// Lines column holds an object for each of those units, in the same order.
// A line's first unit names the line's Qty and carries every field of the
// line; the units after it carry its fields but its packages, which belong
// to the line: a reader that pairs units with objects one to one (this
// program before it wrote Qty) counts the packages once too.
//
// Files written before that hold every unit's fields, its packages
// included, and no Qty: a line of Qty 2 and 16 cartons as two identical
// units of 16 cartons each. Their identical neighbours are read back as one
// line, so those cartons are 16 again, not 32.
import { MAX_QUANTITY, QTY_FIELD, readQuantity, storedQuantity } from '../measure/quantity.js';
import { copyPiece } from '../measure/piece.js';
import { setLineFields } from '../shipment/line-fields.js';

const PACKAGE_FIELDS = ['Packages', 'PackageType'];

const withoutPackages = (fields) =>
  Object.fromEntries(Object.entries(fields).filter(([field]) => !PACKAGE_FIELDS.includes(field)));

// The Lines column's objects for the entry's lines, one a unit.
export function fileLineUnits(lines) {
  return lines.flatMap((line) => {
    const fields = setLineFields(line);
    const units = storedQuantity(line);
    return [{ [QTY_FIELD]: units, ...fields }, ...Array.from({ length: units - 1 }, () => withoutPackages(fields))];
  });
}

// Spans of units that make one line, each { start, count, fields }, as the
// objects' Qty say.
function countedSpans(units, objects) {
  const spans = [];
  for (let start = 0; start < units.length;) {
    const object = objects[start] ?? {};
    const count = readQuantity(object[QTY_FIELD]) ?? 1;
    spans.push({ start, count, fields: setLineFields(object) });
    start += count;
  }
  return spans;
}

// Spans of an earlier file, which names no Qty: runs of neighbours with the
// same measures and fields, as it wrote a line's units (never more than a
// line holds).
function repeatedSpans(units, objects) {
  const fields = units.map((_, i) => setLineFields(objects[i] ?? {}));
  const keys = units.map((unit, i) => JSON.stringify([copyPiece(unit), fields[i]]));
  const spans = [];
  for (let start = 0; start < units.length;) {
    let count = 1;
    while (start + count < units.length && count < MAX_QUANTITY && keys[start + count] === keys[start]) count += 1;
    spans.push({ start, count, fields: fields[start] });
    start += count;
  }
  return spans;
}

const sameMeasures = (a, b) => a.L === b.L && a.W === b.W && a.H === b.H && a.Weight === b.Weight;

// One line's units as pieces: one with its Qty, or, where the file wrote a
// unit apart (the last unit of a converted line can take up the rounding,
// see file-pieces.js), a piece for each run of equal measures, the line's
// packages on the first.
function spanLines(units, fields) {
  const runs = [];
  for (const unit of units) {
    const last = runs[runs.length - 1];
    if (last && sameMeasures(last.unit, unit)) last.count += 1;
    else runs.push({ unit, count: 1 });
  }
  return runs.map(({ unit, count }, k) => ({
    ...copyPiece(unit),
    ...(count > 1 ? { [QTY_FIELD]: String(count) } : {}),
    ...(k === 0 ? fields : withoutPackages(fields)),
  }));
}

// The entry's lines from the units its piece column gave and the objects of
// its Lines column. Without a list every unit stays a piece of its own, as
// files without the column always read.
export function linesOfUnits(units, objects) {
  if (objects.length === 0) return units;
  const named = objects.some((object) => Object.hasOwn(object, QTY_FIELD));
  const spans = named ? countedSpans(units, objects) : repeatedSpans(units, objects);
  return spans.flatMap(({ start, count, fields }) => spanLines(units.slice(start, start + count), fields));
}
