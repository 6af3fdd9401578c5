#!/usr/bin/env node
// Measures the web build as a slow phone gets it: headless Chromium throttled to 150 ms round
// trips, 1.6 Mbit/s down and a CPU four times slower, a cold cache each time. Prints what the page
// downloads (raw, on the wire, and gzip -9 of each file) and, over several loads, the time from
// navigation to the first contentful paint (the loading bar) and to the game's first frame, with
// the steps between: when each file had arrived, and the page's marks of the start-up (main
// begins, the renderer is ready, the scene is built).
//
//   node tests/web/measure.js [--runs N] [--dir build/web]      (after scripts/web --build-only)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { ROOT, serve, launch } = require('./browser.js');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const RUNS = Number(option('--runs', 5));
const DIR = path.resolve(option('--dir', path.join(ROOT, 'build/web')));
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 0.75e6 / 8 };
const CPU = 4;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

async function load(address) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-measure-'));
  const context = await launch(profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', NETWORK);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU });
    const requests = new Map();
    cdp.on('Network.responseReceived', (e) => requests.set(e.requestId,
      { url: e.response.url, status: e.response.status, wire: 0 }));
    cdp.on('Network.loadingFinished', (e) => {
      const r = requests.get(e.requestId);
      if (r) r.wire = e.encodedDataLength;
    });
    await page.goto(`${address}?consent=accept`, { waitUntil: 'commit' });
    await page.waitForFunction('window.sabreFirstFrameAt > 0', null, { timeout: 120000, polling: 50 });
    // What the page fetches after the first frame (the manifest and its icon) counts as well.
    await page.waitForTimeout(2000);
    const times = await page.evaluate(() => {
      const steps = {};
      for (const r of performance.getEntriesByType('resource')) {
        const name = new URL(r.name).pathname.replace(/^\//, '');
        if (/^sabre/.test(name)) steps[`${name} arrived`] = r.responseEnd;
      }
      for (const m of performance.getEntriesByType('mark')) steps[m.name] = m.startTime;
      return {
        firstFrame: window.sabreFirstFrameAt,
        firstPaint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
        steps,
      };
    });
    return { ...times, requests: [...requests.values()] };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  if (!fs.existsSync(path.join(DIR, 'index.html'))) throw new Error(`no build in ${DIR}: run scripts/web --build-only`);
  const server = await serve(DIR);
  try {
    const runs = [];
    for (let i = 0; i < RUNS; ++i) runs.push(await load(server.address));

    console.log(`What the page downloads (${DIR}):`);
    let raw = 0, wire = 0, gz = 0, codeGz = 0;
    const seen = new Set();
    for (const r of runs[0].requests) {
      const name = new URL(r.url).pathname.replace(/^\//, '') || 'index.html';
      if (seen.has(name)) continue;
      seen.add(name);
      const file = path.join(DIR, name);
      if (r.status !== 200 || !fs.existsSync(file)) {
        console.log(`  ${name.padEnd(24)} HTTP ${r.status}`);
        continue;
      }
      const data = fs.readFileSync(file);
      const packed = zlib.gzipSync(data, { level: 9 }).length;
      raw += data.length;
      wire += r.wire;
      gz += packed;
      if (/\.(js|wasm)$/.test(name)) codeGz += packed;
      console.log(`  ${name.padEnd(24)} ${kb(data.length).padStart(10)} raw ${kb(r.wire).padStart(10)} on the wire ${kb(packed).padStart(10)} gzip -9`);
    }
    console.log(`  ${'all'.padEnd(24)} ${kb(raw).padStart(10)} raw ${kb(wire).padStart(10)} on the wire ${kb(gz).padStart(10)} gzip -9`);
    console.log(`  code (.js + .wasm): ${kb(codeGz)} gzip -9`);
    const fcp = runs.map((r) => r.firstPaint), frame = runs.map((r) => r.firstFrame);
    console.log(`Throttled: ${NETWORK.latency} ms round trip, ${NETWORK.downloadThroughput * 8 / 1e6} Mbit/s down, CPU ${CPU}x slower; ${RUNS} cold loads`);
    console.log(`  first contentful paint (the loading bar): median ${median(fcp).toFixed(0)} ms  (${fcp.map((t) => t.toFixed(0)).join(', ')})`);
    console.log(`  first frame of the game:                  median ${median(frame).toFixed(0)} ms  (${frame.map((t) => t.toFixed(0)).join(', ')})`);
    // Each step's median over the loads that had it, in the order of those medians.
    const names = [...new Set(runs.flatMap((r) => Object.keys(r.steps)))];
    const steps = names.map((name) => {
      const at = runs.map((r) => r.steps[name]).filter((t) => t !== undefined);
      return { name, at, median: median(at) };
    }).sort((a, b) => a.median - b.median);
    console.log('  steps (median ms from navigation):');
    for (const step of steps)
      console.log(`    ${step.name.padEnd(34)} ${step.median.toFixed(0).padStart(6)}  (${step.at.map((t) => t.toFixed(0)).join(', ')})`);
  } finally {
    server.stop();
  }
})().catch((e) => {
  console.error(`measure.js: ${e.message}`);
  process.exit(1);
});
