// The web build in Chromium on a phone with touch: a level played by holding and dragging, the
// progress kept in local storage across reloads, the first touch unlocking the sound, the pause
// when the page is hidden, and a damaged, full, missing or wiped local storage.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { ROOT, serve, launch, Phone, playLevel, sleep, toggleVibro } = require('./browser.js');

const WEB = process.env.SABRE_WEB_DIR || path.join(ROOT, 'build/web-hooks');
const SHOTS = path.join(ROOT, 'build/web-test');
const ITEM = 'sabre.progress';
let server;

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  server = await serve(WEB);
});
after(() => server && server.stop());

// A fresh browser profile per group: local storage belongs to it.
async function withBrowser(body, options) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-web-'));
  const context = await launch(profile, options);
  try {
    await body(context);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The page as the browser has it when the player switches away, and back.
const HIDE = `Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
  document.dispatchEvent(new Event('visibilitychange'))`;
const SHOW = `delete document.hidden; delete document.visibilityState;
  document.dispatchEvent(new Event('visibilitychange'))`;

const url = (query = '') => `${server.address}?consent=accept${query}`;
// The ad front logs a banner that could not show (while a retry's interstitial is up) as an error
// line by design; it is the game's own report, not a fault of the page.
const problems = (phone) =>
  phone.errors().filter((m) => !/remote-config\.json|404|Failed To Display Banner/.test(m.text));

describe('a level on a phone', () => {
  test('hold and drag through the finish and the free multiplier; the progress survives a reload',
    { timeout: 360000 }, async () => {
      await withBrowser(async (context) => {
        await context.addInitScript(() => {
          window.vibrations = [];
          navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
        });
        // Test ads that fail to show: a card would wait for a tap on its close button.
        const phone = await Phone.open(context, url('&ads=fail'));
        // Every sound the game plays is a buffer source of the page's Web Audio context.
        let sounds = 0;
        phone.cdp.on('WebAudio.audioNodeCreated', (e) => { sounds += /BufferSource/.test(e.node.nodeType); });
        await phone.cdp.send('WebAudio.enable');
        const before = await phone.state();
        assert.equal(before.state, 'Menu');
        assert.equal(before.level, 0);

        const seen = await playLevel(phone);
        for (const state of ['Run', 'Finish', 'Complete']) assert.ok(seen.includes(state), `${state} in ${seen}`);
        assert.ok(sounds > 0, 'no sound reached Web Audio');
        const done = await phone.state();
        assert.equal(done.level, before.level + 1);
        assert.ok(done.money > before.money, `money ${before.money} -> ${done.money}`);
        await phone.page.screenshot({ path: path.join(SHOTS, 'next-menu.png') });
        assert.deepEqual(problems(phone).filter((m) => !/Failed To Display/.test(m.text)), []);
        const vibrations = await phone.eval('window.vibrations');
        assert.ok(vibrations.length > 0 && vibrations.every((ms) => ms > 0 && ms < 100),
          `vibrations ${vibrations}`);

        const saved = JSON.parse(await phone.eval(`localStorage.getItem(${JSON.stringify(ITEM)})`));
        assert.equal(saved.Level, done.level);
        assert.equal(saved.Money, done.money);

        await phone.reload();
        const reloaded = await phone.state();
        assert.equal(reloaded.state, 'Menu');
        assert.equal(reloaded.level, done.level);
        assert.equal(reloaded.money, done.money);
        // A software renderer draws a 2.75x phone screen at a handful of frames a second, and at
        // such rates a swing can pass an obstacle between two frames: one pixel per point keeps
        // the game nearer the frame rate it is made for.
      }, { deviceScaleFactor: 1 });
    });
});

describe('the page', () => {
  test('the first touch unlocks the sound, holding runs; hiding the page pauses the game; hiding or closing it writes nothing unchanged',
    async () => {
      await withBrowser(async (context) => {
        const page = context.pages()[0] || await context.newPage();
        const cdp = await context.newCDPSession(page);
        const audio = [];
        cdp.on('WebAudio.contextCreated', (e) => audio.push(e.context.contextState));
        cdp.on('WebAudio.contextChanged', (e) => audio.push(e.context.contextState));
        await cdp.send('WebAudio.enable');
        const phone = new Phone(page, cdp);
        await phone.goto(url());
        // The sound starts a frame after the first picture.
        for (let i = 0; i < 50 && !audio.length; ++i) await sleep(100);
        assert.equal(audio[audio.length - 1], 'suspended', `audio ${audio}`);
        await phone.tap(40, 650);
        for (let i = 0; i < 50 && audio[audio.length - 1] !== 'running'; ++i) await sleep(100);
        assert.equal(audio[audio.length - 1], 'running', `audio ${audio}`);

        // Hold and drag: the run starts; a picture of it for the record.
        const held = (await phone.state()).time;
        await phone.touch('touchStart', 196, 450);
        for (let i = 0; i < 300 && (await phone.state()).time < held + 2.5; ++i) {
          await phone.touch('touchMove', 196 + 50 * Math.sin(i / 4), 450);
          await sleep(30);
        }
        assert.equal((await phone.state()).state, 'Run');
        await page.screenshot({ path: path.join(SHOTS, 'run.png') });
        await phone.touch('touchEnd');

        // Hidden: no frames, and nothing written, since nothing changed (another tab may have
        // saved since). The page's writes are counted around the event, which saves at once if
        // at all.
        await phone.eval(`window.storeWrites = 0; const set = Storage.prototype.setItem;
          Storage.prototype.setItem = function(key, value) {
            if (key === ${JSON.stringify(ITEM)}) ++window.storeWrites;
            return set.call(this, key, value);
          }`);
        const writesFrom = (event) =>
          phone.eval(`(() => { const before = window.storeWrites; ${event};
            return window.storeWrites - before; })()`);
        assert.equal(await writesFrom(HIDE), 0, 'written when hidden');
        const hidden = await phone.state();
        await sleep(700);
        assert.equal((await phone.state()).frames, hidden.frames, 'frames while hidden');
        await phone.eval(SHOW);
        await phone.waitFor(`JSON.parse(Module.sabreState()).frames > ${hidden.frames + 3}`, 10000,
          'frames after the page is shown again');
        assert.deepEqual(problems(phone), []);

        // Phones may fire only pagehide on the way out (no beforeunload): nothing written either.
        assert.equal(await writesFrom(
          `dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }))`), 0,
          'written on pagehide');

        // Closed while hidden (no frames to change anything): nothing written on the way out.
        // Read back from a page of the same origin without the game.
        await phone.eval(HIDE);
        const kept = await phone.eval(`localStorage.getItem(${JSON.stringify(ITEM)})`);
        const closed = new Promise((resolve) => page.once('close', resolve));
        await page.close({ runBeforeUnload: true });
        await closed;
        const other = await context.newPage();
        await other.goto(`${server.address}manifest.webmanifest`);
        assert.equal(await other.evaluate((item) => localStorage.getItem(item), ITEM), kept,
          'written when closed');
      });
    });

  test('a blade grown past power 60 leaves the runner and the gate ahead in the picture', async () => {
    await withBrowser(async (context) => {
      // Level 3 with a +10 gate soon after the start; the tutorials are seen already.
      const saved = { Level: 2, Power: 70, FeverTutor: 1, PowersTutor: 1, ShopTutor: 1, BonusTutor: 1 };
      await context.addInitScript(`if (!sessionStorage.getItem('prepared')) {
        sessionStorage.setItem('prepared', '1');
        localStorage.setItem('${ITEM}', ${JSON.stringify(JSON.stringify(saved))}); }`);
      const phone = await Phone.open(context, url());
      assert.equal((await phone.state()).power, 70);
      // The consent card answers itself half a second after it opens.
      await sleep(1500);
      const held = (await phone.state()).time;
      await phone.touch('touchStart', 196, 450);
      // A second and a half of running and swinging: the camera has pulled out for the blade,
      // and the gate is still ahead.
      for (let i = 0; i < 300 && (await phone.state()).time < held + 1.5; ++i) {
        await phone.touch('touchMove', 196 + 50 * Math.sin(i / 4), 450);
        await sleep(30);
      }
      const s = await phone.state();
      assert.equal(s.state, 'Run');
      assert.ok(s.power >= 60, `power ${s.power}`);
      await phone.page.screenshot({ path: path.join(SHOTS, 'run-power-70.png') });
      await phone.touch('touchEnd');
      assert.deepEqual(problems(phone), []);
    });
  });

  test('on a desktop browser: a portrait column, and the mouse is the finger', async () => {
    await withBrowser(async (context) => {
      const phone = await Phone.open(context, url());
      const [left, top, width, height] = await phone.eval(`(() => { const r = document
        .getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
      assert.ok(Math.abs(width / height - 9 / 16) < 0.01 && top === 0, `canvas ${width}x${height}`);
      assert.ok(Math.abs(left - (1280 - width) / 2) < 1, `canvas at ${left}`);
      const mouse = phone.page.mouse;
      await phone.waitFor(`JSON.parse(Module.sabreState()).time > 1`, 10000, 'the menu');
      await mouse.move(left + width / 2, height * 0.62);
      await mouse.down();
      for (let i = 0; i < 20 && (await phone.state()).state !== 'Run'; ++i) {
        await mouse.move(left + width / 2 + 40 * Math.sin(i), height * 0.62);
        await sleep(100);
      }
      await mouse.up();
      assert.equal((await phone.state()).state, 'Run');
    }, { isMobile: false, hasTouch: false, deviceScaleFactor: 1, viewport: { width: 1280, height: 800 } });
  });

  test('a lost WebGL context keeps the progress, and the page starts again when the context comes back',
    async () => {
      await withBrowser(async (context) => {
        const phone = await Phone.open(context, url());
        await toggleVibro(phone);
        await phone.eval(`window.before = true;
          window.lose = document.getElementById('canvas').getContext('webgl2')
            .getExtension('WEBGL_lose_context'); window.lose.loseContext()`);
        for (let i = 0; i < 50 && !phone.console.some((m) => /context was lost/.test(m.text)); ++i)
          await sleep(100);
        assert.ok(phone.console.some((m) => /context was lost/.test(m.text)));
        const reloaded = phone.page.waitForEvent('load');
        await phone.eval('window.lose.restoreContext()');
        await reloaded;
        await phone.waitFor('!window.before && window.sabreFirstFrameAt > 0', 30000, 'the restart');
        assert.equal(JSON.parse(await phone.eval(`localStorage.getItem('${ITEM}')`)).Vibro, 0);
      });
    });

  test('remote-config.json beside the page reaches the remote tuning; a broken one is reported',
    async () => {
      await withBrowser(async (context) => {
        await context.route('**/remote-config.json', (r) => r.fulfill({ body: '{"playerSpeed": ' }));
        const phone = await Phone.open(context, url());
        await phone.waitFor(`JSON.parse(Module.sabreState()).frames > 5`, 10000, 'frames');
        const reported = () =>
          phone.console.some((m) => /Remote config remote-config\.json:/.test(m.text));
        if (!reported() && phone.console.some((m) => /remote-config\.json came late/.test(m.text))) {
          // It lost the race with the game's own files: the next launch plays with it.
          await phone.reload();
          await phone.waitFor(`JSON.parse(Module.sabreState()).frames > 5`, 10000, 'frames');
        }
        assert.ok(reported(), phone.console.map((m) => m.text).join(' | '));
        assert.equal((await phone.state()).state, 'Menu');
      });
    });

  test('offers the home screen a manifest: standalone, portrait, with the icons the game drew',
    async () => {
      await withBrowser(async (context) => {
        const phone = await Phone.open(context, url());
        const href = await phone.waitFor('document.querySelector("link[rel=manifest]")?.href', 5000,
          'the manifest link');
        const manifest = await phone.eval(`fetch(${JSON.stringify(href)}).then((r) => r.json())`);
        assert.equal(manifest.display, 'standalone');
        assert.equal(manifest.orientation, 'portrait');
        const icons = [];
        for (const entry of manifest.icons) {
          const icon = new URL(entry.src, href).href;
          const size = await phone.eval(`new Promise((resolve) => { const i = new Image();
            i.onload = () => resolve(i.naturalWidth + 'x' + i.naturalHeight);
            i.onerror = () => resolve(null); i.src = ${JSON.stringify(icon)}; })`);
          assert.equal(size, entry.sizes, `icon ${icon}`);
          icons.push(`${entry.sizes} ${entry.purpose}`);
        }
        assert.deepEqual(icons.sort(), ['192x192 any', '512x512 any', '512x512 maskable']);
      });
    });
});

describe('the fonts in two parts', () => {
  // The second parts (Cyrillic, the rarer Latin letters) come before the first frame only when
  // the game's language draws them: ?lang= wins over the browser's language.
  const cases = [
    { name: 'English waits for nothing more', query: '', before: false },
    { name: '?lang=ru brings them before the first frame', query: '&lang=ru', before: true,
      shot: 'menu-ru.png' },
    { name: 'a Ukrainian browser brings them before the first frame', locale: 'uk-UA',
      before: true },
    { name: '?lang=de in a Russian browser waits for them', query: '&lang=de', locale: 'ru-RU',
      before: false },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      await withBrowser(async (context) => {
        const phone = await Phone.open(context, url(c.query));
        const more = await phone.waitFor(`(() => {
          const e = performance.getEntriesByType('resource')
            .find((r) => /sabre-fonts-more\.bin/.test(r.name));
          return e && e.responseEnd > 0 && !('sabreFontsMore' in Module) &&
            { start: e.startTime, end: e.responseEnd, frame: window.sabreFirstFrameAt };
        })()`, 20000, 'the second parts of the fonts to be read');
        if (c.before) assert.ok(more.end < more.frame, JSON.stringify(more));
        else assert.ok(more.start >= more.frame, JSON.stringify(more));
        if (c.shot) {
          await sleep(500);
          await phone.page.screenshot({ path: path.join(SHOTS, c.shot) });
        }
        assert.deepEqual(problems(phone), []);
      }, c.locale ? { locale: c.locale } : undefined);
    });
  }
});

describe('local storage that does not cooperate', () => {
  // Each case prepares the storage before the game reads it and names what the log must say.
  const cases = [
    { name: 'a damaged save starts from the defaults and keeps the damaged text',
      prepare: `localStorage.setItem('${ITEM}', '{"Level": 3, "Money"')`,
      log: /damaged/, level: 0,
      check: async (phone) => assert.equal(
        await phone.eval(`localStorage.getItem('${ITEM}.damaged')`), '{"Level": 3, "Money"') },
    { name: 'values that are not 32-bit whole numbers are dropped, the others kept',
      prepare: `localStorage.setItem('${ITEM}', '{"Level": 2, "Money": 1.5, "NoAd": 99999999999}')`,
      log: /not 32-bit whole numbers/, level: 2 },
    { name: 'a full storage keeps the game going and saves once there is room',
      prepare: `localStorage.clear(); let n = 0;
        for (let size = 1 << 20; size >= 1; size >>= 1) {
          const block = 'x'.repeat(size);
          try { for (;;) localStorage.setItem('filler' + n++, block); } catch (e) {}
        }`,
      log: /local storage is full/, level: 0,
      // Nothing changes in the menu by itself: the player turns vibration off.
      act: (phone) => toggleVibro(phone),
      check: async (phone) => {
        await phone.eval(`${SHOW}; localStorage.clear()`);
        await phone.eval(HIDE);
        assert.equal(JSON.parse(await phone.eval(`localStorage.getItem('${ITEM}')`)).Vibro, 0,
          'saved once there is room');
        assert.ok(phone.console.some((m) => /works again/.test(m.text)));
      } },
    { name: 'no local storage at all keeps the progress in memory',
      init: `Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('blocked', 'SecurityError'); } })`,
      log: /not available/, level: 0 },
    { name: 'a wiped origin starts cleanly from the defaults; each visit asks to keep its storage',
      init: `window.persistAsked = 0;
        if (navigator.storage) {
          navigator.storage.persisted = () => Promise.resolve(false);
          navigator.storage.persist = () => Promise.resolve(++window.persistAsked > 0);
        }`,
      // The visit after the wipe (#again) is not prepared again.
      prepare: `if (location.hash !== '#again') localStorage.setItem('${ITEM}', '{"Level": 3}')`,
      log: /Storage: persistent/, level: 3,
      check: async (phone) => {
        assert.equal(await phone.eval('window.persistAsked'), 1);
        // Between visits the browser (or the player) clears everything the site stored.
        await phone.page.goto('about:blank');
        await phone.send('Storage.clearDataForOrigin',
          { origin: new URL(server.address).origin, storageTypes: 'all' });
        await phone.goto(`${url()}#again`);
        const s = await phone.state();
        assert.equal(s.state, 'Menu');
        assert.equal(s.level, 0);
        await phone.waitFor('window.persistAsked === 1', 5000, 'the request to keep the storage');
        assert.deepEqual(problems(phone), []);
        assert.ok(!phone.console.some((m) => /damaged|not 32-bit|not available|full/.test(m.text)),
          phone.console.map((m) => m.text).join(' | '));
      } },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      await withBrowser(async (context) => {
        // Before the game reads the store, on the first load only: a reload or the game's own
        // save when the page goes would overwrite what a test prepared afterwards.
        if (c.init) await context.addInitScript(c.init);
        if (c.prepare) await context.addInitScript(`if (!sessionStorage.getItem('prepared')) {
          sessionStorage.setItem('prepared', '1'); ${c.prepare} }`);
        const phone = await Phone.open(context, url());
        const s = await phone.state();
        assert.equal(s.state, 'Menu');
        assert.equal(s.level, c.level);
        const frames = s.frames;
        await phone.waitFor(`JSON.parse(Module.sabreState()).frames > ${frames + 5}`, 10000, 'frames');
        if (c.act) await c.act(phone);
        assert.ok(phone.console.some((m) => c.log.test(m.text)),
          `log has ${c.log}: ${phone.console.map((m) => m.text).join(' | ')}`);
        if (c.check) await c.check(phone);
      });
    });
  }
});
