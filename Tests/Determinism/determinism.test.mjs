// The same scripts on the same cubes, played by the native cube tool and by the WebAssembly
// build under Node: the traces must hash alike. Floating-point code, the standard libraries and
// the optimiser differ between the two toolchains; a trace that drifts means the game plays
// differently in the browser.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const nativeTool =
  process.env.ROLLOVER_NATIVE_CUBES ?? path.join(root, 'build/sanitize/Source/Tools/rollover-cubes');
const wasmProgram =
  process.env.ROLLOVER_WASM_SIMULATE ??
  path.join(root, 'build/web/Tests/Determinism/rollover-simulate.js');

// Drags through the camera's ray, slides, vanishing tiles, undo, redo, restart, a death, a long
// wait, the solver's hints and a large content cube's win.
const fixtures = path.join(root, 'Tests/Fixtures');
const cases = [
  ['Cubes/drag-fragment.cube', 'Scripts/drag-fragment.sim'],
  ['Cubes/vanish-reenter.cube', 'Scripts/vanish-reenter.sim'],
  ['Cubes/endless-slide.cube', 'Scripts/endless-slide.sim'],
  ['../../Content/Cubes/9-5.cube', 'Scripts/9-5.sim'],
];

const digest = (text) => createHash('sha256').update(text).digest('hex');

// Where two traces part, for the message of a failure.
function firstDifference(native, wasm) {
  const left = native.split('\n');
  const right = wasm.split('\n');
  const found = left.findIndex((line, i) => line !== right[i]);
  const at = found === -1 ? left.length : found;
  return `traces part at line ${at + 1}:\n  native: ${left[at] ?? '(end)'}\n  wasm:   ${right[at] ?? '(end)'}`;
}

for (const [cube, script] of cases) {
  test(`${path.basename(cube)} playing ${path.basename(script)} traces alike in both builds`, async () => {
    for (const program of [nativeTool, wasmProgram]) {
      assert.ok(existsSync(program), `no ${program}: build the sanitize and web presets first`);
    }
    const cubeFile = path.join(fixtures, cube);
    const scriptFile = path.join(fixtures, script);
    const [native, wasm] = await Promise.all([
      run(nativeTool, ['simulate', cubeFile, scriptFile]),
      run(process.execPath, ['--no-experimental-fetch', wasmProgram, cubeFile, scriptFile]),
    ]);
    assert.equal(native.stderr, '');
    assert.equal(wasm.stderr, '');
    // A script that went wrong alike on both sides would prove little.
    assert.doesNotMatch(native.stdout, /"event":"error"/);
    assert.match(native.stdout, /"event":"win"/);
    assert.equal(digest(wasm.stdout), digest(native.stdout), firstDifference(native.stdout, wasm.stdout));
  });
}
