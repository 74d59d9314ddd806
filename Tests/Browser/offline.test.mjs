// After a first visit the site works without its server: the service worker's cache serves
// every file, the game loads and plays, and the saved progress is still there.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import {
  assertSiteBuilt, consoleText, enterPlay, fewPixels, openGame, returningPlayer, serveAndLaunch, siteDir, timeoutMs, waitForGame,
  waitForLine,
} from './game-page.mjs';

test('the game loads and plays offline after the first visit', { timeout: 3 * timeoutMs + 30_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  // A returning player: the first start's screens and the story are not what is tested here.
  const game = await openGame(browser, site.url, { serviceWorkers: 'allow', initScript: returningPlayer, context: fewPixels });
  const { page } = game;
  try {
    await waitForLine(game, 'rollover: main');
    // Installed and in control, with what the game needs to start in its cache.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: timeoutMs });
    const cached = () => page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((name) => name.startsWith('rollover-')));
      return (await cache.keys()).map((request) => new URL(request.url).pathname);
    });
    for (const file of ['/', '/rollover-web.js', '/rollover-web.wasm', '/rollover-web.data']) {
      assert.ok((await cached()).includes(file), `${file} is not cached: ${(await cached()).join(' ')}`);
    }
    const first = await enterPlay(page);
    // The first world's track and the next world's, kept as they arrived.
    const music = ['/sounds/world-1.ogg', '/sounds/world-2.ogg'];
    const started = Date.now();
    while (!music.every((file) => game.lines.includes(`log: rollover: sound ${path.basename(file)} arrived`)) ||
           !(await cached()).includes(music[1]) || !(await cached()).includes(music[0])) {
      assert.ok(Date.now() - started < timeoutMs, `the music is not cached: ${(await cached()).join(' ')}`);
      await page.waitForTimeout(100);
    }
    // The worker's install took what the page had fetched from the browser's cache.
    const downloads = site.requests.filter((request) => request.status === 200).map((request) => request.path);
    assert.deepEqual(downloads.filter((file, index) => downloads.indexOf(file) !== index), [],
                     `files downloaded twice: ${downloads.join(' ')}`);
    assert.ok(!downloads.some((file) => /world-[3-9]|end-song/.test(file)), `music of worlds not reached: ${downloads.join(' ')}`);

    await site.close();
    game.lines.push('(offline)');
    await page.reload();
    await waitForLine(game, 'rollover: main', { count: 2 });
    const again = await enterPlay(page);
    assert.equal(again.cube, first.cube, 'the cube offline');
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  }
  assert.deepEqual(game.problems, [], consoleText(game));
});

test("a new build's service worker replaces the old cache with its own", { timeout: 5 * timeoutMs + 30_000 }, async (t) => {
  assertSiteBuilt();  // before copying
  const copy = mkdtempSync(path.join(tmpdir(), 'rollover-site-'));
  t.after(() => rmSync(copy, { recursive: true, force: true }));
  cpSync(siteDir, copy, { recursive: true });
  const { site, browser } = await serveAndLaunch(t, copy);
  const game = await openGame(browser, site.url, { serviceWorkers: 'allow', context: fewPixels });
  const { page } = game;
  const cacheNames = () => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('rollover-')));
  try {
    await waitForLine(game, 'rollover: main');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: timeoutMs });
    const [old] = await cacheNames();
    await waitForLine(game, 'rollover: sound world-2.ogg arrived');  // a reload would cut it off
    await page.waitForFunction(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('rollover-'));
      return (await caches.match('sounds/world-1.ogg', { cacheName: names[0] })) !== undefined;
    }, null, { timeout: timeoutMs, polling: 100 });

    // What a rebuild changes: the worker's version, made from the files' contents.
    const worker = path.join(copy, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(old, 'rollover-next-build'));
    await page.reload();
    await waitForLine(game, 'rollover: main', { count: 2 });
    // The browser looks for a new worker on navigation, at a time of its choosing, and headless
    // Chromium holds an update() of the same script until about a minute after the old worker
    // started. A registration under a new address fetches the same new sw.js at once and runs
    // the same install and activation as a rebuild's worker does.
    await page.evaluate(() => navigator.serviceWorker.register('sw.js?build=next'));
    const started = Date.now();
    while ((await cacheNames()).join() !== 'rollover-next-build' && Date.now() - started < 3 * timeoutMs) {
      await page.waitForTimeout(100);
    }
    assert.deepEqual(await cacheNames(), ['rollover-next-build'], `the caches after the update (the old one was ${old})`);
    // The music the old cache held for offline play is kept in the new one.
    const music = await page.evaluate(async () =>
      (await (await caches.open('rollover-next-build')).keys()).map((request) => new URL(request.url).pathname));
    assert.ok(music.includes('/sounds/world-1.ogg'), `the new cache: ${music.join(' ')}`);
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  }
  assert.deepEqual(game.problems, [], consoleText(game));
  await game.context.close();
});
