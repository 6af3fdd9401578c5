// Helpers of the browser tests and the measurement: Debian's Chromium driven by playwright-core
// on a software GPU, a phone with touch, and the page's test hooks read without granting the
// page a user gesture (so that the first real touch is the first gesture it sees).
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const CHROMIUM = process.env.SABRE_CHROMIUM || '/usr/bin/chromium';
const ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync'];
const PHONE = { viewport: { width: 393, height: 727 }, deviceScaleFactor: 2.75, isMobile: true,
  hasTouch: true };

// The staged build served as scripts/web serves it; resolves to { address, stop() }.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(ROOT, 'apps/web/serve.py'), '--dir', dir,
      '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
    server.stdout.on('data', (chunk) => {
      out += chunk;
      if (!out.includes('\n')) return;
      const address = out.split(/\s/)[0];
      resolve({ address, stop: () => server.kill() });
    });
  });
}

async function launch(profileDir, extra = {}) {
  if (!fs.existsSync(CHROMIUM)) throw new Error(`no Chromium at ${CHROMIUM}`);
  const options = { executablePath: CHROMIUM, headless: true, args: ARGS, ...PHONE, ...extra };
  return chromium.launchPersistentContext(profileDir, options);
}

// One page of the game on a phone: touches through the DevTools protocol, the page's console
// kept for the checks.
class Phone {
  static async open(context, url) {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    const phone = new Phone(page, cdp);
    await phone.goto(url);
    return phone;
  }

  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.console = [];
    page.on('console', (m) => this.console.push({ type: m.type(), text: m.text() }));
    page.on('pageerror', (e) => this.console.push({ type: 'pageerror', text: String(e) }));
  }

  async goto(url) {
    this.console.length = 0;
    await this.page.goto(url);
    await this.waitFor('window.sabreFirstFrameAt > 0 && !!Module.sabreState', 60000,
      'the first frame');
  }

  async reload() {
    this.console.length = 0;
    await this.page.reload();
    await this.waitFor('window.sabreFirstFrameAt > 0 && !!Module.sabreState', 60000,
      'the first frame after the reload');
  }

  // A protocol call that does not come back fails the test instead of hanging it: now and then
  // the browser never acknowledges an input event.
  send(method, params) {
    let timer;
    const limit = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`the browser did not answer ${method} in 20 s`)), 20000);
    });
    return Promise.race([this.cdp.send(method, params), limit]).finally(() => clearTimeout(timer));
  }

  // Evaluates in the page without a user gesture.
  async eval(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  async state() {
    return JSON.parse(await this.eval('Module.sabreState()'));
  }

  // Where a UI control is, if a touch would reach it: { ok, x, y } in CSS pixels of the page.
  async control(controlPath) {
    const c = JSON.parse(await this.eval(`Module.sabreControl(${JSON.stringify(controlPath)})`));
    const box = await this.eval('(() => { const r = document.getElementById("canvas")' +
      '.getBoundingClientRect(); return [r.left, r.top]; })()');
    return { ...c, x: c.x + box[0], y: c.y + box[1] };
  }

  async waitFor(expression, timeout, what) {
    const end = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await this.eval(expression);
      } catch (e) {
        value = false;
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
      await sleep(50);
    }
  }

  async touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1 }];
    await this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await sleep(60);
    await this.touch('touchEnd');
  }

  errors() {
    return this.console.filter((m) => m.type === 'error' || m.type === 'pageerror');
  }
}

// Plays like a thumb: hold and swing from side to side (twice a second) to run, tap at the finish, take the
// multiplier on the complete screen, and turn down the reward screens that may follow, until
// the menu of the next level is up. Returns the states seen, in order.
async function playLevel(phone) {
  const width = (await phone.page.viewportSize()).width;
  const height = (await phone.page.viewportSize()).height;
  const x0 = width / 2, y0 = height * 0.62;
  const start = await phone.state();
  const seen = [start.state];
  let holding = false, t = 0, pressed = 0, failures = 0;
  const end = Date.now() + 240000;
  for (;;) {
    const s = await phone.state();
    if (s.state !== seen[seen.length - 1]) seen.push(s.state);
    if (s.state === 'Menu' && s.level > start.level) break;
    if (Date.now() > end) throw new Error(`level not finished in 4 minutes; states ${seen}`);
    if (s.state === 'Fail') {
      // At a software renderer's few frames a second a swing can pass a shield between two
      // frames; a player would try again, and so does this one, a few times at most.
      if (++failures > 8) throw new Error(`the runner failed ${failures} times; states ${seen}`);
      console.log(`# the runner failed (${failures}); trying the level again`);
      if (holding) await phone.touch('touchEnd');
      holding = false;
      while ((await phone.state()).state === 'Fail') {
        const no = await phone.control('FailState/no');
        if (no.ok) await phone.tap(no.x, no.y);
        await sleep(300);
      }
      continue;
    }
    if (s.state === 'Menu' && holding && Date.now() - pressed > 1500) {
      // The press went to a dialog or came before the menu was ready: lift and press again.
      await phone.touch('touchEnd');
      holding = false;
    }
    if (s.state === 'Menu' || s.state === 'Run') {
      t += 1 / 30;
      const x = x0 + width * 0.14 * Math.sin(t * 2 * Math.PI * 2);
      if (!holding) pressed = Date.now();
      await phone.touch(holding ? 'touchMove' : 'touchStart', holding ? x : x0, y0);
      holding = true;
      await sleep(30);
      continue;
    }
    if (holding) {
      await phone.touch('touchEnd');
      holding = false;
    }
    if (s.state === 'Finish') {
      await phone.tap(x0, y0);
      await sleep(120);
      continue;
    }
    const buttons = { Complete: ['CompleteState/doubleButton'], Bonus: ['BonusLevel/next'],
      Mystery: ['MysteryState/no'], Unlock: ['UnlockState/no'], Skin: ['SkinState/get'] };
    let tapped = false;
    for (const control of buttons[s.state] || []) {
      const c = await phone.control(control);
      if (!c.ok) continue;
      await phone.tap(c.x, c.y);
      tapped = true;
      await sleep(500);
    }
    if (!tapped) await sleep(100);
  }
  if (holding) await phone.touch('touchEnd');
  return seen;
}

// Presses a UI control as a player would, once a touch would reach it.
async function press(phone, control, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const c = await phone.control(control);
    if (c.ok) return phone.tap(c.x, c.y);
    if (Date.now() > end) throw new Error(`${control} cannot be pressed: ${c.error}`);
    await sleep(100);
  }
}

// Turns vibration off (or on again) in the settings and closes them: a change the game stores at
// once, from the menu.
async function toggleVibro(phone, { close = true } = {}) {
  // A tap in the game's first frames may come before the menu takes touches: tap again, as a
  // player would.
  for (let tries = 1; ; ++tries) {
    await press(phone, 'Info/settings');
    try {
      await press(phone, 'Settings/vibro', 3000);
      break;
    } catch (e) {
      if (tries >= 4) throw e;
    }
  }
  if (close) await press(phone, 'Settings/close');
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

module.exports = { ROOT, CHROMIUM, ARGS, PHONE, serve, launch, Phone, playLevel, sleep, press,
  toggleVibro };
