// The players' aids on a phone, by touch and by keys: undo, redo, restart and the hint, each
// changing the player's place as it should, with no console error.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  widgets,
  askHint, consoleText, enterPlay, fewPixels, openGame, returningPlayer, serveAndLaunch, shown, tapArrow, tapObject, timeoutMs, waitForGame,
  waitForLine,
} from './game-page.mjs';

const at = (game) => game.player?.join();

async function roll(page, shift) {
  const before = await tapArrow(page, shift);
  return waitForGame(page, (g) => at(g) !== at(before) && g.arrows.some(shown), { what: `the roll ${shift}` });
}

// Taps a HUD button and waits until the player stands on `field` again, at rest.
async function tapUntilAt(page, button, field) {
  await tapObject(page, button);
  return waitForGame(page, (g) => at(g) === field && g.arrows.some(shown), { what: `${button} to ${field}` });
}

test('undo, redo, restart and the hints to a win by touch, and R by key', { timeout: 3 * timeoutMs + 60_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  const game = await openGame(browser, site.url, { initScript: returningPlayer, context: fewPixels });
  const { page } = game;
  try {
    await waitForLine(game, 'rollover: main');
    const start = at(await enterPlay(page));
    const first = at(await roll(page, [0, 0, 1]));
    const second = at(await roll(page, [0, -1, 0]));
    await tapUntilAt(page, widgets.undoButton, first);
    await tapUntilAt(page, widgets.redoButton, second);
    // Shift+Z struck as one quick chord, all its keys between two frames, still redoes.
    await tapUntilAt(page, widgets.undoButton, first);
    await page.keyboard.press('Shift+KeyZ');
    await waitForGame(page, (g) => at(g) === second && g.arrows.some(shown), { what: 'Shift+Z redoing' });
    await tapUntilAt(page, widgets.restartButton, start);
    await tapUntilAt(page, widgets.undoButton, second);  // the restart undone brings both back
    await page.keyboard.press('r');
    await waitForGame(page, (g) => at(g) === start && g.arrows.some(shown), { what: 'R restarting' });
    // Each hint is the first move of a shortest win from where the player stands, the moves
    // already made included: following them wins in exactly as many moves as the first hint's
    // par, each later hint's par one less. Undoing the restart (which brings both rolls back)
    // counts as one move, as the par counts it.
    const hints = [];
    for (;;) {
      const { hint } = await askHint(page);
      hints.push(hint);
      const path = hints.map((h) => h.move).join(', ');
      assert.equal(hint.par, hints[0].par - (hints.length - 1), `the par along the hints: ${path}`);
      if (hint.move === 'undo') {
        assert.equal(hints.length, 1, `only the restart is worth undoing: ${path}`);
        await tapUntilAt(page, widgets.undoButton, second);
        continue;
      }
      const shift = hint.move?.match(/^roll (-?\d+) (-?\d+) (-?\d+)$/)?.slice(1).map(Number);
      assert.ok(shift, `1-1 is won by rolls and undos; the hint was ${JSON.stringify(hint)}`);
      if (hint.par === 1) {
        await tapArrow(page, shift);
        break;
      }
      await roll(page, shift);
    }
    await waitForGame(page, (g) => g.cube !== '1-1', { what: 'the win of 1-1 along the hints' });
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  }
  assert.deepEqual(game.problems, [], consoleText(game));
});
