// The two aids with no button of their own, in the browser: swipe to roll on a phone (off until
// the settings turn it on) and the screens from the keyboard on a desktop.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  widgets,
  consoleText, describe, fewPixels, openGame, returningPlayer, serveAndLaunch, shown, tap, tapObject, timeoutMs, waitForGame,
  waitForLine,
} from './game-page.mjs';

const at = (game) => game.player?.join();
const atRest = (game) => game.state === 'PLAYING' && game.arrows.some(shown);
const menuButtons = [widgets.playButton, widgets.bookButton, widgets.settingsButton];

// The menu's play button leads to play, through the cube's help when it has one.
async function playFromMenu(page, press) {
  await press(widgets.playButton);
  const next = await waitForGame(page, (g) => ['PLAYING', 'HELP'].includes(g.state), { what: 'play or help' });
  if (next.state === 'HELP') {
    await press(widgets.helpBack);
  }
  return waitForGame(page, atRest, { what: 'play at rest' });
}

// One finger (or several, moving together) from `from` to `to` in CSS pixels, in steps the
// frames see one by one.
async function swipe(page, cdp, from, to, { fingers = 1, steps = 12 } = {}) {
  const points = (t) =>
    Array.from({ length: fingers }, (_, i) => ({
      x: from[0] + (to[0] - from[0]) * t + 60 * i,
      y: from[1] + (to[1] - from[1]) * t,
      id: i,
    }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  for (let step = 1; step <= steps; ++step) {
    await page.waitForTimeout(30);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(step / steps) });
  }
  await page.waitForTimeout(30);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const yawOf = (game) => game.camera[1];

test('a swipe orbits until the setting is on; then one finger rolls as the nearest arrow, two orbit', { timeout: 3 * timeoutMs + 60_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  const game = await openGame(browser, site.url, { initScript: returningPlayer, context: fewPixels });
  const { page } = game;
  const cdp = await game.context.newCDPSession(page);
  // Across empty sky above the cube, clear of the HUD's buttons.
  const sky = { from: [70, 250], to: [320, 250] };
  try {
    await waitForLine(game, 'rollover: main');
    await waitForGame(page, (g) => g.state === 'MENU', { what: 'the menu' });
    await playFromMenu(page, (name) => tapObject(page, name));
    await page.waitForTimeout(500);  // the camera's correction on entering play settles
    let before = await describe(page);
    await swipe(page, cdp, sky.from, sky.to);
    await waitForGame(page, (g) => yawOf(g) !== yawOf(before), { what: 'the orbit of a swipe' });
    await page.waitForTimeout(600);  // a roll, if one came, would have started
    assert.equal(at(await describe(page)), at(before), 'with the setting off a swipe does not roll');

    await tapObject(page, widgets.menuButton);
    await waitForGame(page, (g) => g.state === 'MENU', { what: 'the menu' });
    await page.waitForTimeout(1500);  // the menu fades in
    await tapObject(page, widgets.settingsButton);
    await waitForGame(page, (g) => g.state === 'SETTINGS', { what: 'the settings' });
    await page.waitForTimeout(1500);  // the screen fades in
    await tapObject(page, widgets.swipeToggle);
    await page.waitForFunction(() => localStorage.getItem('SWIPE_TO_ROLL') === 'i:1', null, { timeout: timeoutMs });
    await tapObject(page, widgets.settingsBack);
    await waitForGame(page, (g) => g.state === 'MENU', { what: 'the menu' });
    await page.waitForTimeout(1500);
    await playFromMenu(page, (name) => tapObject(page, name));
    await page.waitForTimeout(500);
    before = await describe(page);

    // Swiped from the sky the way one arrow points from the arrows' middle (where the arrows
    // are now: they turn with the camera), the player rolls as a tap on that arrow rolls it.
    const target = before.arrows.find(shown);
    const swipeRolls = async (sign) => {
      const arrows = (await describe(page)).arrows.filter(shown);
      const middle = [0, 1].map((i) => arrows.reduce((sum, a) => sum + (i ? a.y : a.x), 0) / arrows.length);
      const toward = arrows.find((a) => a.name === target.name);
      const way = [toward.x - middle[0], toward.y - middle[1]];
      const length = Math.hypot(...way);
      const start = [195, 250];
      await swipe(page, cdp, start, [0, 1].map((i) => start[i] + (sign * way[i] * 150) / length));
      return waitForGame(page, (g) => at(g) !== at(before) && atRest(g), { what: 'the roll of a swipe' });
    };
    const undo = async () => {
      await tapObject(page, widgets.undoButton);
      await waitForGame(page, (g) => at(g) === at(before) && atRest(g), { what: 'the undo' });
      await page.waitForTimeout(600);
    };
    const swiped = await swipeRolls(1);
    await undo();
    const arrow = (await describe(page)).arrows.find((a) => shown(a) && a.name === target.name);
    await tap(page, arrow.x, arrow.y);
    const tapped = await waitForGame(page, (g) => at(g) !== at(before) && atRest(g), { what: `the roll of ${target.name}` });
    assert.equal(at(swiped), at(tapped), `a swipe toward ${target.name} rolls as its tap`);
    // The other way it rolls elsewhere (1-1's start offers arrows both ways).
    await undo();
    assert.notEqual(at(await swipeRolls(-1)), at(swiped), `a swipe away from ${target.name}`);

    // Two fingers orbit and never roll.
    await page.waitForTimeout(600);
    before = await describe(page);
    await swipe(page, cdp, sky.from, sky.to, { fingers: 2 });
    await waitForGame(page, (g) => yawOf(g) !== yawOf(before), { what: 'the orbit of two fingers' });
    await page.waitForTimeout(600);
    assert.equal(at(await describe(page)), at(before), 'two fingers do not roll');
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  }
  assert.deepEqual(game.problems, [], consoleText(game));
});

test('the keyboard moves a focus over the shown buttons, presses with Enter and goes back with Escape', { timeout: 3 * timeoutMs + 60_000 }, async (t) => {
  const { site, browser } = await serveAndLaunch(t);
  const game = await openGame(browser, site.url, {
    initScript: returningPlayer,
    context: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false },
  });
  const { page } = game;
  // Presses `key` and returns the widget then focused, which is always one on show.
  const focusAfter = async (key) => {
    await page.keyboard.press(key);
    await page.waitForTimeout(100);
    const { focus } = await describe(page);
    if (focus !== null) {
      const { objects } = await describe(page, [focus]);
      assert.ok(objects[focus]?.shown, `${key} focused "${focus}", which is not shown`);
    }
    return focus;
  };
  // Tabs until `name` has the focus, then presses Enter.
  const press = async (name) => {
    await waitForGame(page, (g) => g.objects[name]?.shown, { names: [name], what: `"${name}" shown` });
    for (let i = 0; (await focusAfter('Tab')) !== name; ++i) {
      assert.ok(i < 30, `Tab never reached "${name}"`);
    }
    await page.keyboard.press('Enter');
  };
  const reach = (state) => waitForGame(page, (g) => g.state === state, { what: state });
  try {
    await waitForLine(game, 'rollover: main');
    await reach('MENU');
    await page.waitForTimeout(600);  // the menu fades in
    assert.equal((await describe(page)).focus, null, 'no focus before a key');

    // Tab goes round the menu's buttons and nothing else; the arrows move between them.
    const round = [];
    for (let i = 0; i < menuButtons.length; ++i) {
      round.push(await focusAfter('Tab'));
    }
    assert.deepEqual([...round].sort(), [...menuButtons].sort(), `Tab's round of the menu: ${round}`);
    assert.equal(await focusAfter('Tab'), round[0], 'Tab comes round again');
    // The arrows go to the nearest button that way, and stay where nothing lies that way.
    const { objects } = await describe(page, menuButtons);
    const leftToRight = [...menuButtons].sort((a, b) => objects[a].x - objects[b].x);
    const walk = [];
    for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowRight']) {
      walk.push(await focusAfter(key));
    }
    assert.deepEqual(walk.slice(2), [leftToRight[0], leftToRight[1], leftToRight[2], leftToRight[2], leftToRight[2]],
      `the arrows over the menu's row ${leftToRight}: ${walk}`);

    await press(widgets.settingsButton);
    await reach('SETTINGS');
    await page.waitForTimeout(600);
    const settings = new Set();
    for (let i = 0; i < 12; ++i) {
      settings.add(await focusAfter('Tab'));
    }
    assert.ok(settings.has(widgets.swipeToggle) && settings.has(widgets.settingsBack), `the settings by Tab: ${[...settings]}`);
    assert.ok(![...settings].some((name) => menuButtons.includes(name)), 'no focus on the hidden menu');
    await page.keyboard.press('Escape');
    await reach('MENU');
    await page.waitForTimeout(600);

    await playFromMenu(page, press);
    await page.keyboard.press('Escape');
    await reach('MENU');
  } catch (error) {
    assert.fail(`${error.message}\n${consoleText(game)}`);
  }
  assert.deepEqual(game.problems, [], consoleText(game));
});
