// The page in Debian's Chromium as a phone (412x915 CSS pixels, density 2.6, touch, mobile), driven by
// playwright-core; the site is served on 127.0.0.1 only. Prints one line per check and the figures.
// Usage: node browser.test.js SITE_DIR [--figures FILE] [--fight-seconds 20] [--frame-budget]
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { decode } = require('./png.js');

const args = process.argv.slice(2);
const site = path.resolve(args[0] || 'build/web/site');
const option = (name, fallback) => (args.indexOf(name) >= 0 ? args[args.indexOf(name) + 1] : fallback);
const figuresFile = option('--figures', null);
const fightSeconds = Number(option('--fight-seconds', 20));
const frameBudget = args.indexOf('--frame-budget') >= 0;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, hasTouch: true, isMobile: true };

let failures = 0;
function check(ok, text, detail) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${text}${detail !== undefined ? ': ' + detail : ''}`);
  return ok;
}

const probe = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._rb_probe())));
const player = (state, number) => state.players.find((entry) => entry.player === number);

async function openGame(context, url, query, errors) {
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url + (query || ''));
  await page.waitForFunction(() => window.rbTiming.firstPicture !== null, null, { timeout: 60000 });
  return page;
}

// The knob of each on-screen joystick is the brightest blob in its lower corner of the picture.
function findJoysticks(picture, density) {
  const found = [];
  for (const side of ['left', 'right']) {
    let sumX = 0, sumY = 0, count = 0;
    const x0 = side === 'left' ? 0 : Math.floor(picture.width / 2);
    for (let y = Math.floor(picture.height * 0.6); y < picture.height; y++) {
      for (let x = x0; x < x0 + Math.floor(picture.width / 2); x++) {
        const at = (y * picture.width + x) * 4;
        if (picture.pixels[at] > 245 && picture.pixels[at + 1] > 245 && picture.pixels[at + 2] > 245) {
          sumX += x; sumY += y; count++;
        }
      }
    }
    found.push(count > 50 ? { x: sumX / count / density, y: sumY / count / density } : null);
  }
  return found;
}

function nonBlank(picture) {
  const counts = new Map();
  for (let at = 0; at < picture.pixels.length; at += 4 * 7) {
    const key = (picture.pixels[at] >> 3) << 10 | (picture.pixels[at + 1] >> 3) << 5 | (picture.pixels[at + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const total = picture.pixels.length / (4 * 7);
  const dominant = Math.max(...counts.values());
  return { colours: counts.size, otherShare: 1 - dominant / total };
}

async function touches(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((point, id) => ({ x: point.x, y: point.y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// Holds fingers on the given points, slides each by its offset in a few steps, keeps them there for `hold` ms.
async function drag(page, cdp, fingers, hold) {
  await touches(cdp, 'touchStart', fingers.map((finger) => finger.from));
  for (let step = 1; step <= 5; step++) {
    await touches(cdp, 'touchMove', fingers.map((finger) => ({ x: finger.from.x + finger.by.x * step / 5,
                                                              y: finger.from.y + finger.by.y * step / 5 })));
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(hold);
  const during = await probe(page);
  await touches(cdp, 'touchEnd', []);
  return during;
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

async function main() {
  const server = await new Promise((resolve) => start(site, 0, (running, url) => resolve({ running, url })));
  const url = server.url;
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    // Playwright's own default lets audio start without a touch; a phone does not.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader', '--disable-background-timer-throttling'],
  });
  const figures = {};
  try {
    const context = await browser.newContext(phone);
    const errors = [];
    const page = await openGame(context, url, '?scene=PlayerVsPlayer&set=TwoPlayersMode=true', errors);
    const timing = await page.evaluate(() => window.rbTiming);
    figures.firstPictureMs = Math.round(timing.firstPicture);
    figures.runtimeReadyMs = Math.round(timing.runtimeReady);
    figures.firstFrameWorkMs = Math.round(timing.firstFrameWorkMs);

    const canvas = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      const box = element.getBoundingClientRect();
      return { width: element.width, height: element.height, cssWidth: box.width, cssHeight: box.height,
               scrollable: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth };
    });
    check(Math.abs(canvas.width - canvas.cssWidth * 2.6) <= 1 && Math.abs(canvas.height - canvas.cssHeight * 2.6) <= 1,
          'the canvas is its CSS size times the density', `${canvas.width}x${canvas.height} for ${canvas.cssWidth}x${canvas.cssHeight}`);
    check(canvas.cssWidth === 412 && canvas.cssHeight === 915 && !canvas.scrollable, 'the canvas fills the screen and the page does not scroll');

    // Through the countdown, so that steering is on.
    await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._rb_probe())).timeScale > 0 &&
                                     JSON.parse(Module.UTF8ToString(Module._rb_probe())).frames > 60, null, { timeout: 30000 });
    await page.waitForTimeout(4500);
    const picture = decode(await page.screenshot());
    const blank = nonBlank(picture);
    check(blank.colours >= 8 && blank.otherShare > 0.02, 'the frame is not blank', `${blank.colours} colours, ${(100 * blank.otherShare).toFixed(1)}% off the main one`);
    const [left, right] = findJoysticks(picture, picture.width / 412);
    check(left && right, 'two joysticks are on screen', JSON.stringify({ left, right }));

    const cdp = await context.newCDPSession(page);
    const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    if (left && right) {
      const before = await probe(page);
      const during = await drag(page, cdp, [{ from: left, by: { x: 40, y: 0 } }], 1200);
      const after = await probe(page);
      check(player(during, 1).horizontal > 0.5, 'a drag to the right tilts player 1\'s stick', player(during, 1).horizontal);
      check(player(after, 1).x - player(before, 1).x > 0.5, 'the drag moves player 1\'s fighter to the right',
            `x ${player(before, 1).x.toFixed(2)} -> ${player(after, 1).x.toFixed(2)}`);
      const both = await drag(page, cdp, [{ from: left, by: { x: 40, y: 0 } }, { from: right, by: { x: -40, y: 0 } }], 500);
      check(player(both, 1).horizontal > 0.5 && player(both, 2).horizontal < -0.5, 'two fingers drive two joysticks at once',
            `P1 ${player(both, 1).horizontal.toFixed(2)}, P2 ${player(both, 2).horizontal.toFixed(2)}`);
    }
    const audioAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    // Chromium under automation lets audio start before any touch, so only the state after it is checked.
    check(audioAfter === 'running', 'audio runs after the first touch', `${audioBefore} -> ${audioAfter}`);

    // Turned sideways, the canvas follows at the same density and the game draws on.
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForTimeout(800);
    const turned = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      return { width: element.width, height: element.height,
               frames: JSON.parse(Module.UTF8ToString(Module._rb_probe())).frames };
    });
    await page.waitForTimeout(300);
    const turnedLater = await probe(page);
    const sideways = nonBlank(decode(await page.screenshot()));
    check(Math.abs(turned.width - 915 * 2.6) <= 1 && Math.abs(turned.height - 412 * 2.6) <= 1 &&
          turnedLater.frames > turned.frames && sideways.otherShare > 0.02,
          'the canvas follows a turn to landscape', `${turned.width}x${turned.height}, ${sideways.colours} colours`);
    await page.setViewportSize(phone.viewport);
    await page.waitForTimeout(500);

    // The phone's back gesture (a step back in the page history) pauses the fight, as Escape does.
    await page.evaluate(() => history.back());
    await page.waitForTimeout(500);
    const paused = await probe(page);
    check(paused.timeScale === 0, 'the back gesture pauses the fight', `time scale ${paused.timeScale}`);
    check(page.url().startsWith(url), 'the back gesture stays on the page', page.url());

    // A hidden page stands still and falls silent; shown again, it goes on.
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(300);
    const hiddenA = await probe(page);
    await page.waitForTimeout(700);
    const hiddenB = await probe(page);
    const hiddenAudio = await page.evaluate(() => Module.SDL2.audioContext.state);
    await setHidden(false);
    await page.waitForTimeout(700);
    const shown = await probe(page);
    check(hiddenB.frames === hiddenA.frames && shown.frames > hiddenB.frames && hiddenAudio !== 'running',
          'a hidden page pauses the game and its sound, and resumes when shown',
          `frames ${hiddenA.frames}, ${hiddenB.frames} hidden, ${shown.frames} shown; audio ${hiddenAudio}`);

    // The worst frame of a fight between two bots.
    await page.close();
    const fight = await openGame(context, url, '?scene=PlayerVsPlayer&set=TwoPlayersMode=true&autopilot=p1&autopilot=p2&seed=3', errors);
    // The first visit pays for starting the browser's drawing; this second one is what a running browser sees.
    figures.firstPictureWarmMs = Math.round(await fight.evaluate(() => window.rbTiming.firstPicture));
    await fight.evaluate(() => { window.rbFrameTimes.length = 0; window.rbWorkTimes.length = 0; });
    await fight.waitForTimeout(fightSeconds * 1000);
    const frameTimes = await fight.evaluate(() => window.rbFrameTimes.slice());
    const workTimes = await fight.evaluate(() => window.rbWorkTimes.slice());
    figures.workMedianMs = Number(percentile(workTimes, 0.5).toFixed(2));
    figures.workP99Ms = Number(percentile(workTimes, 0.99).toFixed(2));
    figures.workWorstMs = Number(Math.max(...workTimes).toFixed(2));
    figures.frameMedianMs = Number(percentile(frameTimes, 0.5).toFixed(2));
    figures.frameP99Ms = Number(percentile(frameTimes, 0.99).toFixed(2));
    figures.frameWorstMs = Number(Math.max(...frameTimes).toFixed(2));
    figures.fightFrames = frameTimes.length;
    figures.framesOver50Ms = frameTimes.filter((time) => time > 50).length;
    figures.workOver50Ms = workTimes.filter((time) => time > 50).length;
    // Speed is a figure, not a test: SwiftShader on a shared machine sets the pace. --frame-budget makes it one.
    const frameText = `frames median ${figures.frameMedianMs} ms, p99 ${figures.frameP99Ms} ms, worst ${figures.frameWorstMs} ms; ` +
                      `game work median ${figures.workMedianMs} ms, p99 ${figures.workP99Ms} ms, worst ${figures.workWorstMs} ms; ${frameTimes.length} frames`;
    // Under SwiftShader even the game's own work waits for the GPU process (a vertex upload blocks while it
    // is behind), so on a loaded machine neither bound is the game's alone.
    if (frameBudget) {
      check(figures.frameWorstMs < 50, `the worst frame of a ${fightSeconds} s fight stays under 50 ms`, frameText);
      check(figures.workWorstMs < 50, `the game's work in every frame of a ${fightSeconds} s fight stays under 50 ms`, frameText);
    } else {
      console.log(`info ${fightSeconds} s fight: ${frameText}`);
    }
    await fight.close();

    // A phone can put the game on its home screen: the manifest's icons are PNG files of the sizes it says,
    // a maskable one among them, and the page's own icon is there too.
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.json'), 'utf8'));
    const icons = manifest.icons.map((icon) => {
      const file = path.join(site, icon.src);
      const picture = fs.existsSync(file) ? decode(fs.readFileSync(file)) : null;
      return { ...icon, found: picture ? `${picture.width}x${picture.height}` : 'missing' };
    });
    const linked = await (await context.newPage()).goto(url + 'icons/icon-64.png');
    check(icons.every((icon) => icon.type === 'image/png' && icon.found === icon.sizes) &&
          icons.some((icon) => icon.purpose === 'maskable') && icons.some((icon) => icon.sizes === '512x512') &&
          linked.status() === 200 && linked.headers()['content-type'] === 'image/png',
          'the page and its manifest have PNG icons of the sizes they name', icons.map((icon) => `${icon.src} ${icon.found}`).join(', '));

    // A record imported in one visit is there after a reload.
    const record = JSON.parse(fs.readFileSync(path.join(__dirname, 'record.json'), 'utf8'));
    await context.addInitScript((text) => {
      window.rbBeforeStart = (FS) => {
        if (location.search.indexOf('save-import') >= 0) FS.writeFile('/tmp/record.json', text);
      };
    }, JSON.stringify(record));
    const importer = await context.newPage();
    importer.on('pageerror', (error) => errors.push(error.message));
    await importer.goto(url + '?save-import=/tmp/record.json');
    await importer.waitForFunction(() => window.Module.rbStorage && window.Module.rbStorage.saves >= 1, null, { timeout: 30000 });
    await importer.goto(url + '?save-export=/tmp/out.json');
    await importer.waitForFunction(() => window.Module.FS && window.Module.FS.analyzePath('/tmp/out.json').exists, null, { timeout: 30000 });
    const exported = JSON.parse(await importer.evaluate(() => Module.FS.readFile('/tmp/out.json', { encoding: 'utf8' })));
    check(exported.powerBoosters === record.powerBoosters && exported.curSoloLevel === record.curSoloLevel,
          'an imported record survives a reload', `powerBoosters ${exported.powerBoosters}, curSoloLevel ${exported.curSoloLevel}`);
    await importer.close();
    // A bad argument in the address: the page says the game stopped and why.
    const wrong = await context.newPage();
    wrong.on('pageerror', (error) => errors.push(error.message));
    await wrong.goto(url + '?scene=PlayerVsPlayer&fps=fast');
    await wrong.waitForFunction(() => document.getElementById('fatal').style.display === 'flex', null, { timeout: 30000 });
    const told = await wrong.evaluate(() => document.getElementById('fatal').textContent);
    check(/--fps/.test(told), 'a bad argument in the address is shown on the page', told);
    await wrong.close();
    check(errors.length === 0, 'no page error', errors.join(' | '));
    await context.close();

    // A browser that refuses storage: the game plays on and says so once.
    const refusing = await browser.newContext(phone);
    await refusing.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { get: () => undefined }); });
    const refusedErrors = [];
    const plain = await openGame(refusing, url, '?scene=Level1', refusedErrors);
    await plain.waitForTimeout(1000);
    const refused = await plain.evaluate(() => ({ refused: Module.rbStorage.refused, note: document.getElementById('note').textContent,
                                                  frames: JSON.parse(Module.UTF8ToString(Module._rb_probe())).frames }));
    check(refused.refused && refused.note.length > 0 && refused.frames > 10 && refusedErrors.length === 0,
          'refused storage is shown once and the game plays on', JSON.stringify(refused));
    await refusing.close();
  } finally {
    await browser.close();
  }
  try {
    // Browsers without WebAssembly or WebGL get a clear message instead of a black page.
    const lacks = [[[], () => { delete window.WebAssembly; }, /WebAssembly/], [['--disable-webgl'], () => {}, /WebGL/]];
    for (const [flags, script, words] of lacks) {
      const lacking = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox', ...flags] });
      const lackingContext = await lacking.newContext(phone);
      await lackingContext.addInitScript(script);
      const page = await lackingContext.newPage();
      await page.goto(url);
      const text = await page.evaluate(() => document.getElementById('fatal').style.display === 'flex' &&
                                             document.getElementById('fatal').textContent);
      check(text && words.test(text), `without ${words.source} the page says so`, text);
      await lacking.close();
    }
  } finally {
    server.running.close();
  }
  if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
  console.log(JSON.stringify(figures));
  console.log(failures ? `${failures} browser check(s) failed` : 'browser checks: all passed');
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAIL ${error.stack || error}`);
  process.exit(1);
});
