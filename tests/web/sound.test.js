// The web build's sound in Chromium on a phone: a hold that begins before the page may play
// sound makes none, the end of that first touch starts the context, and nothing that was held
// back bursts out then; the music waits for the context too.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { ROOT, serve, launch, Phone, sleep } = require('./browser.js');

const WEB = process.env.SABRE_WEB_DIR || path.join(ROOT, 'build/web-hooks');
let server;

before(async () => { server = await serve(WEB); });
after(() => server && server.stop());

test('a first hold is silent, its end starts the sound, and no held-back sound bursts out', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-web-'));
  const context = await launch(profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    const made = [];  // the times at which the game's sounds reached Web Audio
    cdp.on('WebAudio.audioNodeCreated', (e) => {
      if (/BufferSource/.test(e.node.nodeType)) made.push(Date.now());
    });
    await cdp.send('WebAudio.enable');
    const phone = new Phone(page, cdp);
    await phone.goto(`${server.address}?consent=accept`);
    const audioState = () => phone.eval('Module.sabreAudioContext.state');
    await phone.waitFor('!!Module.sabreAudioContext', 10000, 'the sound output');

    // The menu settled (the first touch on a menu still animating in is another test's).
    await phone.waitFor('JSON.parse(Module.sabreState()).time > 1.5', 20000, 'the menu');
    // Hold and run: the first level's boxes fall to the resting blade, each a cut sound.
    const start = (await phone.state()).score;
    await phone.touch('touchStart', 196, 450);
    for (let i = 0; i < 200 && (await phone.state()).score < start + 3; ++i) {
      await phone.touch('touchMove', 196, 452 + (i % 2));
      await sleep(50);
    }
    const held = await phone.state();
    assert.ok(held.score >= start + 3, `the hold cut no boxes: ${JSON.stringify(held)}`);
    assert.equal(await audioState(), 'suspended');
    assert.equal(made.length, 0, 'a sound was queued before the page could play one');

    await phone.touch('touchEnd');
    await phone.waitFor('Module.sabreAudioContext.state == "running"', 5000, 'the sound to start');
    const by = await phone.eval('window.sabreAudioResumedBy');
    assert.ok(['pointerup', 'touchend'].includes(by), `started by ${by}`);
    const resumedAt = Date.now();
    await sleep(300);
    // The music, waiting for the context, starts with it on a voice of its own and fades in.
    await phone.waitFor('!!Module.sabreMusic', 2000, 'the music');
    assert.equal(await phone.eval('Module.sabreMusic.loop'), true);
    const others = made.filter((t) => t >= resumedAt - 50).length - 1;
    assert.ok(others <= 1, `${others} sounds right after the start besides the music`);
    console.log(`sound started by ${by}`);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
