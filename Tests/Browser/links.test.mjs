// Cubes opened from a link: the page at "#cube=..." plays that cube, with par and hints, and its
// win keeps nothing; a bad link says so in place of the game, and nothing is stored.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { deflateSync } from 'node:zlib';

import {
  consoleText, enterPlay, fewPixels, followHintsToWin, openGame, returningPlayer, shown,
  timeoutMs, waitForGame, waitForLine,
  serveAndLaunchForFile,
} from './game-page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// 1-2 starts on the bottom face, 1-1 (where a returning player without progress is) on the top.
const visitorText = readFileSync(path.resolve(here, '../../Content/Cubes/1-2.cube'), 'utf8');
const visitorStart = '1,-2,1';
// Any zlib stream in base64url is a link, whichever program packed it.
const payloadOf = (text) => deflateSync(text).toString('base64url');
const goodPayload = payloadOf(visitorText);

const shared = serveAndLaunchForFile();

const storeOf = (page) => page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));

test('a link opened in a new page plays its cube, won by its hints, and keeps nothing of it', { timeout: 4 * timeoutMs + 60_000 }, async () => {
  const game = await openGame(shared.browser, `${shared.site.url}#cube=${goodPayload}`, { initScript: returningPlayer, context: fewPixels });
  const { page } = game;
  try {
    await waitForLine(game, 'rollover: main');
    const start = await enterPlay(page);
    assert.equal(start.visiting, true);
    assert.equal(start.player.join(), visitorStart);
    const kept = await storeOf(page);
    const hints = await followHintsToWin(page);
    assert.deepEqual(hints.map((h) => h.par), hints.map((_, i) => hints[0].par - i), 'the par counts down along the hints');
    // The visit over, the player's own cube is back, and neither progress nor a best was kept.
    const home = await waitForGame(page, (g) => !g.visiting && g.state === 'PLAYING' && g.arrows.some(shown), {
      what: 'the own cube after the visit',
      timeout: 2 * timeoutMs,
    });
    assert.equal(home.cube, '1-1');
    assert.notEqual(home.player.join(), visitorStart);
    assert.deepEqual(await storeOf(page), kept);
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  } finally {
    await game.context.close();
  }
  assert.deepEqual(game.problems, [], consoleText(game));
});

test('a link pasted into the address bar of an open game plays its cube', { timeout: 2 * timeoutMs + 30_000 }, async () => {
  const game = await openGame(shared.browser, shared.site.url, { initScript: returningPlayer, context: fewPixels });
  const { page } = game;
  try {
    await waitForLine(game, 'rollover: main');
    assert.equal((await enterPlay(page)).visiting, false);
    await page.evaluate((payload) => {
      location.hash = `cube=${payload}`;
    }, goodPayload);
    await waitForLine(game, 'rollover: main', { count: 2 });
    const visit = await enterPlay(page);
    assert.equal(visit.visiting, true);
    assert.equal(visit.player.join(), visitorStart);
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  } finally {
    await game.context.close();
  }
  // The page starts again on the pasted link, which cuts off whatever the first start still
  // fetched (the icon, say): an aborted request is the restart, not a fault.
  const problems = game.problems.filter((problem) => !problem.includes('net::ERR_ABORTED'));
  assert.deepEqual(problems, [], consoleText(game));
});

// A player part of the way through: none of it may change.
const progressed = () => {
  localStorage.setItem('LANGUAGE', 's:en');
  localStorage.setItem('PRIVACY_POLICY_ACCEPTED', 'i:1');
  localStorage.setItem('DIALOGUES', 'i:0');
  localStorage.setItem('LAST_CUBE', 's:1-3');
};

const hostile = [
  { name: 'characters outside base64url', payload: `${goodPayload.slice(0, 20)}$*${goodPayload.slice(20)}`, says: /unexpected character/ },
  { name: 'a truncated link', payload: goodPayload.slice(0, goodPayload.length - 12), says: /damaged or truncated/ },
  { name: 'an oversized link', payload: 'A'.repeat(20_000), says: /too long/ },
  { name: 'a link that unpacks to far too much', payload: payloadOf('#'.repeat(1 << 20)), says: /unpacks to more than/ },
  { name: 'a link to text that is no cube', payload: payloadOf('size 3\ntop\n'), says: /expected 3/ },
];

for (const { name, payload, says } of hostile) {
  test(`${name} shows a clear message in place of the game and stores nothing`, { timeout: timeoutMs + 30_000 }, async () => {
    const game = await openGame(shared.browser, `${shared.site.url}#cube=${payload}`, { initScript: progressed, context: fewPixels });
    try {
      const message = game.page.locator('#message');
      await message.waitFor({ state: 'visible', timeout: timeoutMs });
      assert.match(await message.textContent(), /does not hold a cube/);
      assert.match(await message.textContent(), says);
      assert.deepEqual(await storeOf(game.page), {
        LANGUAGE: 's:en', PRIVACY_POLICY_ACCEPTED: 'i:1', DIALOGUES: 'i:0', LAST_CUBE: 's:1-3',
      });
    } catch (error) {
      assert.fail(`${error.message}\n${consoleText(game)}`);
    } finally {
      await game.context.close();
    }
    assert.deepEqual(game.problems, [], consoleText(game));
  });
}
