// The one table the benchmark prints: rows of text cells, columns padded.
export class Table {
  constructor(header) {
    this.header = header;
    this.rows = [];
  }

  section(title) {
    this.rows.push({ title });
  }

  row(cells) {
    this.rows.push({ cells });
  }

  toString() {
    const widths = this.header.map((h, i) =>
      Math.max(h.length, ...this.rows.filter((r) => r.cells).map((r) => String(r.cells[i] ?? '').length)),
    );
    const line = (cells) =>
      cells
        .map((cell, i) => (i === 0 ? String(cell ?? '').padEnd(widths[i]) : String(cell ?? '').padStart(widths[i])))
        .join('  ')
        .trimEnd();
    const rule = '-'.repeat(widths.reduce((sum, w) => sum + w + 2, -2));
    const out = [line(this.header), rule];
    for (const row of this.rows) out.push(row.title ? `${row.title}` : line(row.cells));
    return out.join('\n');
  }
}
