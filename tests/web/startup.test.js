// How the page starts: the service worker's copy of the build (a reload with no network plays, a
// new build replaces the old one whole), remote tuning that comes late, and the first touch,
// which the menu takes at once.
'use strict';
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, test } = require('node:test');
const { ROOT, serve, launch, Phone, playLevel, sleep } = require('./browser.js');

const WEB = process.env.SABRE_WEB_DIR || path.join(ROOT, 'build/web-hooks');
// Where scripts/web builds: the tests' code and the subset fonts that stage.py packs.
const CMAKE = process.env.SABRE_WEB_CMAKE_DIR || path.join(ROOT, 'build/web-cmake');
const CODE = path.join(CMAKE, 'out-hooks');

// A copy of the staged build in a folder of its own, served by a server of its own, so that a
// test can stage another build into it or take the server away.
async function withSite(body, options) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-site-'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-web-'));
  fs.cpSync(WEB, dir, { recursive: true });
  const site = { dir, server: await serve(dir) };
  const context = await launch(profile, options);
  try {
    await body(context, site);
  } finally {
    await context.close();
    site.server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Stages a build with the same code and one more (unused) asset file into `out`: a new version.
function stageAnother(out, marker) {
  const assets = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-assets-'));
  try {
    fs.cpSync(path.join(ROOT, 'assets'), assets, { recursive: true });
    fs.writeFileSync(path.join(assets, 'build-marker.txt'), marker);
    const fonts = path.join(CMAKE, 'platform_gl/fonts');
    const result = spawnSync('python3', [path.join(ROOT, 'apps/web/stage.py'),
      '--code', CODE, '--page', path.join(ROOT, 'apps/web'), '--assets', assets,
      '--fonts', path.join(fonts, 'DejaVuSans.subset.ttf'), path.join(fonts, 'DejaVuSans-Bold.subset.ttf'),
      '--fonts-more', path.join(fonts, 'DejaVuSans.more.ttf'), path.join(fonts, 'DejaVuSans-Bold.more.ttf'),
      '--profile', path.join(CMAKE, 'sabre-web-hooks.profile'), '--out', out], { encoding: 'utf8' });
    assert.equal(result.status, 0, `stage.py: ${result.stderr}`);
  } finally {
    fs.rmSync(assets, { recursive: true, force: true });
  }
}

// The build the page runs, the service worker's caches, and the versions of the build's files
// the page fetched.
const WHAT_RUNS = `(async () => ({
  version: window.sabreVersion,
  caches: (await caches.keys()).filter((k) => k.startsWith('sabre-')),
  fetched: [...new Set(performance.getEntriesByType('resource')
    .map((r) => new URL(r.name).searchParams.get('v')).filter((v) => v))],
}))()`;

// Resolves when this build's worker controls the page and holds the whole build.
const OFFLINE_READY = `navigator.serviceWorker.ready.then(async () =>
  !!navigator.serviceWorker.controller && await caches.has('sabre-' + window.sabreVersion))`;

// Asks the browser to look for a new worker now; resolves to what became of it.
const UPDATE = `navigator.serviceWorker.getRegistration().then((r) => new Promise((resolve) => {
  r.addEventListener('updatefound', () => {
    const w = r.installing;
    w.addEventListener('statechange', () => {
      if (w.state === 'redundant' || w.state === 'activated') resolve(w.state);
    });
  }, { once: true });
  r.update().catch((e) => resolve('update failed: ' + e.message));
}))`;

const problems = (phone) => phone.errors().filter((m) =>
  !/remote-config\.json|Failed to load resource|ERR_CONNECTION_REFUSED|Failed To Display Banner/.test(m.text));

describe('offline', () => {
  test('with no network a reload plays a level from the kept build, and the progress stays',
    { timeout: 420000 }, async () => {
      await withSite(async (context, site) => {
        const phone = await Phone.open(context, `${site.server.address}?consent=accept&ads=fail`);
        await phone.waitFor(OFFLINE_READY, 30000, 'the service worker to keep the build');
        site.server.stop();  // airplane mode: nothing answers at the page's address
        await sleep(200);

        await phone.reload();
        const start = await phone.state();
        assert.equal(start.state, 'Menu');
        const seen = await playLevel(phone);
        for (const state of ['Run', 'Finish', 'Complete']) assert.ok(seen.includes(state), `${state} in ${seen}`);
        const done = await phone.state();
        assert.equal(done.level, start.level + 1);

        await phone.reload();
        const again = await phone.state();
        assert.equal(again.level, done.level, 'the progress after an offline reload');
        assert.equal(again.money, done.money);
        assert.deepEqual(problems(phone), []);
      });
    });
});

describe('a new build', () => {
  test('is taken whole: a build whose files do not match is refused, a complete one replaces the old at the next visit',
    { timeout: 240000 }, async () => {
      await withSite(async (context, site) => {
        const phone = await Phone.open(context, `${site.server.address}?consent=accept`);
        await phone.waitFor(OFFLINE_READY, 30000, 'the service worker to keep the build');
        const first = await phone.eval(WHAT_RUNS);
        assert.deepEqual(first.caches, [`sabre-${first.version}`]);
        // Only the page's own address is the kept page; another file opened on its own is that file.
        const other = await context.newPage();
        await other.goto(`${site.server.address}manifest.webmanifest`);
        assert.match(await other.content(), /"standalone"/);
        await other.close();

        // A server half way through an upload: the new worker, but the old files.
        const next = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-next-'));
        try {
          stageAnother(next, 'next build');
          for (const name of fs.readdirSync(next).filter((n) => /^sw\.js/.test(n)))
            fs.copyFileSync(path.join(next, name), path.join(site.dir, name));
          assert.equal(await phone.eval(UPDATE), 'redundant', 'a worker whose files do not match');
          assert.deepEqual((await phone.eval(WHAT_RUNS)).caches, first.caches);

          // The whole new build: the page that runs keeps the files it has, the worker of the
          // new build takes over once that page has all of its own.
          for (const name of fs.readdirSync(next).filter((n) => !/^icon/.test(n)))
            fs.copyFileSync(path.join(next, name), path.join(site.dir, name));
        } finally {
          fs.rmSync(next, { recursive: true, force: true });
        }
        await phone.reload();
        const during = await phone.eval(WHAT_RUNS);
        assert.equal(during.version, first.version, 'the visit that finds the new build still runs the old');
        assert.deepEqual(during.fetched, [first.version]);
        await phone.waitFor(`caches.keys().then((k) => k.length == 1 && k[0] != 'sabre-${first.version}')`,
          60000, 'the new build to take over');

        await phone.reload();
        const after = await phone.eval(WHAT_RUNS);
        assert.notEqual(after.version, first.version);
        assert.deepEqual(after.caches, [`sabre-${after.version}`]);
        assert.deepEqual(after.fetched, [after.version], 'every file of the new build, none of the old');

        site.server.stop();
        await sleep(200);
        await phone.reload();
        assert.equal((await phone.eval(WHAT_RUNS)).version, after.version, 'offline, the new build');
        assert.equal((await phone.state()).state, 'Menu');
        assert.deepEqual(problems(phone), []);
      });
    });
});

describe('the remote tuning', () => {
  test('one that does not answer holds up nothing; what it says when it comes is the next launch\'s',
    { timeout: 120000 }, async () => {
      await withSite(async (context, site) => {
        let held = [];
        // A broken file: the game's log line about it shows when it was taken.
        await context.route('**/remote-config.json', (r) => held.push(r));
        const taken = (phone) => phone.console.some((m) => /Remote config remote-config\.json:/.test(m.text));
        const phone = await Phone.open(context, `${site.server.address}?consent=accept`);
        assert.ok(phone.console.some((m) => /remote-config\.json came late/.test(m.text)));
        assert.ok(!taken(phone), 'nothing taken before it came');
        assert.equal(held.length, 1);
        await held[0].fulfill({ body: '{"playerSpeed": ' });
        await phone.waitFor('localStorage.getItem("sabre.remote-config") !== null', 10000,
          'the late remote tuning to be kept');

        held = [];
        await phone.reload();
        assert.ok(taken(phone), 'the kept copy at the next launch');
        for (const r of held) await r.fulfill({ status: 404, body: '' });
      }, { serviceWorkers: 'block' });
    });
});

describe('the first touch', () => {
  // The privacy card is up for the first half second (?consent=accept answers it then): the
  // finger that came down on it starts the run as the card goes.
  test('a hold that begins with the first frame, while the menu is still coming in, starts the run',
    { timeout: 120000 }, async () => {
      await withSite(async (context, site) => {
        const page = context.pages()[0] || await context.newPage();
        const phone = new Phone(page, await context.newCDPSession(page));
        await page.goto(`${site.server.address}?consent=accept`, { waitUntil: 'commit' });
        const { width, height } = page.viewportSize();
        // Polled without pause, so the finger comes down within a frame or two of the first.
        const end = Date.now() + 60000;
        while (!(await phone.eval('window.sabreFirstFrameAt > 0 && !!Module.sabreState'))) {
          assert.ok(Date.now() < end, 'no first frame in 60 s');
        }
        await phone.touch('touchStart', width / 2, height * 0.62);
        const touched = await phone.state();
        assert.equal(touched.state, 'Menu');
        console.log(`# the finger came down at game time ${touched.time.toFixed(3)} s`);
        // Held still: a thumb resting on the screen, never lifted.
        let now = touched;
        for (let i = 0; i < 40 && now.state !== 'Run'; ++i) {
          await sleep(50);
          now = await phone.state();
        }
        assert.equal(now.state, 'Run', 'the hold that began on the animating menu');
        await phone.touch('touchEnd');
      });
    });

  // The code's second part held on its way: the menu runs on the first part alone and keeps the
  // finger waiting, and the run starts the moment the rest is in.
  test('a hold that begins before the code\'s second part has come starts the run when it comes',
    { timeout: 120000, skip: !fs.existsSync(path.join(WEB, 'sabre-2.wasm')) && 'the code is in one part' },
    async () => {
      await withSite(async (context, site) => {
        let held;
        await context.route('**/sabre-2.wasm*', (r) => { held = r; });
        const phone = await Phone.open(context, `${site.server.address}?consent=accept`);
        const { width, height } = phone.page.viewportSize();
        await phone.waitFor('!!window.sabreFirstFrameAt', 10000, 'the first frame');
        await phone.touch('touchStart', width / 2, height * 0.62);
        // Read from the page's timeline: the tests' own hooks may be in the second part.
        const ran = 'performance.getEntriesByName("sabre-first-run").length > 0';
        for (let i = 0; i < 20; ++i) {
          await sleep(100);
          assert.equal(await phone.eval(ran), false, 'no run before the rest of the code');
        }
        assert.ok(held, 'the second part was asked for after the first frame');
        await held.continue();
        await phone.waitFor('Module.sabreCodeReady', 10000, 'the second part');
        await phone.waitFor(ran, 5000, 'the run');
        assert.equal((await phone.state()).state, 'Run');
        await phone.touch('touchEnd');
        assert.deepEqual(phone.console.filter((m) => /second part was needed/.test(m.text)), [],
          'nothing called into the second part before it came');
        assert.deepEqual(problems(phone), []);
      }, { serviceWorkers: 'block' });
    });
});
