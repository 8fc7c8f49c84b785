// Undo and redo of whole-list changes: a stack of the records the editor
// held before each change, and of those it held before each undo. Records
// are kept as given; whoever records must not change them afterwards (the
// editor replaces a piece rather than editing it, so records share pieces).
const UNDO_DEPTH = 100;

export class UndoStack {
  #past = [];
  #future = [];
  #depth;

  constructor(depth = UNDO_DEPTH) {
    this.#depth = depth;
  }

  // `before` is what the change is about to replace. A new change forgets
  // whatever had been undone; past the depth the oldest step goes.
  record(before) {
    this.#past.push(before);
    if (this.#past.length > this.#depth) this.#past.shift();
    this.#future.length = 0;
  }

  // The record to go back to, or null; `current` becomes the redo step.
  undo(current) {
    if (this.#past.length === 0) return null;
    this.#future.push(current);
    return this.#past.pop();
  }

  // The record undone last, or null; `current` becomes the undo step again.
  redo(current) {
    if (this.#future.length === 0) return null;
    this.#past.push(current);
    return this.#future.pop();
  }

  get canUndo() {
    return this.#past.length > 0;
  }

  get canRedo() {
    return this.#future.length > 0;
  }
}
