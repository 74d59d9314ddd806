// The players' aids on a phone, by touch and by keys: undo, redo, restart and the hint, each
// changing the player's place as it should, with no console error.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  consoleText, describe, enterPlay, openGame, serveAndLaunch, shown, tap, tapObject, timeoutMs, waitForGame, waitForLine,
} from './game-page.mjs';

const sameShift = (a, b) => a.every((value, i) => value === b[i]);
const at = (game) => game.player?.join();

async function roll(page, shift) {
  const before = await waitForGame(
    page,
    (g) => g.state === 'PLAYING' && g.arrows.some((a) => shown(a) && sameShift(a.shift, shift)),
    { what: `an arrow for ${shift}` },
  );
  await page.waitForTimeout(400);  // the arrows settle after the camera's turn
  const arrow = (await describe(page)).arrows.find((a) => shown(a) && sameShift(a.shift, shift));
  await tap(page, arrow.x, arrow.y);
  return waitForGame(page, (g) => at(g) !== at(before) && g.arrows.some(shown), { what: `the roll ${shift}` });
}

// Taps a HUD button and waits until the player stands on `field` again, at rest.
async function tapUntilAt(page, button, field) {
  await tapObject(page, button);
  return waitForGame(page, (g) => at(g) === field && g.arrows.some(shown), { what: `${button} to ${field}` });
}

test('undo, redo, restart and the hint by touch, and R by key', { timeout: 3 * timeoutMs + 60_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  const game = await openGame(browser, site.url);
  const { page } = game;
  try {
    await waitForLine(game, 'rollover: main');
    const start = at(await enterPlay(page));
    const first = at(await roll(page, [0, 0, 1]));
    const second = at(await roll(page, [0, -1, 0]));
    await tapUntilAt(page, 'Undo Button', first);
    await tapUntilAt(page, 'Redo Button', second);
    await tapUntilAt(page, 'Restart Button', start);
    await tapUntilAt(page, 'Undo Button', second);  // the restart undone brings both back
    await page.keyboard.press('r');
    await waitForGame(page, (g) => at(g) === start && g.arrows.some(shown), { what: 'R restarting' });
    await tapObject(page, 'Hint Button');
    await page.waitForTimeout(500);
    // The hinted roll is the solution's first: that arrow still rolls as before.
    assert.equal(at(await roll(page, [0, 0, 1])), first);
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  }
  assert.deepEqual(game.problems, [], consoleText(game));
});
