// A page of the web build in a phone-shaped browser context, with what the tests read from it:
// the console, the problems (page errors, console errors, failed requests) and the game's own
// description of itself (rollover_describe: state, cube, player, arrows, named objects).
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium } from './chromium.mjs';
import { serveDirectory } from './site-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.ROLLOVER_WEB_DIR ?? path.resolve(here, '../../build/web/site');
export const timeoutMs = Number(process.env.ROLLOVER_READY_TIMEOUT_MS ?? 30_000);
// The names of the scene's objects the tests look up, shared with the window tests and held to
// the game's own list and to the scene by a unit test.
export const widgets = JSON.parse(readFileSync(path.resolve(here, '../WidgetNames.json'), 'utf8'));

export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

// An init script: a returning player who chose English, accepted the privacy policy and turned
// the stories off, so that the game opens on the menu and play starts at once (for the tests
// whose subject is neither the first start nor the dialogues).
export const returningPlayer = () => {
  localStorage.setItem('LANGUAGE', 's:en');
  localStorage.setItem('PRIVACY_POLICY_ACCEPTED', 'i:1');
  localStorage.setItem('DIALOGUES', 'i:0');
};

// Context options for the tests that read no pixels: the phone's screen at one device pixel per
// CSS pixel. Software rendering at three is what costs the most time on a machine with few
// cores, and the layout and the taps are the same in CSS pixels.
export const fewPixels = { deviceScaleFactor: 1 };

export function assertSiteBuilt() {
  for (const file of ['index.html', 'rollover-web.js', 'rollover-web.wasm', 'rollover-web.data', 'sw.js']) {
    if (!existsSync(path.join(siteDir, file))) {
      throw new Error(`no ${file} in ${siteDir}: run cmake --preset web && cmake --build --preset web`);
    }
  }
}

// Serves the site and launches Chromium once for every test of the file that calls it, both
// closed when the file's tests end; the returned object holds them while the tests run.
export function serveAndLaunchForFile() {
  const shared = { site: null, browser: null };
  before(async () => {
    assertSiteBuilt();
    shared.site = await serveDirectory(siteDir);
    shared.browser = await launchChromium();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.close();
  });
  return shared;
}

// Serves `dir` and launches Chromium for the test `t`, both closed when it ends.
export async function serveAndLaunch(t, dir = siteDir) {
  assertSiteBuilt();
  const site = await serveDirectory(dir);
  t.after(() => site.close());
  const browser = await launchChromium();
  t.after(() => browser.close());
  return { site, browser };
}

// Opens the site in a new context of `browser`. `initScript` (one or a list, run in order) runs
// before the page's own scripts (to break what a browser may lack, or to store preferences);
// `context` adds context options; `routes` ([pattern, handler] pairs) answer requests in place of
// the server (to hold or damage a download).
export async function openGame(browser, url, { initScript = [], context: extra = {}, serviceWorkers = 'block', routes = [] } = {}) {
  const context = await browser.newContext({ ...phone, serviceWorkers, ...extra });
  for (const script of [initScript].flat()) {
    await context.addInitScript(script);
  }
  for (const [pattern, handler] of routes) {
    await context.route(pattern, handler);
  }
  const page = await context.newPage();
  const game = { context, page, lines: [], problems: [] };
  page.on('console', (message) => {
    game.lines.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') {
      game.problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => game.problems.push(`page error: ${error.message}`));
  page.on('crash', () => game.problems.push('page crashed'));
  page.on('requestfailed', (request) =>
    game.problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`),
  );
  page.on('response', (response) => {
    if (response.status() >= 400) {
      game.problems.push(`HTTP ${response.status()} for ${response.url()}`);
    }
  });
  await page.goto(url);
  return game;
}

export function consoleText(game) {
  return `console:\n  ${game.lines.join('\n  ') || '(nothing)'}\nproblems:\n  ${game.problems.join('\n  ') || '(none)'}`;
}

// Waits until the console has shown `line` (of any type) `count` times in all.
export async function waitForLine(game, line, { count = 1, timeout = timeoutMs } = {}) {
  const seen = () => game.lines.filter((entry) => entry.endsWith(`: ${line}`)).length >= count;
  const started = Date.now();
  while (!seen()) {
    if (Date.now() - started > timeout) {
      throw new Error(`no "${line}" within ${timeout} ms\n${consoleText(game)}`);
    }
    await game.page.waitForTimeout(50);
  }
}

export async function describe(page, names = []) {
  const text = await page.evaluate(
    (list) => Module.ccall('rollover_describe', 'string', ['string'], [list]),
    names.join('|'),
  );
  return JSON.parse(text);
}

// Polls the game's description until `test(description)` holds; returns that description.
export async function waitForGame(page, test, { names = [], timeout = timeoutMs, what = 'the game' } = {}) {
  const started = Date.now();
  let last = null;
  for (;;) {
    last = await describe(page, names).catch(() => null);
    if (last && test(last)) {
      return last;
    }
    if (Date.now() - started > timeout) {
      throw new Error(`${what} not reached within ${timeout} ms; last: ${JSON.stringify(last)}`);
    }
    await page.waitForTimeout(50);
  }
}

export async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
}

// Reads a PNG screenshot's pixel at (x, y) of the device's pixels, through the page's canvas.
export async function pixelsOf(page, png, points) {
  return page.evaluate(
    async ({ data, points: wanted }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(image, 0, 0);
      return {
        width: image.width,
        height: image.height,
        points: wanted.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3))),
      };
    },
    { data: png.toString('base64'), points },
  );
}

// An arrow that takes a tap: interactable and faded in (the arrows sit at 0.9 when shown).
export const shown = (arrow) => arrow.interactable && arrow.alpha > 0.5;

// Waits until the camera has stopped turning, which moves the arrows on the screen: `test` holds
// and the view is the same over three frames the page has drawn. Returns the last description.
export async function waitForSettled(page, test, { what = 'the arrows at rest' } = {}) {
  const view = (g) => JSON.stringify([
    g.camera?.map((angle) => angle.toFixed(1)),
    g.arrows.map((a) => [Math.round(a.x), Math.round(a.y), shown(a)]),
  ]);
  let frames = [];
  let views = [];
  return waitForGame(page, (g) => {
    if (frames.at(-1) !== g.frames) {
      frames = [...frames.slice(-2), g.frames];
      views = [...views.slice(-2), test(g) ? view(g) : null];
    }
    return views.length === 3 && views[0] !== null && views.every((v) => v === views[0]);
  }, { what });
}

export async function tapObject(page, name) {
  const seen = await waitForGame(page, (game) => game.objects[name]?.shown, {
    names: [name],
    what: `"${name}" shown`,
  });
  await tap(page, seen.objects[name].x, seen.objects[name].y);
}

// Through the screens when the game has them; else the game goes straight into play.
export async function firstStart(page) {
  const screens = await describe(page, [widgets.selectLanguage]);
  if (!screens.objects[widgets.selectLanguage]) {
    return false;
  }
  await tapObject(page, widgets.languageEn);
  await waitForGame(page, (game) => game.state === 'PRIVACY_POLICY', { what: 'the privacy policy' });
  await tapObject(page, widgets.acceptPrivacyPolicy);
  await waitForGame(page, (game) => game.state === 'MENU', { what: 'the menu' });
  return true;
}

const dialogueStates = ['DIALOGUE_INTRO', 'DIALOGUE_OUTRO'];

// Waits until `test(description)` holds, tapping the first option of every dialogue on the way
// (as a reader would, once the options have come in, pressing the card to see each text whole):
// in 1-1's story the first one asks a question, the answer then offers to roll.
export async function untilPastDialogues(page, test, what) {
  const started = Date.now();
  for (;;) {
    const game = await describe(page, ['Dialogue Option', widgets.dialogueText]);
    if (test(game)) {
      return game;
    }
    const option = game.objects['Dialogue Option'];
    const text = game.objects[widgets.dialogueText];
    if (dialogueStates.includes(game.state) && option?.shown) {
      await page.waitForTimeout(400);  // the options fade in
      await tap(page, option.x, option.y);
      await page.waitForTimeout(300);
    } else if (dialogueStates.includes(game.state) && text?.shown) {
      // A press on the card shows the text being typed whole, as a reader in a hurry does.
      await tap(page, text.x, text.y);
      await page.waitForTimeout(100);
    } else {
      await page.waitForTimeout(100);
    }
    if (Date.now() - started > 2 * timeoutMs) {
      throw new Error(`${what} not reached; last: ${JSON.stringify(game)}`);
    }
  }
}

// From a page that has loaded the main scene into play, the way a person goes: the first start's
// screens when they are up, the menu's play button, the stories' options.
export async function enterPlay(page) {
  const starts = ['SELECT_LANGUAGE', 'MENU', 'PLAYING', 'CUBE_TITLE', ...dialogueStates];
  const { state } = await waitForGame(page, (g) => starts.includes(g.state), { what: 'a start' });
  if (state === 'SELECT_LANGUAGE') {
    await firstStart(page);
  }
  if ((await describe(page)).state === 'MENU') {
    await tapObject(page, widgets.playButton);
  }
  return untilPastDialogues(page, (g) => g.state === 'PLAYING' && g.arrows.some(shown), 'play');
}

const sameShift = (a, b) => a.every((value, i) => value === b[i]);

// Taps the shown arrow that rolls by `shift`, once the arrows have settled; returns the
// description from before the tap.
export async function tapArrow(page, shift) {
  const before = await waitForGame(
    page,
    (g) => g.state === 'PLAYING' && g.arrows.some((a) => shown(a) && sameShift(a.shift, shift)),
    { what: `an arrow for ${shift}` },
  );
  // The arrows move with the camera's turn; a tap goes where the arrow rests.
  const settled = await waitForSettled(page, (g) => g.arrows.some((a) => shown(a) && sameShift(a.shift, shift)), {
    what: `the arrow for ${shift} at rest`,
  });
  const arrow = settled.arrows.find((a) => shown(a) && sameShift(a.shift, shift));
  await tap(page, arrow.x, arrow.y);
  return before;
}

// Taps the hint button and waits for the hint the search ends with.
export async function askHint(page) {
  await tapObject(page, widgets.hintButton);
  return waitForGame(page, (g) => g.hint && !g.hint.searching, { what: 'a hint' });
}

// Follows the hints from where the player stands until the last roll of a win is tapped, rolls
// only; returns the hints in order.
export async function followHintsToWin(page) {
  const hints = [];
  for (;;) {
    const { hint } = await askHint(page);
    hints.push(hint);
    const shift = hint.move?.match(/^roll (-?\d+) (-?\d+) (-?\d+)$/)?.slice(1).map(Number);
    if (!shift) {
      throw new Error(`a hint that is no roll: ${JSON.stringify(hint)}`);
    }
    const before = await tapArrow(page, shift);
    if (hint.par === 1) {
      return hints;
    }
    await waitForGame(page, (g) => g.player?.join() !== before.player?.join() && g.arrows.some(shown), {
      what: `the roll ${shift}`,
    });
  }
}
