// Launches the machine's Chromium (Debian's package) through playwright-core, which never
// downloads a browser of its own here.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const candidates = ['chromium', 'chromium-browser'];

// The browser named by $CHROMIUM, else the first Chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH ?? '').split(path.delimiter).filter(Boolean)) {
    for (const name of candidates) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {
        // not here; keep looking
      }
    }
  }
  throw new Error(`no Chromium found: install Debian's chromium or set CHROMIUM to its path`);
}

// Without the networking flags Chromium keeps calling home, which a closed network refuses;
// swiftshader gives headless WebGL without a GPU.
const chromiumFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader',
];

export function launchChromium() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumFlags });
}
