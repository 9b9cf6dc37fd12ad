// The browser build's floating-point texts are the desktop's: float_texts, built by the web preset (the
// C++ library's stand-ins on the browser's C library, run under node) and by the debug preset, prints what
// to_chars and from_chars make of awkward texts and a seeded sweep; the two must agree line for line.
//   node --test tests/web/   (after scripts/web --build, the web preset's float_texts and the debug build)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {test} from 'node:test';

const built = (path) => new URL(`../../build/${path}`, import.meta.url).pathname;

test('to_chars and from_chars in the browser build give the desktop\'s texts, values, stops and errors', () => {
  const run = (command, args) => execFileSync(command, args, {maxBuffer: 64 << 20}).toString().split('\n');
  const desktop = run(built('debug/tests/platform/web/float_texts'), []);
  const browser = run(process.execPath, [built('web/tests/platform/web/float_texts.js')]);
  assert.ok(desktop.length > 100000, `the desktop's float_texts printed ${desktop.length} lines`);
  const differences = desktop.flatMap((line, i) => (line === browser[i] ? [] : [`desktop ${line}\nbrowser ${browser[i]}`]));
  assert.deepEqual(differences.slice(0, 20), [], `${differences.length} of ${desktop.length} lines differ`);
  assert.equal(browser.length, desktop.length);
});
