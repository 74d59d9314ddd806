// Loads the web build in headless Chromium and waits for the start-up scene to report that it
// is ready. Fails on a missing or repeated readiness line, a page error, a console error or a
// resource that does not load.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium } from './chromium.mjs';
import { serveDirectory } from './site-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = process.env.ROLLOVER_WEB_DIR ?? path.resolve(here, '../../build/web/site');
const readyLine = 'rollover: ready';
const readyTimeoutMs = Number(process.env.ROLLOVER_READY_TIMEOUT_MS ?? 30_000);
// Frames keep running after the line; this long is left for a late error or a second line.
const settleMs = 500;

const testOptions = { timeout: readyTimeoutMs + 60_000 };

test('the web build starts and reports readiness once', testOptions, async (t) => {
  for (const file of ['index.html', 'rollover-web.js', 'rollover-web.wasm']) {
    assert.ok(
      existsSync(path.join(siteDir, file)),
      `no ${file} in ${siteDir}: run cmake --preset web && cmake --build --preset web`,
    );
  }
  const site = await serveDirectory(siteDir);
  t.after(() => site.close());
  const browser = await launchChromium();
  t.after(() => browser.close());
  const page = await browser.newPage();

  const consoleLines = [];
  const problems = [];
  page.on('console', (message) => {
    consoleLines.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('crash', () => problems.push('page crashed'));
  page.on('requestfailed', (request) =>
    problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`),
  );
  page.on('response', (response) => {
    if (response.status() >= 400) {
      problems.push(`HTTP ${response.status()} for ${response.url()}`);
    }
  });

  const ready = page.waitForEvent('console', {
    predicate: (message) => message.text() === readyLine,
    timeout: readyTimeoutMs,
  });
  await page.goto(site.url);
  try {
    await ready;
  } catch (error) {
    assert.fail(
      `no "${readyLine}" within ${readyTimeoutMs} ms (${error.message})\n` +
        `problems:\n  ${problems.join('\n  ') || '(none)'}\n` +
        `console:\n  ${consoleLines.join('\n  ') || '(nothing)'}`,
    );
  }
  await page.waitForTimeout(settleMs);

  assert.deepEqual(problems, [], `console:\n  ${consoleLines.join('\n  ')}`);
  const readyCount = consoleLines.filter((line) => line === `log: ${readyLine}`).length;
  assert.equal(readyCount, 1, `readiness reported ${readyCount} times`);
});
