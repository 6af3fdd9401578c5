// The web build reads numbers with its own strtod and strtof (WebNumbers.cpp, in place of libc's
// long double reader): they must give libc's results, bit for bit, and stop where it stops.
// numbers.cpp is built twice with Emscripten, with libc's readers and with ours, and run in node.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { ROOT } = require('./browser.js');

const env = { ...process.env, NODE_PATH: '/usr/share/nodejs' };
const hasEmscripten = (() => {
  try {
    execFileSync('em++', ['--version'], { env, stdio: 'ignore' });
    return true;
  } catch (e) {
    return false;
  }
})();

function run(dir, name, sources) {
  const out = path.join(dir, `${name}.js`);
  execFileSync('em++', ['-std=c++20', '-O1', `-I${path.join(ROOT, 'src')}`, ...sources, '-o', out],
    { env, stdio: ['ignore', 'ignore', 'inherit'] });
  return execFileSync(process.execPath, ['--no-experimental-fetch', out],
    { maxBuffer: 64 << 20 }).toString().split('\n');
}

test('strtod and strtof of the web build read as libc does', { skip: !hasEmscripten && 'no em++' }, () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-numbers-'));
  try {
    const cases = path.join(ROOT, 'tests/web/numbers.cpp');
    const libc = run(dir, 'libc', [cases]);
    const ours = run(dir, 'ours', [cases, path.join(ROOT, 'src/platform/backend/web/WebNumbers.cpp')]);
    assert.ok(libc.length > 10000, `only ${libc.length} cases`);
    const wrong = libc.filter((line, i) => line !== ours[i]).slice(0, 5)
      .map((line) => `libc: ${line}\nours: ${ours[libc.indexOf(line)]}`);
    assert.deepStrictEqual(wrong, [], `${wrong.length ? 'differences, first ones:\n' + wrong.join('\n') : ''}`);
    assert.strictEqual(ours.length, libc.length);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
