// The loading page: the game's name and its cube above the bar, and a bar that counts every file
// the start downloads, so that it is not full while the wasm is still on its way.
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { consoleText, fewPixels, openGame, serveAndLaunch, siteDir, timeoutMs, waitForLine } from './game-page.mjs';

const bytes = (file) => statSync(path.join(siteDir, file)).size;
const fill = (page) => page.$eval('#fill', (element) => parseFloat(element.style.width || '0'));

test('the bar waits for the wasm and fills as it arrives', { timeout: timeoutMs + 60_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const holdWasm = async (route) => {
    await held;
    await route.continue();
  };
  const game = await openGame(browser, site.url, {
    context: fewPixels,
    routes: [['**/rollover-web.wasm', holdWasm]],
  });
  const { page } = game;
  await page.waitForResponse('**/rollover-web.data');
  await page.waitForFunction(() => parseFloat(document.getElementById('fill').style.width) > 0);
  await page.waitForTimeout(300);  // the data's last progress

  assert.equal(await page.$eval('#loading h1', (element) => element.textContent), 'Rollover');
  assert.ok(await page.$('#loading svg'), 'the cube above the name');
  const script = bytes('rollover-web.js');
  const data = bytes('rollover-web.data');
  const all = script + data + bytes('rollover-web.wasm');
  const withoutWasm = (100 * (script + data)) / all;
  const shown = await fill(page);
  assert.ok(Math.abs(shown - withoutWasm) < 1,
            `the bar at ${shown}% with everything but the wasm in (${withoutWasm.toFixed(1)}% of the bytes)`);

  release();
  await waitForLine(game, 'rollover: ready');
  assert.equal(await fill(page), 100, 'full once the wasm is in');
  assert.equal(await page.$eval('#loading', (element) => getComputedStyle(element).display), 'none');
  assert.deepEqual(game.problems, [], consoleText(game));
});
