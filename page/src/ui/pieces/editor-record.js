// What the editor holds, recorded before each change of the list as a
// whole so that it can be undone, and who hears of such changes.
import { session } from '../../session.js';
import { UndoStack } from '../../core/shipment/undo-stack.js';

export const undoStack = new UndoStack();
let onPiecesChanged = () => {};

// What the editor holds: the shipment record (its pieces shared, as they are
// never edited in place; its details copied) and the units its values are in.
export const editorRecord = () => ({
  shipment: { pieces: session.shipment.pieces.slice(), details: { ...session.shipment.details } },
  units: { ...session.appState.units },
});

// Called right before a change of the list as a whole (also by the actions
// that replace it: Clear, a restore, the default piece).
export function recordPiecesChange(before = editorRecord()) {
  undoStack.record(before);
}

// `listener` follows every change of the shipment made other than by typing
// or a click (paste, undo).
export function listenToPiecesChanges(listener) {
  onPiecesChanged = listener;
}

export const piecesChanged = () => onPiecesChanged();
