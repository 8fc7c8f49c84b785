// Actions that share one turn: a click while one of them is still drawing
// its document is ignored. Returns a wrapper for each action of the group.
export function oneAtATime() {
  let busy = false;
  return (action) => async () => {
    if (busy) return;
    busy = true;
    try {
      await action();
    } finally {
      busy = false;
    }
  };
}
