// A phone (390 x 844 CSS pixels at a pixel ratio of 3, touch only) plays the game from its first
// start by tapping where the game draws its buttons, solves 1-1 with the arrows, reaches the
// title of 1-2, and after a reload resumes at 1-2 from local storage. Screenshots at the menu
// and in play show the first world's sky with the cube in the middle. No console error at all.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  widgets,
  consoleText, describe, firstStart, openGame, pixelsOf, serveAndLaunch, shown, siteDir, tap, tapObject, timeoutMs,
  untilPastDialogues, waitForGame,
  waitForLine,
} from './game-page.mjs';

// The shortest solution of 1-1 as grid shifts (rollover-cubes solve Content/Cubes/1-1.cube).
const solution11 = [[0, 0, 1], [0, -1, 0], [0, 1, 0], [0, 1, 0], [0, 0, -1]];
// World 1's sky (Content/Worlds.json): top and bottom.
const skyTop = [0x8f, 0xd3, 0xff];
const skyBottom = [0xff, 0xf1, 0xd6];
const shotDir = path.resolve(siteDir, '../screenshots');

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const sameShift = (a, b) => a.every((value, i) => value === b[i]);

const width0 = 390 * 3;
const height0 = 844 * 3;

// A screenshot of the phone, kept beside the site for a person to look at, and its pixels at
// the top, the bottom and the middle of the screen.
async function checkShot(page, name) {
  const png = await page.screenshot();
  mkdirSync(shotDir, { recursive: true });
  writeFileSync(path.join(shotDir, `${name}.png`), png);
  const x = Math.floor(width0 / 2);
  return pixelsOf(page, png, [[x, 6], [x, height0 - 6], [x, Math.floor(height0 / 2)]]);
}

function assertSkyAndCube(shot, what) {
  const [top, bottom, middle] = shot.points;
  assert.equal(shot.width, width0, `${what}: the canvas is drawn at the device's pixel ratio`);
  assert.equal(shot.height, height0);
  assert.ok(distance(top, skyTop) < 24, `${what}: top ${top} is not world 1's sky ${skyTop}`);
  assert.ok(distance(bottom, skyBottom) < 24, `${what}: bottom ${bottom} is not ${skyBottom}`);
  const skyThere = skyTop.map((value, i) => (value + skyBottom[i]) / 2);
  assert.ok(distance(middle, skyThere) > 60, `${what}: no cube in the middle (${middle})`);
}

// The arrow for `shift` once it is shown and has stopped moving (the arrows turn with the
// camera's correction after each roll).
async function settledArrow(page, shift) {
  let last = null;
  for (;;) {
    const now = await waitForGame(
      page,
      (game) => game.state === 'PLAYING' && game.arrows.some((a) => shown(a) && sameShift(a.shift, shift)),
      { what: `an arrow shown for ${shift}` },
    );
    const arrow = now.arrows.find((a) => shown(a) && sameShift(a.shift, shift));
    if (last && Math.hypot(arrow.x - last.x, arrow.y - last.y) < 0.5) {
      return { game: now, arrow };
    }
    last = arrow;
    await page.waitForTimeout(150);
  }
}

async function solve(page, shifts) {
  for (const shift of shifts) {
    const { game: before, arrow } = await settledArrow(page, shift);
    await tap(page, arrow.x, arrow.y);
    await waitForGame(page, (game) => game.player?.join() !== before.player.join() || game.cube !== before.cube, {
      what: `the roll ${shift} by "${arrow.name}"`,
    });
  }
}

// One finger dragged sideways across the empty sky turns the camera about the cube; a second
// finger that lands meanwhile and moves the other way does not take over.
async function orbitByFinger(page) {
  const before = await describe(page);
  const session = await page.context().newCDPSession(page);
  const touch = (type, points) =>
    session.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  await touch('touchStart', [[300, 200]]);
  for (let step = 1; step <= 10; ++step) {
    // The first finger moves left for four steps and then rests; the second lands beside it and
    // moves right, far: were it the pointer, the yaw would rise.
    const first = [300 - 10 * Math.min(step, 4), 200];
    await touch('touchMove', step <= 4 ? [first] : [first, [250 + 30 * (step - 4), 210]]);
    await page.waitForTimeout(30);
  }
  await touch('touchEnd', []);
  const after = await describe(page);
  // Leftwards, dx < 0: the yaw falls (by 4 degrees per pixel per second of the frames).
  assert.ok(after.camera[1] < before.camera[1] - 1, `the yaw went from ${before.camera[1]} to ${after.camera[1]}`);
  assert.equal(after.state, 'PLAYING', 'a drag across the sky is no tap on a button');
}

test('a phone plays by touch from the first start to 1-2 and resumes there after a reload', { timeout: 4 * timeoutMs + 60_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  const game = await openGame(browser, site.url);
  const { page } = game;
  try {
    await waitForLine(game, 'rollover: main');
    const screens = await firstStart(page);
    if (screens) {
      await page.waitForTimeout(1500);  // the menu fades in
      assertSkyAndCube(await checkShot(page, 'phone-menu'), 'menu');
      await tapObject(page, widgets.playButton);
    } else {
      t.diagnostic('no first-start screens in this build: the game went straight into play');
    }
    await untilPastDialogues(page, (g) => g.state === 'PLAYING' && g.cube === '1-1' && g.arrows.some(shown), 'play at 1-1');
    assertSkyAndCube(await checkShot(page, 'phone-play'), 'play');

    await orbitByFinger(page);
    await solve(page, solution11);
    await untilPastDialogues(page, (g) => g.cube === '1-2' && g.state === 'CUBE_TITLE', "1-2's title");

    await page.reload();
    game.lines.push('(reload)');
    await waitForLine(game, 'rollover: main', { count: 2 });
    if (screens) {
      await waitForGame(page, (g) => g.state === 'MENU', { what: 'the menu after the reload' });
      await tapObject(page, widgets.playButton);
    }
    await untilPastDialogues(page, (g) => g.cube === '1-2' && ['CUBE_TITLE', 'PLAYING'].includes(g.state), 'play resumed at 1-2');
  } catch (error) {
    await page.screenshot({ path: path.join(shotDir, 'phone-failed.png') }).catch(() => {});
    assert.fail(`${error.message}\n${consoleText(game)}`);
  }
  assert.deepEqual(game.problems, [], consoleText(game));
});
