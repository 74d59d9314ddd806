// The saved game in the browser: two tabs of one origin share it without lowering it, and a
// browser that keeps nothing says so on screen.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  widgets,
  consoleText, describe, enterPlay, fewPixels, openGame, returningPlayer, serveAndLaunch, shown, tapArrow, tapObject, timeoutMs,
  waitForGame, waitForLine,
} from './game-page.mjs';

// Wins the cube in play by following its hints, rolls only; returns the cube that comes next.
async function winByHints(page) {
  const { cube } = await waitForGame(page, (g) => g.state === 'PLAYING' && g.arrows.some(shown), { what: 'play' });
  for (;;) {
    await tapObject(page, widgets.hintButton);
    const { hint } = await waitForGame(page, (g) => g.hint && !g.hint.searching, { what: `a hint on ${cube}` });
    const shift = hint.move?.match(/^roll (-?\d+) (-?\d+) (-?\d+)$/)?.slice(1).map(Number);
    assert.ok(shift, `${cube} is won by rolls alone; the hint was ${JSON.stringify(hint)}`);
    const before = await tapArrow(page, shift);
    if (hint.par === 1) {
      break;
    }
    await waitForGame(page, (g) => g.player?.join() !== before.player?.join() && g.arrows.some(shown), {
      what: `the roll ${shift} on ${cube}`,
    });
  }
  const next = await waitForGame(page, (g) => g.cube !== cube && g.state === 'PLAYING' && g.arrows.some(shown), {
    what: `the win of ${cube}`,
    timeout: 2 * timeoutMs,
  });
  return next.cube;
}

const stored = (page, key) => page.evaluate((name) => localStorage.getItem(name), key);

test('two tabs on one save: the tab that fell behind lowers neither the progress nor a best result', { timeout: 6 * timeoutMs + 60_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  // Both tabs in one context: one origin, one local storage.
  const behind = await openGame(browser, site.url, { initScript: returningPlayer, context: fewPixels });
  const ahead = { ...behind, page: await behind.context.newPage(), lines: [], problems: [] };
  ahead.page.on('console', (message) => ahead.lines.push(`${message.type()}: ${message.text()}`));
  ahead.page.on('pageerror', (error) => ahead.problems.push(`page error: ${error.message}`));
  try {
    // A tab in the background gets few or no animation frames: the one that plays is in front.
    await behind.page.bringToFront();
    await waitForLine(behind, 'rollover: main');
    await enterPlay(behind.page);
    assert.equal(await winByHints(behind.page), '1-2');
    assert.equal(await stored(behind.page, 'LAST_CUBE'), 's:1-2');

    // The other tab has played on to the end meanwhile, better than this one on 1-1.
    await ahead.page.goto(site.url);
    await waitForLine(ahead, 'rollover: main');
    await ahead.page.evaluate(() => {
      localStorage.setItem('LAST_CUBE', 's:9-5');
      localStorage.setItem('BEST_MOVES', 's:1-1:2/5 1-2:1/6 9-5:40/40');
    });
    await ahead.page.close();
    await behind.page.bringToFront();

    // This tab still goes by its own 1-2: winning it stores a further cube than it knows of.
    assert.equal(await winByHints(behind.page), '1-3');
    assert.equal(await stored(behind.page, 'LAST_CUBE'), 's:9-5');
    const best = (await stored(behind.page, 'BEST_MOVES')).slice(2).split(' ');
    assert.ok(best.includes('1-1:2/5') && best.includes('1-2:1/6') && best.includes('9-5:40/40'), best.join(' '));
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(behind)}\n${consoleText(ahead)}`);
  }
  assert.deepEqual([...behind.problems, ...ahead.problems], [], consoleText(behind));
});

test('storage the browser refuses is told on screen; storage that keeps says nothing', { timeout: 2 * timeoutMs + 30_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  const refused = await openGame(browser, site.url, {
    initScript: [
      returningPlayer,
      () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('the quota is used up', 'QuotaExceededError');
        };
      },
    ],
    context: fewPixels,
  });
  const kept = await openGame(browser, site.url, { initScript: returningPlayer, context: fewPixels });
  try {
    await waitForLine(refused, 'rollover: main');
    await waitForGame(refused.page, (g) => g.objects[widgets.saveNotice]?.shown, {
      names: [widgets.saveNotice],
      what: 'the notice that progress is not saved',
    });
    await waitForLine(kept, 'rollover: main');
    await enterPlay(kept.page);
    assert.equal((await describe(kept.page, [widgets.saveNotice])).objects[widgets.saveNotice].shown, false);
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(refused)}\n${consoleText(kept)}`);
  }
});
