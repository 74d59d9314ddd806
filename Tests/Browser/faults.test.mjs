// What a browser may break, each on its own page: the game keeps running (or says plainly why
// it cannot) and logs no console error.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  consoleText, enterPlay, fewPixels, openGame, pixelsOf, returningPlayer, shown, tap, timeoutMs,
  waitForGame, waitForLine, waitForSettled,
  serveAndLaunchForFile,
} from './game-page.mjs';

const options = { timeout: 2 * timeoutMs + 30_000 };
const storageWarning = 'Preferences are kept only until the page closes';
const shared = serveAndLaunchForFile();

const warnings = (game, text) => game.lines.filter((line) => line.startsWith('warning:') && line.includes(text));

async function reachPlay(game) {
  await waitForLine(game, 'rollover: main');
  return enterPlay(game.page);
}

// Taps a shown arrow and waits for the player to roll.
async function rollOnce(game) {
  const before = await reachPlay(game);
  // The camera's correction on entering play moves the arrows; a tap goes where one rests.
  const settled = await waitForSettled(game.page, (g) => g.arrows.some(shown), { what: 'an arrow at rest' });
  const arrow = settled.arrows.find(shown);
  await tap(game.page, arrow.x, arrow.y);
  await waitForGame(game.page, (g) => g.player.join() !== before.player.join(), { what: `a roll by ${arrow.name}` });
}

// Each case breaks one thing before the page's scripts run, then checks what the game did. The
// cases that depend neither on the first start nor on the view after the story open as a
// returning player, on the menu; those that read no pixels draw fewer of them.
const cases = [
  {
    name: 'local storage that throws on every use leaves the game playing from memory, with one warning',
    initScript: () => {
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('storage is off', 'SecurityError');
        },
      });
    },
    check: async (game) => {
      // Entering play needs the first start's choices, read back from memory.
      await rollOnce(game);
      assert.equal(warnings(game, storageWarning).length, 1, consoleText(game));
    },
  },
  {
    name: 'a full quota (writes refused after a working start) keeps the choices in memory, with one warning',
    initScript: () => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === 'rollover.probe') {
          return setItem.call(this, key, value);
        }
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
    },
    check: async (game) => {
      await rollOnce(game);
      assert.equal(warnings(game, storageWarning).length, 1, consoleText(game));
    },
  },
  {
    name: 'sound that cannot start leaves the game silent and playable',
    initScript: () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    },
    returning: true,
    check: async (game) => {
      await rollOnce(game);
      assert.equal(warnings(game, 'no sound').length, 1, consoleText(game));
    },
  },
  {
    name: 'sound starts on the first tap; a hidden page stops its sound and its frames, and showing it resumes both',
    returning: true,
    check: async (game) => {
      const { page } = game;
      await waitForLine(game, 'rollover: main');
      await page.waitForTimeout(300);
      assert.equal((await waitForGame(page, () => true)).audio, 'suspended', 'no sound before a gesture');
      await tap(page, 300, 150);  // the sky: no button there
      await waitForGame(page, (g) => g.audio === 'running', { what: 'sound after the first tap' });
      await reachPlay(game);
      const setHidden = (hidden) =>
        page.evaluate((value) => {
          Object.defineProperty(document, 'hidden', { value, configurable: true });
          Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
      await setHidden(true);
      const hidden = await waitForGame(page, (g) => g.audio === 'suspended', { what: 'sound stopped while hidden' });
      await page.waitForTimeout(500);
      assert.equal((await waitForGame(page, () => true)).frames, hidden.frames, 'frames ran while hidden');
      await setHidden(false);
      await waitForGame(page, (g) => g.audio === 'running' && g.frames > hidden.frames + 5, { what: 'sound and frames back' });
    },
  },
  {
    name: 'a browser without WebGL 2 shows a plain message instead of a blank canvas',
    initScript: () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    },
    check: async (game) => {
      await waitForLine(game, 'rollover: no WebGL 2');
      const message = game.page.locator('#message');
      assert.ok(await message.isVisible(), 'the message is shown');
      assert.match(await message.textContent(), /WebGL 2/);
      assert.equal(await game.page.locator('#canvas').isVisible(), false, 'the canvas is hidden');
    },
  },
  {
    name: 'a lost WebGL context comes back with every buffer and texture: the sky, the cube and the arrows draw again',
    readsPixels: true,
    check: async (game) => {
      const playing = await reachPlay(game);
      await game.page.evaluate(() => {
        window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      await game.page.waitForTimeout(300);
      await game.page.evaluate(() => window.loseContext.restoreContext());
      await waitForLine(game, 'rollover: context restored');
      await game.page.waitForTimeout(500);
      const arrow = playing.arrows.find(shown);
      const png = await game.page.screenshot();
      // Around the arrow's centre, on its white disc (the glyph in the ink covers some).
      const ring = Array.from({ length: 8 }, (_, i) => [
        Math.round(arrow.x * 3 + 60 * Math.cos((i * Math.PI) / 4)),
        Math.round(arrow.y * 3 + 60 * Math.sin((i * Math.PI) / 4)),
      ]);
      const { points } = await pixelsOf(game.page, png, [[585, 6], [585, 1266], ...ring]);
      const [top, middle, ...disc] = points;
      assert.ok(Math.abs(top[0] - 0x8f) < 24 && Math.abs(top[2] - 0xff) < 24, `sky ${top}`);
      assert.ok(middle[2] < 160, `no cube in the middle (${middle})`);
      const white = disc.filter((pixel) => pixel.every((value) => value > 215));
      assert.ok(white.length >= 4, `no disc around ${arrow.name}: ${JSON.stringify(disc)}`);
      await rollOnce(game);
    },
  },
];

for (const { name, initScript, returning, readsPixels, check } of cases) {
  test(name, options, async (t) => {
    const scripts = [returning ? [returningPlayer] : [], initScript ?? []].flat();
    const game = await openGame(shared.browser, shared.site.url, { initScript: scripts, context: readsPixels ? {} : fewPixels });
    t.after(() => game.context.close());
    try {
      await check(game);
    } catch (error) {
      assert.fail(`${error.message}\n${consoleText(game)}`);
    }
    assert.deepEqual(game.problems, [], consoleText(game));
  });
}
