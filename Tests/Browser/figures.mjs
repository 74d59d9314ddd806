// node figures.mjs [--first-visit] [SITE]: the web build's figures (scripts/web-figures); with
// --first-visit only the first of them.
//  - what a first visit really fetches, the service worker included, counted by the server that
//    answers it: each request in order with its bytes raw, gzip -9 and Brotli (quality 11), the
//    total until the first cube is played (a new player through the first-start screens, the
//    worker installed and in control) and, apart, the music fetched by then;
//  - the files inside rollover-web.data, by kind;
//  - in headless Chromium on a phone viewport: time from navigation to the game's first frame,
//    beside the same for the smallest WebGL 2 page built with the same compiler and flags
//    (Tests/Figures), in turn, five times each: the medians and their ratio; then to the main
//    scene and to play, and the wasm heap in play;
//  - the frame time with the largest cube (9-5) in play and the blur over every frame, and the
//    frames from a tap of the hint button there until the hint shows.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { launchChromium } from './chromium.mjs';
import {
  enterPlay, fewPixels, widgets, openGame, returningPlayer, siteDir, tapObject, waitForGame, waitForLine,
} from './game-page.mjs';
import { serveDirectory } from './site-server.mjs';

const args = process.argv.slice(2);
const onlyFirstVisit = args.includes('--first-visit');
const site = args.find((arg) => !arg.startsWith('--')) ?? siteDir;
const staged = path.resolve(site, '../Source/Platform/Web/packed/Content');
const smallestPage = path.resolve(site, '../figures');

const sizes = (bytes) => ({
  raw: bytes.length,
  gzip: gzipSync(bytes, { level: 9 }).length,
  brotli: brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length,
});
const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
const line = (name, s) => console.log(`  ${name.padEnd(34)} ${kb(s.raw).padStart(10)} ${kb(s.gzip).padStart(10)} ${kb(s.brotli).padStart(10)}`);
const add = (a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip, brotli: a.brotli + b.brotli });
const zero = { raw: 0, gzip: 0, brotli: 0 };

function filesUnder(dir, base = dir) {
  return readdirSync(dir).flatMap((name) => {
    const file = path.join(dir, name);
    return statSync(file).isDirectory() ? filesUnder(file, base) : [path.relative(base, file)];
  });
}

// A first visit of a new player, the service worker allowed, up to the first cube in play with
// the worker in control; the server's answers by then, in order.
async function countFirstVisit(browser) {
  const server = await serveDirectory(site);
  try {
    const game = await openGame(browser, server.url, { serviceWorkers: 'allow', context: fewPixels });
    await enterPlay(game.page);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await game.page.waitForTimeout(1000);  // anything the worker or the page still asks
    const answered = [...server.requests];
    await game.context.close();
    return answered;
  } finally {
    await server.close();
  }
}

// Times stamped in the page, from navigation start, for the game's console lines.
const stamp = () => {
  window.rolloverTimes = {};
  const log = console.log.bind(console);
  console.log = (...args) => {
    const text = String(args[0]);
    if (text.startsWith('rollover:') && !(text in window.rolloverTimes)) {
      window.rolloverTimes[text] = performance.now();
    }
    log(...args);
  };
};
// In the page: each frame's time, the page thread's work in it (the game's own count) and the
// long tasks, from now until the game's description shows a hint whose search has ended and two
// frames more; window.rolloverHintFrames resolves then with the figures of the frames after the
// next touch and, to compare, of those before it. Frame gaps come from the frames' timestamps,
// the time to the hint from the clock when this page's frame callback sees it.
const recordFramesUntilHint = () => {
  window.rolloverHintFrames = new Promise((resolve) => {
    const longTasks = [];
    const observer = new PerformanceObserver((list) => longTasks.push(...list.getEntries()));
    observer.observe({ type: 'longtask' });
    let tapped = null;
    let last = null;
    let lastWork = null;
    const before = { longestFrameMs: 0, longestWorkMs: 0, workMs: 0, frames: 0 };
    const during = { longestFrameMs: 0, longestWorkMs: 0, workMs: 0, frames: 0 };
    let frames = 0;
    let shown = null;
    let after = 0;
    window.addEventListener('touchstart', () => { tapped = performance.now(); }, { capture: true, once: true });
    const finish = () => {
      observer.disconnect();
      const since = longTasks.filter((task) => task.startTime + task.duration >= tapped);
      resolve({
        toHintMs: shown.at - tapped,
        frames,
        before,
        during,
        longestTaskMs: Math.max(0, ...since.map((task) => task.duration)),
        move: shown.hint.move ?? (shown.hint.bounded ? 'gave up' : 'no win'),
      });
    };
    const frame = (now) => {
      const { hint, workMs } = JSON.parse(Module.ccall('rollover_describe', 'string', ['string'], ['']));
      const span = tapped !== null && now > tapped ? during : before;
      if (last !== null) {
        span.longestFrameMs = Math.max(span.longestFrameMs, now - last);
        span.longestWorkMs = Math.max(span.longestWorkMs, workMs - lastWork);
        if (!shown) {
          span.workMs += workMs - lastWork;
          span.frames += 1;
        }
      }
      last = now;
      lastWork = workMs;
      if (tapped !== null && !shown) {
        ++frames;
        if (hint && !hint.searching) {
          shown = { hint, at: performance.now() };
        }
      }
      if (shown && ++after > 2) {
        setTimeout(finish, 200);  // the observer reports the last long task a little later
        return;
      }
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Navigation to the first frame, in a fresh context each (nothing cached).
async function firstFrameMs(browser, url) {
  const page = await openGame(browser, url, { initScript: stamp });
  await waitForLine(page, 'rollover: first frame');
  const ms = await page.page.evaluate(() => window.rolloverTimes['rollover: first frame']);
  await page.context.close();
  return ms;
}

const browser = await launchChromium();
const server = await serveDirectory(site);
try {
  console.log(`a first visit (${site}) until the first cube is played, by request: status, raw, gzip -9, brotli 11`);
  const answered = await countFirstVisit(browser);
  let toPlay = zero;
  let music = zero;
  for (const { path: file, status, file: onDisk } of answered) {
    const s = onDisk ? sizes(readFileSync(onDisk)) : zero;
    line(`${status} ${file}`, s);
    if (file.startsWith('/sounds/')) {
      music = add(music, s);
    } else {
      toPlay = add(toPlay, s);
    }
  }
  const tracks = answered.filter(({ path: file }) => file.startsWith('/sounds/')).length;
  line(`= ${answered.length - tracks} requests but the music`, toPlay);
  line(`  and ${tracks} tracks of music by then`, music);

  console.log('inside rollover-web.data, by kind (each file compressed alone):');
  const kinds = {};
  for (const file of filesUnder(staged)) {
    const kind = file.split(path.sep)[0];
    kinds[kind] = add(kinds[kind] ?? zero, sizes(readFileSync(path.join(staged, file))));
  }
  for (const [kind, s] of Object.entries(kinds).sort((a, b) => b[1].raw - a[1].raw)) {
    line(kind, s);
  }
  if (onlyFirstVisit) {
    process.exit(0);
  }

  const smallestServer = await serveDirectory(smallestPage);
  const times = { game: [], smallest: [] };
  try {
    for (let round = 0; round < 5; ++round) {
      times.smallest.push(await firstFrameMs(browser, smallestServer.url));
      times.game.push(await firstFrameMs(browser, server.url));
    }
  } finally {
    await smallestServer.close();
  }
  const gameMs = median(times.game);
  const smallestMs = median(times.smallest);
  console.log('headless Chromium, 390x844 at DPR 3 (swiftshader, no GPU), from navigation:');
  console.log(`  first frame, smallest page      ${smallestMs.toFixed(0)} ms (median of 5)`);
  console.log(`  first frame, game               ${gameMs.toFixed(0)} ms (median of 5, in turn with the page): ${(gameMs / smallestMs).toFixed(1)}x`);

  const game = await openGame(browser, server.url, { initScript: stamp });
  await waitForLine(game, 'rollover: main');
  const played = await enterPlay(game.page);
  const stamped = await game.page.evaluate(() => window.rolloverTimes);
  // The loading scene asks for "Main" at once, so the first frame drawn is already Main's.
  console.log(`  game, main scene loaded         ${stamped['rollover: main'].toFixed(0)} ms`);
  console.log(`  wasm heap in play               ${(played.heap / 1048576).toFixed(1)} MiB`);
  await game.context.close();

  // A returning visitor (language and privacy stored) lands on the menu.
  const returning = await openGame(browser, server.url, {
    initScript: () => {
      localStorage.setItem('LANGUAGE', 's:en');
      localStorage.setItem('PRIVACY_POLICY_ACCEPTED', 'i:1');
    },
  });
  await waitForGame(returning.page, (g) => g.state === 'MENU', { what: 'the menu' });
  const menuMs = await returning.page.evaluate(() => performance.now());
  console.log(`  returning visitor, menu state   <= ${menuMs.toFixed(0)} ms (polled every 50 ms)`);
  await returning.context.close();

  // The largest cube, stored as the furthest reached, and the blur over every frame.
  const largest = await openGame(browser, `${server.url}?blur`, {
    initScript: [returningPlayer, () => localStorage.setItem('LAST_CUBE', 's:9-5')],
  });
  await waitForLine(largest, 'rollover: main');
  await enterPlay(largest.page);
  await waitForGame(largest.page, (g) => g.state === 'PLAYING' && g.cube === '9-5', { what: 'play at 9-5' });
  await largest.page.waitForTimeout(1000);
  const a = await waitForGame(largest.page, () => true);
  const wallStart = Date.now();
  await largest.page.waitForTimeout(5000);
  const b = await waitForGame(largest.page, () => true);
  const frames = b.frames - a.frames;
  console.log('cube 9-5 in play with the blur on every frame, 1170x2532 pixels:');
  console.log(`  frames per second              ${((frames * 1000) / (Date.now() - wallStart)).toFixed(1)}`);
  console.log(`  main thread per frame          ${((b.workMs - a.workMs) / frames).toFixed(2)} ms (logic and issuing the draws)`);

  // A hint asked for on 9-5 from its start: every frame from the tap until the hint shows.
  await largest.page.evaluate(recordFramesUntilHint);
  await largest.page.waitForTimeout(2000);  // frames before the tap, to compare
  await tapObject(largest.page, widgets.hintButton);
  const hinted = await largest.page.evaluate(() => window.rolloverHintFrames);
  console.log('a hint on 9-5 from its start (the blur on), from the tap until it shows:');
  console.log(`  time to the hint               ${hinted.toHintMs.toFixed(0)} ms, seen in the ${hinted.frames}. frame after the tap (${hinted.move})`);
  console.log(`  longest frame                  ${hinted.during.longestFrameMs.toFixed(1)} ms (${hinted.before.longestFrameMs.toFixed(1)} ms in the 2 s before the tap)`);
  const meanWork = (span) => (span.workMs / Math.max(1, span.frames)).toFixed(2);
  console.log(`  main-thread work a frame       mean ${meanWork(hinted.during)} ms, longest ${hinted.during.longestWorkMs.toFixed(2)} ms (before the tap: mean ${meanWork(hinted.before)} ms, longest ${hinted.before.longestWorkMs.toFixed(2)} ms)`);
  console.log(`  longest page-thread task       ${hinted.longestTaskMs.toFixed(0)} ms (long tasks: over 50 ms; 0 when none)`);
  await largest.context.close();
} finally {
  await browser.close();
  await server.close();
}
