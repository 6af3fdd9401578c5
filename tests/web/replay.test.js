// Sessions recorded by the web build (?record=1) and replayed by the native simulator: the page
// keeps them for the developer panel's "Save session" and for a download on an error, and the
// count of sessions whose replay comes out as they went in the browser is printed.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { ROOT, serve, launch, Phone, playLevel, sleep } = require('./browser.js');

const WEB = process.env.SABRE_WEB_DIR || path.join(ROOT, 'build/web-hooks');
const OUT = path.join(ROOT, 'build/web-test');
const SIM = [process.env.SABRE_SIM, path.join(ROOT, 'build/asan/sabre-sim'),
  path.join(ROOT, 'build/release/sabre-sim')].find((p) => p && fs.existsSync(p));
let server;

before(async () => {
  fs.mkdirSync(OUT, { recursive: true });
  server = await serve(WEB);
});
after(() => server && server.stop());

// The session so far and the final line of the moment, read in one go between two frames.
const SESSION = `(Module.sabreSession || []).join('\\n') + '\\n{"exit":' + Module.sabreState() + '}\\n'`;

// { code, message }: 0 when the replay agrees, 4 and the first difference when it does not.
function replay(file) {
  try {
    execFileSync(SIM, ['--replay', file], { stdio: ['ignore', 'ignore', 'pipe'] });
    return { code: 0, message: '' };
  } catch (e) {
    const lines = String(e.stderr).split('\n').filter((l) => /differs/.test(l));
    return { code: e.status, message: lines.join('\n') || String(e.stderr) };
  }
}

async function withPhone(query, body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-replay-'));
  const context = await launch(profile, { acceptDownloads: true });
  try {
    const phone = await Phone.open(context, `${server.address}?record=1&consent=accept${query}`);
    await body(phone);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function openPanel(phone) {
  for (let i = 0; i < 12 && !(await phone.control('Cheats/SaveSession')).ok; ++i) {
    const opener = await phone.control('Cheats/opener');
    if (opener.ok) await phone.tap(opener.x, opener.y);
    await sleep(150);
  }
}

test('the panel and an error download the session; recorded sessions replay natively',
  { timeout: 600000, skip: !SIM && 'no sabre-sim built' }, async () => {
    const sessions = {};
    const width = 393, height = 727;
    await withPhone('&ads=fail', async (phone) => {
      // The developer panel's button downloads what was recorded, with the final line.
      await openPanel(phone);
      const save = await phone.control('Cheats/SaveSession');
      assert.ok(save.ok, save.error);
      const download = phone.page.waitForEvent('download', { timeout: 20000 });
      await phone.tap(save.x, save.y);
      const file = await download;
      assert.equal(file.suggestedFilename(), 'sabre.session');
      const saved = fs.readFileSync(await file.path(), 'utf8').trim().split('\n');
      assert.match(saved[0], /^\{"session":1,/);
      assert.match(saved[saved.length - 1], /^\{"exit":\{"state":"Menu"/);
      const close = await phone.control('Cheats/Close');
      if (close.ok) await phone.tap(close.x, close.y);
      await sleep(500);
      sessions.panel = await phone.eval(SESSION);

      // Hold to run for a few seconds and let go.
      await phone.touch('touchStart', width / 2, height * 0.62);
      for (let i = 0; i < 8; ++i) {
        await sleep(400);
        await phone.touch('touchMove', width / 2 + (i % 2 ? 60 : -60), height * 0.62);
      }
      await phone.touch('touchEnd');
      await sleep(1500);
      sessions.run = await phone.eval(SESSION);
    });
    await withPhone('&ads=fail', async (phone) => {
      await playLevel(phone);
      sessions.level = await phone.eval(SESSION);
    });
    await withPhone('&ads=earn', async (phone) => {
      // An error on the page downloads the session by itself, once (an error line of the game
      // would have done it too).
      await sleep(500);
      const onError = phone.page.waitForEvent('download', { timeout: 20000 });
      await phone.page.evaluate(() => setTimeout(() => { throw new Error('test error'); }, 0));
      const file = await onError;
      assert.equal(file.suggestedFilename(), 'sabre.session');
      assert.match(fs.readFileSync(await file.path(), 'utf8'), /^\{"session":1,/);
    });

    const results = {};
    for (const [name, text] of Object.entries(sessions)) {
      const file = path.join(OUT, `web-${name}.session`);
      fs.writeFileSync(file, text);
      results[name] = replay(file);
      assert.ok([0, 4].includes(results[name].code), `${name}: ${results[name].message}`);
    }
    const agree = Object.values(results).filter((r) => r.code === 0).length;
    console.log(`# web sessions replayed natively: ${agree} of ${Object.keys(results).length} agree`);
    for (const [name, r] of Object.entries(results))
      if (r.code) console.log(`# ${name}: ${r.message}`);
  });
