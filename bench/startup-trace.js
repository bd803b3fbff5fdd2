// Reading one traced page load for the start-up benchmark: a Chrome trace and a sampled CPU profile,
// both taken through the DevTools protocol, turned into where the time goes before the first
// painted frame (HTML parsing, each script block's compile and run, the start-up handler, style,
// layout, paint, raster, the display compositor) and into the time of named page functions.
'use strict';

const TRACE_CATEGORIES = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'v8',
  'v8.execute',
  'blink.user_timing',
  'loading',
  'viz',
];
const PROFILE_INTERVAL_US = 250;

// Starts tracing and sampling on `page` before it navigates; `finish()` stops both and returns
// { events, profile }.
async function startRecording(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: PROFILE_INTERVAL_US });
  await cdp.send('Tracing.start', { transferMode: 'ReturnAsStream', traceConfig: { includedCategories: TRACE_CATEGORIES } });
  await cdp.send('Profiler.start');
  return {
    async finish() {
      const { profile } = await cdp.send('Profiler.stop');
      const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
      await cdp.send('Tracing.end');
      const { stream } = await complete;
      const chunks = [];
      for (;;) {
        const part = await cdp.send('IO.read', { handle: stream });
        chunks.push(part.base64Encoded ? Buffer.from(part.data, 'base64').toString('utf8') : part.data);
        if (part.eof) break;
      }
      await cdp.send('IO.close', { handle: stream });
      await cdp.detach();
      const parsed = JSON.parse(chunks.join(''));
      return { events: parsed.traceEvents || parsed, profile };
    },
  };
}

// Start line (0-based, as the trace and the profile count) of each <script id="…"> of the document;
// inline scripts without an id are named "inline".
function scriptBlockLines(html) {
  const blocks = [];
  const re = /<script(?: id="([^"]+)")?>/g;
  let m;
  while ((m = re.exec(html))) {
    const line = html.slice(0, m.index).split('\n').length - 1;
    blocks.push({ name: m[1] || 'inline', line });
  }
  return blocks;
}

function blockAt(blocks, line) {
  let found = null;
  for (const b of blocks) if (b.line <= line) found = b;
  return found ? found.name : '?';
}

const sumDur = (events) => events.reduce((s, e) => s + (e.dur || 0), 0) / 1000;

// Duration of `events` not covered by their `inner` events (microseconds in, milliseconds out).
function selfTime(events, inner) {
  let total = 0;
  for (const e of events) {
    let covered = 0;
    for (const i of inner) if (i.tid === e.tid && i.ts >= e.ts && i.ts + i.dur <= e.ts + e.dur) covered += i.dur;
    total += e.dur - covered;
  }
  return total / 1000;
}

// Where the time goes between navigation start and the first contentful paint of `url`.
function traceBreakdown(events, url, blocks) {
  const nav = events.find((e) => e.name === 'navigationStart' && e.args && e.args.data && e.args.data.documentLoaderURL === url);
  if (!nav) throw new Error('no navigation of ' + url + ' in the trace');
  const fcp = events.find((e) => e.name === 'firstContentfulPaint' && e.ts > nav.ts && e.pid === nav.pid);
  if (!fcp) throw new Error('no first contentful paint in the trace');
  const rendererMain = events.find((e) => e.name === 'ParseHTML' && e.pid === nav.pid && e.ts >= nav.ts);
  const before = (e) => e.ph === 'X' && e.ts >= nav.ts && e.ts < fcp.ts;
  const main = events.filter((e) => before(e) && e.pid === nav.pid && e.tid === rendererMain.tid);
  const named = (name) => main.filter((e) => e.name === name);

  const scripts = named('EvaluateScript').filter((e) => e.args && e.args.data && e.args.data.url === url);
  const compiles = named('v8.compile');
  const perBlock = new Map();
  for (const s of scripts) {
    const name = blockAt(blocks, s.args.data.lineNumber - 1); // the trace counts lines from 1
    const compile = sumDur(compiles.filter((c) => c.ts >= s.ts && c.ts + c.dur <= s.ts + s.dur));
    const entry = perBlock.get(name) || { compile: 0, run: 0 };
    entry.compile += compile;
    entry.run += s.dur / 1000 - compile;
    perBlock.set(name, entry);
  }
  const frames = events.filter((e) => e.name === 'Display::DrawAndSwap' && e.ph === 'X' && e.ts >= nav.ts && e.ts < fcp.ts);
  const raster = events.filter((e) => e.name === 'RasterTask' && e.ph === 'X' && e.pid === nav.pid && e.ts >= nav.ts && e.ts < fcp.ts);
  const handler = named('EventDispatch').filter((e) => e.args && e.args.data && e.args.data.type === 'DOMContentLoaded');
  const parsed = events.find((e) => e.name === 'MarkDOMContent' && e.pid === nav.pid && e.ts >= nav.ts);
  return {
    firstFrame: (fcp.ts - nav.ts) / 1000,
    parsed: parsed ? (parsed.ts - nav.ts) / 1000 : undefined,
    parse: selfTime(named('ParseHTML'), scripts),
    styleSheets: sumDur(named('ParseAuthorStyleSheet')),
    blocks: perBlock,
    handler: sumDur(handler),
    timers: sumDur(named('TimerFire')),
    animationFrames: sumDur(named('FireAnimationFrame')),
    style: { count: named('UpdateLayoutTree').length, ms: sumDur(named('UpdateLayoutTree')) },
    layout: { count: named('Layout').length, ms: sumDur(named('Layout')) },
    paint: { count: named('Paint').length, ms: sumDur(named('PrePaint')) + sumDur(named('Paint')) },
    commit: sumDur(named('Commit')),
    gc: sumDur(named('MinorGC')) + sumDur(named('MajorGC')),
    raster: sumDur(raster),
    display: { count: frames.length, ms: sumDur(frames) },
    fcpTs: fcp.ts,
  };
}

// Time (ms) spent inside each named function (callees included) before `untilTs`, from a sampled
// profile: every sample counts once for each distinct name on its stack.
function functionTimes(profile, names, untilTs) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const wanted = new Set(names);
  const stackNames = new Map(); // node id → Set of wanted names on its stack
  const namesOf = (id) => {
    if (stackNames.has(id)) return stackNames.get(id);
    const node = byId.get(id);
    const up = parent.has(id) ? namesOf(parent.get(id)) : new Set();
    const own = wanted.has(node.callFrame.functionName) ? new Set([...up, node.callFrame.functionName]) : up;
    stackNames.set(id, own);
    return own;
  };
  const totals = Object.fromEntries(names.map((n) => [n, 0]));
  let t = profile.startTime;
  for (let i = 0; i < profile.samples.length; i++) {
    t += profile.timeDeltas[i];
    if (t >= untilTs) break;
    const next = i + 1 < profile.timeDeltas.length ? profile.timeDeltas[i + 1] : PROFILE_INTERVAL_US;
    for (const name of namesOf(profile.samples[i])) totals[name] += next / 1000;
  }
  return totals;
}

module.exports = { startRecording, scriptBlockLines, traceBreakdown, functionTimes };
