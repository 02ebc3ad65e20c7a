#!/usr/bin/env node
// The frame times of a 20 s two-bot fight in the page, on a phone held sideways (915x412 CSS pixels, density
// 2.6, touch), once at each drawing density asked for (the page's ?density=: 0 draws at the phone's full 2.6,
// 2 is the page's default cap). Counted from 3 s after the first picture; prints median, p99, worst and the
// frames over 50 ms, for the frame and for the game's own work in it.
//   NODE_PATH=tests/web/node_modules node bench/web_frames.js build/web/site [DENSITY ...]
'use strict';
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require(path.join(__dirname, '..', 'tests', 'web', 'serve.js'));

const site = path.resolve(process.argv[2] || 'build/web/site');
const densities = process.argv.slice(3).length ? process.argv.slice(3) : ['2', '0'];
// Held sideways: upright, the page asks to turn the phone and holds the game.
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.6, hasTouch: true, isMobile: true };
const fightSeconds = 20;
const settleSeconds = 3;

const percentile = (values, share) => {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)] : 0;
};
const line = (name, values) => `${name} median ${percentile(values, 0.5).toFixed(1)} ms, p99 ${
  percentile(values, 0.99).toFixed(1)} ms, worst ${Math.max(...values).toFixed(1)} ms, ${
  values.filter((value) => value > 50).length} over 50 ms`;

(async () => {
  const server = await new Promise((resolve) => start(site, 0, (running, url) => resolve({ running, url })));
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-timer-throttling'],
  });
  try {
    for (const density of densities) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      page.on('console', (message) => process.env.RB_VERBOSE && console.log('page:', message.text()));
      page.on('pageerror', (error) => console.log('page error:', error.message));
      await page.goto(`${server.url}?scene=PlayerVsPlayer&set=TwoPlayersMode=true&autopilot=p1&autopilot=p2&seed=3` +
                      `&density=${density}`);
      await page.waitForFunction(() => window.rbTiming.firstPicture !== null, null, { timeout: 60000 });
      await page.waitForTimeout(settleSeconds * 1000);
      await page.evaluate(() => { window.rbFrameTimes.length = 0; window.rbWorkTimes.length = 0; });
      await page.waitForTimeout(fightSeconds * 1000);
      const frames = await page.evaluate(() => window.rbFrameTimes.slice());
      const work = await page.evaluate(() => window.rbWorkTimes.slice());
      const canvas = await page.evaluate(() => {
        const element = document.querySelector('canvas');
        return `${element.width}x${element.height}`;
      });
      console.log(`density ${density === '0' ? '2.6 (no cap)' : density}, canvas ${canvas}, ${frames.length} frames: ` +
                  `${line('frame', frames)}; ${line('game work', work)}`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.running.close();
  }
})();
