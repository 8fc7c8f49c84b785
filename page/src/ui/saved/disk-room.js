// Asks the host whether the disk that holds the page's storage is full. The
// engine names a write that ran out of room only as an aborted transaction,
// and local storage writes behind without a word, so the page asks after
// such a write. Without the host (or when it cannot tell) the answer is no.
import { lacksRoomFor } from '../../core/saved/disk-room.js';

export async function diskIsFull(bytes) {
  const host = window.webkit?.messageHandlers?.storageRoom;
  if (!host) return false;
  try {
    return lacksRoomFor(await host.postMessage(null), bytes);
  } catch {
    return false;
  }
}
