// The site as scripts/package-web packs it, unpacked under /games/rollover/ of a server whose root
// holds nothing else: the page, its content and its offline copy come from that folder alone,
// and 1-1 is won there along the hints.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  askHint, consoleText, enterPlay, fewPixels, openGame, returningPlayer, serveAndLaunch, shown, siteDir, tapArrow, timeoutMs,
  waitForGame, waitForLine,
} from './game-page.mjs';

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const subpath = '/games/rollover/';

// Packs the built site and unpacks the archive under `subpath` of a fresh folder to serve.
function unpackedUnderSubpath(scratch) {
  const archive = path.join(scratch, 'rollover-web.zip');
  execFileSync(path.join(repository, 'scripts/package-web'), ['--site', siteDir, '--out', archive], {
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  assert.ok(existsSync(path.join(scratch, 'rollover-web-hosting.txt')), 'the hosting note lies beside the archive');
  const served = path.join(scratch, 'served');
  const folder = path.join(served, subpath);
  mkdirSync(folder, { recursive: true });
  execFileSync('python3', ['-m', 'zipfile', '-e', archive, folder]);
  return served;
}

test('the packed site plays 1-1 under a subpath, its offline copy scoped to it', { timeout: 3 * timeoutMs + 60_000 }, async (t) => {
  const scratch = mkdtempSync(path.join(tmpdir(), 'rollover-package-web-'));
  t.after(() => rmSync(scratch, { recursive: true, force: true }));
  const { site, browser } = await serveAndLaunch(t, unpackedUnderSubpath(scratch));
  const game = await openGame(browser, new URL(subpath, site.url).href, {
    serviceWorkers: 'allow',
    initScript: returningPlayer,
    context: fewPixels,
  });
  const { page } = game;
  try {
    await waitForLine(game, 'rollover: main');
    await enterPlay(page);
    const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
    assert.equal(new URL(scope).pathname, subpath, 'the offline copy covers the folder');
    for (;;) {
      const { hint } = await askHint(page);
      const shift = hint.move?.match(/^roll (-?\d+) (-?\d+) (-?\d+)$/)?.slice(1).map(Number);
      assert.ok(shift, `1-1 is won by rolls from its start; the hint was ${JSON.stringify(hint)}`);
      const before = await tapArrow(page, shift);
      if (hint.par === 1) {
        break;
      }
      await waitForGame(page, (g) => g.player?.join() !== before.player?.join() && g.arrows.some(shown), {
        what: `the roll ${shift}`,
      });
    }
    await waitForGame(page, (g) => g.cube === '1-2', { what: '1-2 after the win of 1-1' });
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  }
  const outside = site.requests.filter((request) => !request.path.startsWith(subpath));
  assert.deepEqual(outside, [], 'nothing is asked for outside the folder');
  assert.deepEqual(game.problems, [], consoleText(game));
});
