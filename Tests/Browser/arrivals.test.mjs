// What arrives late or broken: a later world's track that comes after the start plays once it is
// there, and packed content that does not load is said on the page instead of a game that hangs.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  consoleText, fewPixels, openGame, returningPlayer, siteDir, tap, timeoutMs, waitForGame, waitForLine,
  serveAndLaunchForFile,
} from './game-page.mjs';

const options = { timeout: 2 * timeoutMs + 30_000 };
const shared = serveAndLaunchForFile();

test("a returning player in world 3 hears its track once the track's download arrives", options, async () => {
  const inWorld3 = () => localStorage.setItem('LAST_CUBE', 's:3-1');
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  // Only this track's download waits; the page fetches the music one track after another.
  const fetched = [];
  const holdWorld3 = async (route) => {
    const name = path.basename(new URL(route.request().url()).pathname);
    fetched.push(name);
    if (name === 'world-3.ogg') {
      await held;
    }
    await route.continue();
  };
  const game = await openGame(shared.browser, shared.site.url, {
    initScript: [returningPlayer, inWorld3],
    context: fewPixels,
    routes: [['**/sounds/*.ogg', holdWorld3]],
  });
  const { page } = game;
  try {
    await waitForLine(game, 'rollover: main');
    await tap(page, 300, 150);  // the sky: sound may start
    const waiting = await waitForGame(page, (g) => g.audio === 'running' && g.cube === '3-1', { what: 'sound in 3-1' });
    await page.waitForTimeout(1500);  // world 3's track is held
    assert.equal((await waitForGame(page, () => true)).music, '', `music before its track came: ${JSON.stringify(waiting)}`);
    release();
    await waitForGame(page, (g) => g.music === 'world-3', { what: "world 3's track playing" });
    // Then the next world's, and no other: the worlds before are not played.
    await waitForLine(game, 'rollover: sound world-4.ogg arrived');
    await page.waitForTimeout(500);
    assert.deepEqual(fetched, ['world-3.ogg', 'world-4.ogg']);
  } catch (error) {
    release();
    assert.fail(`${error.message}\n${consoleText(game)}`);
  } finally {
    await game.context.close();
  }
  assert.deepEqual(game.problems, [], consoleText(game));
});

// The packed data with one file's bytes overwritten in place, as a damaged download would be:
// the loader reads the file's place in the data from the page's script.
function damagedData(file) {
  const script = readFileSync(path.join(siteDir, 'rollover-web.js'), 'utf8');
  const entry = new RegExp(`"filename":\\s*"${file}",\\s*"start":\\s*(\\d+),\\s*"end":\\s*(\\d+)`).exec(script);
  assert.ok(entry, `no ${file} in the packed data's list`);
  const data = readFileSync(path.join(siteDir, 'rollover-web.data'));
  const [start, end] = [Number(entry[1]), Number(entry[2])];
  data.fill(0x20, start, end);
  data.write('damaged {', start);
  return data;
}

test('a damaged worlds file is said on the page, and the game does not start', options, async () => {
  const data = damagedData('/Content/Worlds.json');
  const serveDamaged = (route) => route.fulfill({ status: 200, contentType: 'application/octet-stream', body: data });
  const game = await openGame(shared.browser, shared.site.url, {
    initScript: returningPlayer,
    context: fewPixels,
    routes: [['**/rollover-web.data', serveDamaged]],
  });
  const { page } = game;
  try {
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible', timeout: timeoutMs });
    assert.match(await message.textContent(), /missing or damaged/);
    assert.equal(await page.locator('#canvas').isVisible(), false, 'the canvas is hidden');
    const said = game.problems.filter((line) => line.includes('the content did not load'));
    assert.ok(said.some((line) => line.includes('/Content/Worlds.json:1:1')), consoleText(game));
    if (process.env.ROLLOVER_SHOTS) {
      await page.screenshot({ path: path.join(process.env.ROLLOVER_SHOTS, 'damaged-worlds-page.png') });
    }
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  } finally {
    await game.context.close();
  }
});
