#!/usr/bin/env node
// Measures the web build as a slow phone gets it: headless Chromium throttled to 150 ms round
// trips, 1.6 Mbit/s down and a CPU four times slower. Each run takes a fresh browser profile and
// visits three times: cold (an empty cache), then again (the service worker's copy), each time
// touching the screen from the first frame on until the game takes the touch; then once more,
// resting on the menu for two seconds before the touch, for the longest frame before the first
// run and the menu's frame rate. Prints the medians: time from navigation to the first frame and to the first accepted
// touch, the bytes that came over the network before the first frame, the longest frame, and
// what the cold page downloads. With --peer DIR, the page in DIR (bench/web-peer: one three.js
// cube) is measured the same way in the same run, and the ratio of the first frames printed;
// with --before DIR, another build of the game (an older one) too, for a before-and-after table.
//
//   node tests/web/measure.js [--runs N] [--dir build/web] [--peer build/web-peer]
//                             [--before DIR] [--query '&dpr=3']
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { ROOT, serve, launch, sleep } = require('./browser.js');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const RUNS = Number(option('--runs', 5));
// More page options for the game, e.g. --query '&dpr=3' to draw at the phone's full pixel ratio.
const QUERY = option('--query', '');
const DIR = path.resolve(option('--dir', path.join(ROOT, 'build/web')));
const PEER = option('--peer', null) && path.resolve(option('--peer'));
const BEFORE = option('--before', null) && path.resolve(option('--before'));
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 0.75e6 / 8 };
const CPU = 4;
// Where a thumb rests to run, in the page's viewport.
const AT = { x: 0.5, y: 0.62 };

const median = (values) => {
  const known = values.filter((v) => typeof v === 'number' && Number.isFinite(v));
  return known.length ? [...known].sort((a, b) => a - b)[Math.floor(known.length / 2)] : undefined;
};
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// The longest gap between animation frames from the first frame of the game until
// sabreStopFrames is set, and how many frames there were.
const FRAMES = () => {
  window.sabreLongestFrame = 0;
  window.sabreFrames = 0;
  let last;
  const step = (t) => {
    if (window.sabreFirstFrameAt > 0 && !window.sabreStopFrames) {
      if (last !== undefined) window.sabreLongestFrame = Math.max(window.sabreLongestFrame, t - last);
      last = t;
      ++window.sabreFrames;
    }
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
};

// The game takes a touch when it starts the run (its mark; the player's build has no test
// hooks, an older build only its state); the peer page when its listener sees it.
const ACCEPTED = {
  game: 'performance.getEntriesByName("sabre-first-run").length > 0 || (!!window.Module && ' +
    '!!Module.sabreState && JSON.parse(Module.sabreState()).state == "Run")',
  peer: 'window.sabreTouchedAt > 0',
};

async function evaluate(cdp, expression) {
  const { result } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
  return result.value;
}

// Touches from now on, 150 ms a touch, until one is taken; the page's time of the touch that was.
async function firstAcceptedTouch(cdp, page, kind) {
  const { width, height } = page.viewportSize();
  const end = Date.now() + 30000;
  while (Date.now() < end) {
    const at = await evaluate(cdp, 'performance.now()');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
      touchPoints: [{ x: width * AT.x, y: height * AT.y, id: 1 }] });
    const until = Date.now() + 150;
    let taken = false;
    while (!taken && Date.now() < until) taken = await evaluate(cdp, ACCEPTED[kind]);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    if (taken) return at;
  }
  return undefined;
}

async function visit(page, cdp, address, kind, restFirst) {
  const requests = new Map();
  const onResponse = (e) => requests.set(e.requestId, { url: e.response.url, status: e.response.status,
    wire: 0, fromWorker: e.response.fromServiceWorker });
  const onFinished = (e) => {
    const r = requests.get(e.requestId);
    if (r) r.wire = e.encodedDataLength;
  };
  cdp.on('Network.responseReceived', onResponse);
  cdp.on('Network.loadingFinished', onFinished);
  try {
    await page.goto(address, { waitUntil: 'commit' });
    await page.waitForFunction('window.sabreFirstFrameAt > 0', null, { timeout: 120000, polling: 10 });
    let menuFps;
    if (restFirst) {
      const before = await evaluate(cdp, '[window.sabreFrames, performance.now()]');
      await sleep(2000);
      const after = await evaluate(cdp, '[window.sabreFrames, performance.now()]');
      menuFps = (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
    }
    const touch = await firstAcceptedTouch(cdp, page, kind);
    await evaluate(cdp, 'window.sabreStopFrames = true');
    const out = await evaluate(cdp, `(() => {
      const frame = window.sabreFirstFrameAt, steps = {};
      // What crossed the network (headers and compressed bodies) before the first frame; a file
      // from the service worker or the browser's cache counts nothing.
      let wire = 0;
      for (const r of performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))) {
        if (r.responseEnd <= frame) wire += r.transferSize || 0;
        const name = new URL(r.name).pathname.replace(/^\\//, '');
        if (/^sabre/.test(name)) steps[name + ' arrived'] = r.responseEnd;
      }
      for (const m of performance.getEntriesByType('mark')) steps[m.name] = m.startTime;
      return { firstFrame: frame, wire, steps, longestFrame: window.sabreLongestFrame,
        firstPaint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime };
    })()`);
    // What the page fetches after the first frame (the manifest, its icons, the worker's copy)
    // counts in the list of downloads.
    await sleep(restFirst ? 0 : 1500);
    return { ...out, touch, menuFps, requests: [...requests.values()] };
  } finally {
    cdp.off('Network.responseReceived', onResponse);
    cdp.off('Network.loadingFinished', onFinished);
  }
}

// One run: a fresh profile, a cold visit, a repeat visit, a visit that rests on the first screen.
async function run(address, kind) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-measure-'));
  const context = await launch(profile);
  try {
    await context.addInitScript(FRAMES);
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', NETWORK);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU });
    const cold = await visit(page, cdp, address, kind, false);
    if (kind === 'game') {
      // The repeat visit is the one the service worker serves (a build without one: the cache's).
      await page.waitForFunction(`navigator.serviceWorker.getRegistration().then((r) => !r ||
        navigator.serviceWorker.ready.then(() => caches.has('sabre-' + window.sabreVersion)))`, null,
      { timeout: 120000 });
    }
    const repeat = await visit(page, cdp, address, kind, false);
    const rested = await visit(page, cdp, address, kind, true);
    return { cold, repeat, rested };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The pages' runs taken in turn (one run of each, then the next round), so that a machine that
// gets busier or quieter part way weighs on every page alike. Returns each page's runs.
async function measure(pages) {
  const servers = [];
  try {
    for (const { dir } of pages) {
      if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`no page in ${dir}`);
      servers.push(await serve(dir));
    }
    const runs = pages.map(() => []);
    for (let i = 0; i < RUNS; ++i) {
      for (const [k, { query, kind }] of pages.entries())
        runs[k].push(await run(`${servers[k].address}${query}`, kind));
    }
    return runs;
  } finally {
    for (const server of servers) server.stop();
  }
}

function downloads(dir, requests) {
  console.log(`What the cold page downloads (${dir}):`);
  let raw = 0, wire = 0;
  const seen = new Set();
  for (const r of requests) {
    const name = new URL(r.url).pathname.replace(/^\//, '') || 'index.html';
    if (seen.has(name) || r.fromWorker) continue;
    seen.add(name);
    const file = path.join(dir, name);
    const size = r.status === 200 && fs.existsSync(file) ? fs.statSync(file).size : 0;
    raw += size;
    wire += r.wire;
    console.log(`  ${name.padEnd(24)} HTTP ${r.status} ${kb(size).padStart(10)} raw ${kb(r.wire).padStart(10)} on the wire`);
  }
  console.log(`  ${'all'.padEnd(33)} ${kb(raw).padStart(10)} raw ${kb(wire).padStart(10)} on the wire`);
}

// name -> [values of the runs]
function figures(runs) {
  const out = {};
  for (const visit of ['cold', 'repeat']) {
    const at = runs.map((r) => r[visit]);
    out[`${visit}: first frame (ms)`] = at.map((v) => v.firstFrame);
    out[`${visit}: first accepted touch (ms)`] = at.map((v) => v.touch);
    out[`${visit}: touch after the first frame (ms)`] = at.map((v) => v.touch - v.firstFrame);
    out[`${visit}: KB before the first frame`] = at.map((v) => v.wire / 1024);
    out[`${visit}: longest frame until the run (ms)`] = at.map((v) => v.longestFrame);
  }
  out['resting 2 s on the menu: longest frame until the run (ms)'] = runs.map((r) => r.rested.longestFrame);
  out['resting 2 s on the menu: frames per second'] = runs.map((r) => r.rested.menuFps);
  return out;
}

(async () => {
  const pages = [{ dir: DIR, query: `?consent=accept${QUERY}`, kind: 'game' }];
  if (BEFORE) pages.push({ dir: BEFORE, query: `?consent=accept${QUERY}`, kind: 'game' });
  if (PEER) pages.push({ dir: PEER, query: '', kind: 'peer' });
  const measured = await measure(pages);
  const game = measured[0];
  const before = BEFORE ? measured[1] : null;
  const peer = PEER ? measured[measured.length - 1] : null;

  downloads(DIR, game[0].cold.requests);
  console.log(`Throttled: ${NETWORK.latency} ms round trip, ${NETWORK.downloadThroughput * 8 / 1e6} Mbit/s down, ` +
    `CPU ${CPU}x slower; medians of ${RUNS} runs (each run's figures in brackets)`);
  const ours = figures(game), theirs = peer && figures(peer), older = before && figures(before);
  const fmt = (v) => (v === undefined ? '-' : v.toFixed(v < 100 && !Number.isInteger(v) ? 1 : 0));
  console.log(`  ${''.padEnd(58)} ${before ? 'before'.padStart(8) : ''}${'game'.padStart(8)}` +
    `${peer ? 'peer'.padStart(8) : ''}`);
  for (const name of Object.keys(ours)) {
    const line = `  ${name.padEnd(58)} ${before ? fmt(median(older[name])).padStart(8) : ''}` +
      `${fmt(median(ours[name])).padStart(8)}` + (peer ? fmt(median(theirs[name])).padStart(8) : '');
    console.log(`${line}   (${ours[name].map(fmt).join(', ')})`);
  }
  for (const visit of ['cold', 'repeat']) {
    const steps = game.map((r) => r[visit].steps);
    const names = [...new Set(steps.flatMap((s) => Object.keys(s)))];
    console.log(`  the ${visit} start, step by step (median ms from navigation):`);
    for (const { name, at } of names.map((name) => ({ name, at: median(steps.map((s) => s[name])) }))
      .sort((a, b) => a.at - b.at))
      console.log(`    ${name.padEnd(34)} ${fmt(at).padStart(6)}`);
  }
  if (peer) {
    const ratio = median(ours['cold: first frame (ms)']) / median(theirs['cold: first frame (ms)']);
    console.log(`Cold first frame, game / one-cube three.js page: ${ratio.toFixed(2)}`);
    if (before) {
      const was = median(older['cold: first frame (ms)']) / median(theirs['cold: first frame (ms)']);
      console.log(`  (before: ${was.toFixed(2)})`);
    }
  }
})().catch((e) => {
  console.error(`measure.js: ${e.message}`);
  process.exit(1);
});
