// Local storage as the web build keeps it: two tabs of the game on one origin never undo each
// other's progress, the save before the last is kept, and a damaged save is never lost silently.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { ROOT, serve, launch, Phone, sleep, toggleVibro } = require('./browser.js');

const WEB = process.env.SABRE_WEB_DIR || path.join(ROOT, 'build/web-hooks');
const ITEM = 'sabre.progress';
let server;

before(async () => {
  server = await serve(WEB);
});
after(() => server && server.stop());

const url = () => `${server.address}?consent=accept`;
const HIDE = `Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
  document.dispatchEvent(new Event('visibilitychange'))`;
const SHOW = `delete document.hidden; delete document.visibilityState;
  document.dispatchEvent(new Event('visibilitychange'))`;

async function withBrowser(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-web-'));
  // One pixel per point: the software renderer keeps up with two tabs.
  const context = await launch(profile, { deviceScaleFactor: 1 });
  try {
    await body(context);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A tab of the game once its start-up saves (the consent answer comes a second in) are done:
// the save has not changed for a second and a half.
async function openTab(context) {
  const page = await context.newPage();
  const phone = new Phone(page, await context.newCDPSession(page));
  await phone.goto(url());
  let last, same = 0;
  for (const end = Date.now() + 20000; same < 6; await sleep(250)) {
    if (Date.now() > end) throw new Error('the save kept changing after the start');
    const text = await phone.eval(`localStorage.getItem('${ITEM}')`).catch(() => undefined);
    same = text !== undefined && text === last ? same + 1 : 0;
    last = text;
  }
  return phone;
}

const read = (phone, item = ITEM) =>
  phone.eval(`JSON.parse(localStorage.getItem(${JSON.stringify(item)}) || 'null')`);
// A mark that a load of the page clears.
const mark = (phone) => phone.eval('window.notReloaded = true');
const reloaded = (phone, what) => phone.waitFor(
  'window.notReloaded === undefined && window.sabreFirstFrameAt > 0 && !!Module.sabreState',
  60000, what);
const problems = (phone) => phone.errors().filter((m) => !/remote-config\.json|404/.test(m.text));

describe('two tabs of the game on one origin', () => {
  test('a tab loads what another saved, at once when shown or when next shown; hidden or closed it writes nothing over it',
    { timeout: 240000 }, async () => {
      await withBrowser(async (context) => {
        const idle = await openTab(context);
        const player = await openTab(context);
        const vibro = (value) => player.waitFor(
          `JSON.parse(localStorage.getItem('${ITEM}') || '{}').Vibro === ${value}`, 10000,
          `the other tab's save of Vibro ${value}`);

        // The other tab changes something: saved at once; the idle tab, shown, loads it at once.
        await mark(idle);
        await toggleVibro(player);
        await vibro(0);
        await reloaded(idle, 'the shown tab loading the newer save');

        // Hidden, the idle tab waits. The text before each save is kept as the previous copy.
        await idle.eval(HIDE);
        await mark(idle);
        const before = await read(player);
        await toggleVibro(player);
        await vibro(1);
        assert.deepEqual(await read(player, `${ITEM}.prev`), before);
        await sleep(500);
        assert.equal(await idle.eval('window.notReloaded'), true, 'loaded again while hidden');

        // Shown, it loads the newer save; hidden and closed again, it changed nothing and writes
        // nothing, so its older state (Vibro 0) never comes back.
        await idle.eval(SHOW);
        await reloaded(idle, 'the hidden tab loading the newer save when shown');
        await idle.eval(HIDE);
        await idle.page.close({ runBeforeUnload: true });
        assert.equal((await read(player)).Vibro, 1, 'the other tab\'s change undone');
        assert.deepEqual(problems(player), []);
      });
    });

  test('a tab that changes something after another tab saved loads that save instead of writing over it',
    { timeout: 180000 }, async () => {
      await withBrowser(async (context) => {
        const tab = await openTab(context);
        // Another tab's save whose storage event has not arrived yet: the same write, made from
        // this tab, raises no event here.
        const other = { ...(await read(tab)), Level: 2, Money: 777 };
        await tab.eval(`localStorage.setItem('${ITEM}', ${JSON.stringify(JSON.stringify(other))})`);
        await mark(tab);
        await toggleVibro(tab, { close: false });
        await reloaded(tab, 'the tab loading the other tab\'s save');
        const saved = await read(tab);
        assert.deepEqual([saved.Level, saved.Money, saved.Vibro], [2, 777, undefined], 'written over');
        const s = await tab.state();
        assert.deepEqual([s.level, s.money], [2, 777]);
        assert.ok(tab.console.some((m) => /another tab saved/.test(m.text)),
          tab.console.map((m) => m.text).join(' | '));
        assert.deepEqual(problems(tab), []);
      });
    });
});

describe('the saved copies', () => {
  // Each case prepares the storage before the game first reads it.
  const fill = `let n = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      const block = 'x'.repeat(size);
      try { for (;;) localStorage.setItem('filler' + n++, block); } catch (e) {}
    }`;
  const cases = [
    { name: 'a damaged save falls back to the previous copy and keeps the damaged text',
      prepare: `localStorage.setItem('${ITEM}', '{"Level": 3, "Money"');
        localStorage.setItem('${ITEM}.prev', '{"Level": 2, "Money": 40}')`,
      log: /damaged.*loaded the previous copy/, level: 2, money: 40,
      check: async (phone) => {
        assert.equal(await phone.eval(`localStorage.getItem('${ITEM}.damaged')`),
          '{"Level": 3, "Money"');
        // The previous copy is written back as the save.
        const saved = await read(phone);
        assert.equal(saved.Level, 2);
        assert.equal(saved.Money, 40);
      } },
    { name: 'a missing save falls back to the previous copy',
      prepare: `localStorage.setItem('${ITEM}.prev', '{"Level": 4}')`,
      log: /missing; loaded the previous copy/, level: 4 },
    { name: 'a damaged save with no room to keep it goes to the log, not silently',
      prepare: `localStorage.setItem('${ITEM}', '{"Level": 3, "Money"'); ${fill}`,
      log: /no room to keep the damaged text.*\{"Level": 3, "Money"/, level: 0 },
  ];
  for (const c of cases) {
    test(c.name, { timeout: 120000 }, async () => {
      await withBrowser(async (context) => {
        await context.addInitScript(`if (!sessionStorage.getItem('prepared')) {
          sessionStorage.setItem('prepared', '1'); ${c.prepare} }`);
        const phone = await openTab(context);
        const s = await phone.state();
        assert.equal(s.level, c.level);
        if (c.money !== undefined) assert.equal(s.money, c.money);
        assert.ok(phone.console.some((m) => c.log.test(m.text)),
          `log has ${c.log}: ${phone.console.map((m) => m.text).join(' | ')}`);
        if (c.check) await c.check(phone);
      });
    });
  }
});
