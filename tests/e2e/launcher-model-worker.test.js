// The model worker in the launcher's own web view (WebKitGTK), driven through WebDriver: a worker
// made from the page's scripts loads there and evaluates saved builds and choices exactly as the page does.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('../helpers/launcher');
const { workerRoundTrip, ROUND_TRIP_RECORDS, ROUND_TRIP_CHOICES } = require('../helpers/worker-round-trip');

test('in the launcher\'s web view a worker made from the page evaluates saved builds and choices exactly as the page does', async (t) => {
  const profile = h.makeProfile();
  t.after(profile.remove);
  const result = await h.withSession(profile, async (session) => {
    await h.waitFor('the calculator to start', () => session.execute('return document.body.style.opacity === "1"'));
    // WebDriver's synchronous script cannot wait for the worker: the answer is left on the page.
    await session.execute(`window.__roundTrip = null;
      (${workerRoundTrip})(arguments[0]).then((r) => { window.__roundTrip = r; }, (e) => { window.__roundTrip = { error: String(e) }; });`,
    [[ROUND_TRIP_RECORDS, ROUND_TRIP_CHOICES]]);
    return h.waitFor('the worker\'s answers', () => session.execute('return window.__roundTrip'), 120000, 500);
  });
  assert.equal(result.error, undefined);
  assert.deepEqual(result.differences, []);
  assert.ok(result.compared > 1000, `compared ${result.compared} cells`);
  assert.match(result.refused, /0_C3 is a formula cell/);
});
