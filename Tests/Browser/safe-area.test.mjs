// A phone with a notch and a home bar, in portrait and in landscape: the page's safe-area insets
// (set here through the page's variables, as the browser's env() would give them) reach the
// game, and in play every control and the title lie inside the safe area.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { consoleText, describe, enterPlay, fewPixels, openGame, returningPlayer, serveAndLaunch, widgets } from './game-page.mjs';

const hud = [
  widgets.menuButton, widgets.pauseButton, widgets.hintButton, widgets.undoButton,
  widgets.redoButton, widgets.restartButton, widgets.cubeTitleText,
];
// The roll arrows' round faces, 140 px across at the 1080 px reference.
const arrowRadius = 70 / 1080;

const phones = [
  { name: 'portrait', viewport: { width: 390, height: 844 }, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { name: 'landscape', viewport: { width: 844, height: 390 }, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
];

// Set once the page's own root element is there (an init script runs before it is parsed).
const setInsets = (insets) => `document.addEventListener('DOMContentLoaded', () => {
  ${Object.entries(insets)
    .map(([side, pixels]) => `document.documentElement.style.setProperty('--safe-${side}', '${pixels}px');`)
    .join('\n  ')}
});`;

for (const phone of phones) {
  test(`in ${phone.name}, no control sits under the notch or the home bar`, async (t) => {
    const { site, browser } = await serveAndLaunch(t);
    const game = await openGame(browser, site.url, {
      initScript: [returningPlayer, setInsets(phone.insets)],
      context: { ...fewPixels, viewport: phone.viewport },
    });
    await enterPlay(game.page);
    await game.page.waitForTimeout(800); // the title glides to the top
    const seen = await describe(game.page, hud);
    for (const side of ['top', 'right', 'bottom', 'left']) {
      assert.ok(Math.abs(seen.safeArea[side] - phone.insets[side]) < 0.5,
        `the game's ${side} inset ${seen.safeArea[side]} is not the page's ${phone.insets[side]}`);
    }
    const { width, height } = phone.viewport;
    const safe = {
      left: phone.insets.left, top: phone.insets.top,
      right: width - phone.insets.right, bottom: height - phone.insets.bottom,
    };
    const checked = [];
    const radius = arrowRadius * Math.min(safe.right - safe.left, safe.bottom - safe.top);
    const arrows = seen.arrows.filter((arrow) => arrow.alpha > 0.5);
    assert.ok(arrows.length > 0, 'no arrow shown');
    for (const arrow of arrows) {
      const where = `"${arrow.name}" round ${arrow.x.toFixed(1)}, ${arrow.y.toFixed(1)}`;
      assert.ok(arrow.x - radius >= safe.left - 0.5 && arrow.x + radius <= safe.right + 0.5, `${where} leaves the sides`);
      assert.ok(arrow.y - radius >= safe.top - 0.5 && arrow.y + radius <= safe.bottom + 0.5, `${where} leaves the top or bottom`);
    }
    for (const name of hud) {
      const object = seen.objects[name];
      if (!object?.shown || !object.rect) {
        continue;
      }
      const [left, top, right, bottom] = object.rect;
      const where = `"${name}" at x ${left.toFixed(1)}..${right.toFixed(1)}, y ${top.toFixed(1)}..${bottom.toFixed(1)}`;
      assert.ok(left >= safe.left - 0.5 && right <= safe.right + 0.5, `${where} leaves the safe area's sides`);
      assert.ok(top >= safe.top - 0.5 && bottom <= safe.bottom + 0.5, `${where} leaves the safe area's top or bottom`);
      checked.push(name);
    }
    for (const name of [widgets.menuButton, widgets.hintButton, widgets.undoButton, widgets.cubeTitleText]) {
      assert.ok(checked.includes(name), `"${name}" was not shown in play (checked: ${checked.join(', ')})`);
    }
    assert.deepEqual(game.problems, [], consoleText(game));
  });
}
