// The float elementary functions give the same bits natively and in the web build, whose C
// libraries differ in the last bit of sinf, cosf, tanf, asinf, acosf, atan2f and hypotf: both
// builds link the game's own (FloatMath.cpp). elementary.cpp is built with g++ and with em++.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { ROOT } = require('./browser.js');

const env = { ...process.env, NODE_PATH: '/usr/share/nodejs' };
const has = (tool) => {
  try {
    execFileSync(tool, ['--version'], { env, stdio: 'ignore' });
    return true;
  } catch (e) {
    return false;
  }
};

test('the float elementary functions agree natively and in the web build',
  { skip: !(has('em++') && has('g++')) && 'no em++ or g++' }, () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sabre-elementary-'));
    try {
      const sources = [path.join(ROOT, 'tests/web/elementary.cpp'),
        path.join(ROOT, 'src/platform/math/FloatMath.cpp')];
      // As the builds compile them: the game's file without builtins.
      const native = path.join(dir, 'native');
      execFileSync('g++', ['-std=c++20', '-O2', '-c', sources[0], '-o', `${native}.o`]);
      execFileSync('g++', ['-O2', '-fno-builtin', '-c', sources[1], '-o', `${native}-m.o`]);
      execFileSync('g++', [`${native}.o`, `${native}-m.o`, '-o', native]);
      const web = path.join(dir, 'web');
      execFileSync('em++', ['-std=c++20', '-O2', '-c', sources[0], '-o', `${web}.o`], { env });
      execFileSync('em++', ['-O2', '-fno-builtin', '-c', sources[1], '-o', `${web}-m.o`], { env });
      execFileSync('em++', [`${web}.o`, `${web}-m.o`, '-o', `${web}.js`], { env });
      const a = execFileSync(native, { maxBuffer: 64 << 20 }).toString().split('\n');
      const b = execFileSync(process.execPath, ['--no-experimental-fetch', `${web}.js`],
        { maxBuffer: 64 << 20 }).toString().split('\n');
      assert.ok(a.length > 400000, `only ${a.length} cases`);
      assert.strictEqual(b.length, a.length);
      const wrong = a.filter((line, i) => line !== b[i]);
      const counts = {};
      for (const line of wrong) counts[line.split(' ')[0]] = (counts[line.split(' ')[0]] || 0) + 1;
      assert.deepStrictEqual(counts, {}, `differences, first: ${wrong.slice(0, 3).join('; ')}`);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
