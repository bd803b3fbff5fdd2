// A fake clock for page code run in a VM context: pass its setTimeout/clearTimeout as globals to
// loadPage, then advance time with tick(ms); due callbacks run in due-time order.
'use strict';

function createFakeClock() {
  let now = 0;
  let nextId = 1;
  const timers = new Map(); // id → { at, fn, args }
  const clock = {
    get now() {
      return now;
    },
    get pending() {
      return timers.size;
    },
    setTimeout(fn, ms = 0, ...args) {
      const id = nextId++;
      timers.set(id, { at: now + Math.max(0, Number(ms) || 0), fn, args });
      return id;
    },
    clearTimeout(id) {
      timers.delete(id);
    },
    // Advances the clock by `ms`, running every callback that falls due on the way.
    tick(ms) {
      const end = now + ms;
      for (;;) {
        let dueId = null;
        let due = null;
        for (const [id, t] of timers) {
          if (t.at <= end && (due === null || t.at < due.at)) {
            dueId = id;
            due = t;
          }
        }
        if (due === null) break;
        timers.delete(dueId);
        now = due.at;
        due.fn(...due.args);
      }
      now = end;
    },
  };
  clock.globals = { setTimeout: clock.setTimeout, clearTimeout: clock.clearTimeout };
  return clock;
}

module.exports = { createFakeClock };
