#!/usr/bin/env node
// Finds which of the code's functions the page runs up to its first frame and through the menu's
// first seconds, for the build to keep those in the code's first part (stage.py splits the rest
// off). The page in DIR is served with its sabre.wasm replaced by INSTRUMENTED (Binaryen's
// wasm-split --instrument of the same module) and opened in headless Chromium the ways a player
// meets it first: a first visit (the consent card), a return with the progress saved, in a
// language that needs the fonts' second parts. Touches land on the menu, as a thumb's would while the rest of the code
// is on its way (the game keeps them waiting until then), and the tests' build is asked where
// the game stands, as its tests ask. The profiles are merged into OUT.
//
//   node apps/web/profile.js DIR INSTRUMENTED OUT
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve, launch, sleep } = require('../../tests/web/browser.js');

const [dir, instrumented, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: profile.js DIR INSTRUMENTED OUT');
  process.exit(2);
}
// How long the menu runs after the first frame: its scale-ins, hints and idle animations.
const MENU_SECONDS = 4;
// Each browser's visits, one after the other, with what the visits before kept.
const BROWSERS = [[''], ['?consent=accept', '?consent=accept'], ['?consent=accept&lang=ru']];

// The page's instrumented module writes what ran into its memory; this hands it back as bytes.
const WRITE = `(() => {
  const exports = Module.asm;
  const memory = Object.values(exports).find((e) => e instanceof WebAssembly.Memory);
  const size = 1 << 20, at = Module._malloc(size);
  const n = exports.__write_profile(at, size);
  return Array.from(new Uint8Array(memory.buffer, at, n));
})()`;

async function visit(context, address, file) {
  const page = context.pages()[0] || await context.newPage();
  const cdp = await context.newCDPSession(page);
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(address);
  await page.waitForFunction('window.sabreFirstFrameAt > 0', null, { timeout: 60000, polling: 10 });
  const { width, height } = page.viewportSize();
  const touch = (type, x) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: height * 0.62, id: 1 }] });
  // A thumb already down as the first frame comes (on the consent card, while it is up), held.
  await touch('touchStart', width / 2);
  for (let i = 0; i < 8; ++i) {
    await sleep(125);
    await touch('touchMove', width * (0.5 + 0.02 * i));
  }
  await touch('touchEnd');
  for (let i = 0; i < MENU_SECONDS * 4; ++i) {
    if (i % 4 === 0) await touch('touchStart', width / 2);
    if (i % 4 === 1) await touch('touchMove', width * 0.6);
    if (i % 4 === 2) await touch('touchEnd');
    // The tests' build answers the tests on the menu too.
    await page.evaluate(() => window.Module.sabreState && [Module.sabreState(),
      Module.sabreControl('Info/settings')]);
    await sleep(250);
  }
  if (problems.length) throw new Error(`the page failed: ${problems.join('; ')}`);
  const { result } = await cdp.send('Runtime.evaluate', { expression: WRITE, returnByValue: true });
  fs.writeFileSync(file, Buffer.from(result.value));
  await cdp.detach();
}

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-profile-'));
  try {
    // The page as staged, with the instrumented code and no compressed copy of the code.
    const site = path.join(work, 'site');
    fs.cpSync(dir, site, { recursive: true });
    for (const name of fs.readdirSync(site))
      if (/^sabre(-2)?\.wasm/.test(name)) fs.rmSync(path.join(site, name));
    fs.copyFileSync(instrumented, path.join(site, 'sabre.wasm'));
    const server = await serve(site);
    const profiles = [];
    try {
      for (const [i, visits] of BROWSERS.entries()) {
        const context = await launch(path.join(work, `browser-${i}`));
        try {
          await context.addInitScript(() => { window.sabreProfiling = true; });
          for (const [j, query] of visits.entries()) {
            const file = path.join(work, `visit-${i}-${j}.profile`);
            await visit(context, server.address + query, file);
            profiles.push(file);
          }
        } finally {
          await context.close();
        }
      }
    } finally {
      server.stop();
    }
    execFileSync('wasm-split', ['--merge-profiles', ...profiles, '-o', out], { stdio: 'inherit' });
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(`profile.js: ${e.message}`);
  process.exit(1);
});
