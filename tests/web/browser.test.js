// The page in Debian's Chromium as a phone (915x412 CSS pixels held sideways and 412x915 upright, density 2.6,
// touch, mobile), driven by playwright-core; the site is served on 127.0.0.1 only. Prints one line per check
// and the figures.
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
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.6, hasTouch: true, isMobile: true };
const upright = { width: 412, height: 915 };
// The page draws at most at this density unless told otherwise.
const densityCap = 2;
const thumb = 48;
// Screenshots for a person to look at, beside the site.
const shots = path.dirname(site);

let failures = 0;
function check(ok, text, detail) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${text}${detail !== undefined ? ': ' + detail : ''}`);
  return ok;
}

const probe = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._rb_probe())));
const buttons = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._rb_ui())));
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

// A tap at the centre of the button with this path in the page's ui report; false when it is not there.
async function tapButton(page, cdp, path) {
  const found = (await buttons(page)).find((button) => button.path === path);
  if (!found) return false;
  await tapAt(page, cdp, found.rect);
  return true;
}

async function tapAt(page, cdp, rect) {
  const size = page.viewportSize();
  const point = { x: (rect[0] + rect[2]) / 2 * size.width, y: (rect[1] + rect[3]) / 2 * size.height };
  await touches(cdp, 'touchStart', [point]);
  await page.waitForTimeout(60);
  await touches(cdp, 'touchEnd', []);
  await page.waitForTimeout(600);
}

// Each button's short side in CSS pixels.
function smallestSide(list, size) {
  return Math.min(...list.map((button) => Math.min((button.rect[2] - button.rect[0]) * size.width,
                                                   (button.rect[3] - button.rect[1]) * size.height)));
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

// Every screen reached by touches as a player would, from a fresh menu each time; its buttons measured.
const screens = {
  main: [],
  'one-player': ['Canvas/OnePlayer'],
  'two-players': ['Canvas/TwoPlayers'],
  'selector-solo': ['Canvas/OnePlayer', 'Canvas/OnePlayerPanel/Frame/Endless'],
  'levels-one': ['Canvas/OnePlayer', 'Canvas/OnePlayerPanel/Frame/SelectLevel'],
  online: ['Canvas/Multiplayer'],
  settings: ['Canvas/Settings'],
  'settings-screen': ['Canvas/Settings', 'Canvas/SettingsPanel/Frame/ScreenTab'],
  style: ['Canvas/Style'],
  exit: ['Canvas/Exit'],
};
const menu = '?scene=MainMenu&setting=ads.enabled=false';

async function waitForFight(page) {
  await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._rb_probe())).timeScale > 0 &&
                                   JSON.parse(Module.UTF8ToString(Module._rb_probe())).frames > 60, null, { timeout: 30000 });
  await page.waitForTimeout(4500);
}

async function phoneChecks(context, url, errors, figures) {
  const size = phone.viewport;
  figures.thumbTargetsCssPx = {};
  for (const [screen, presses] of Object.entries(screens)) {
    const page = await openGame(context, url, menu, errors);
    const cdp = await context.newCDPSession(page);
    await page.waitForTimeout(500);
    let reached = true;
    for (const press of presses) reached = reached && await tapButton(page, cdp, press);
    const list = await buttons(page);
    const smallest = smallestSide(list, size);
    figures.thumbTargetsCssPx[screen] = Math.round(smallest);
    if (['main', 'settings', 'settings-screen'].includes(screen)) fs.writeFileSync(path.join(shots, `phone-${screen}.png`), await page.screenshot());
    check(reached && list.length > 0 && smallest >= thumb, `every button of the ${screen} screen is at least ${thumb} CSS px`,
          `${list.length} buttons, smallest side ${smallest.toFixed(1)} px`);
    await page.close();
  }

  // The settings' screen page: its rows where the browser offers them, the sharpness applied at once and kept,
  // fullscreen switched by its row; upright the page asks for a turn over it, and turned back every button of the
  // page is a thumb's size again.
  {
    const page = await openGame(context, url, menu, errors);
    const cdp = await context.newCDPSession(page);
    await page.waitForTimeout(500);
    await tapButton(page, cdp, 'Canvas/Settings');
    await tapButton(page, cdp, 'Canvas/SettingsPanel/Frame/ScreenTab');
    const rows = (await buttons(page)).map((button) => button.path);
    const row = (name) => `Canvas/SettingsPanel/Frame/Screen/${name}/Right`;
    const canFill = await page.evaluate(() => !!document.fullscreenEnabled);
    check(rows.includes(row('Sharpness')) && rows.includes(row('Fullscreen')) === canFill,
          'the screen page offers sharpness, and fullscreen where the browser allows it', `fullscreen allowed: ${canFill}`);
    const drawn = () => page.evaluate(() => ({ width: document.getElementById('canvas').width,
                                               stored: localStorage.getItem('rbMaxDensity') }));
    const atTwo = await drawn();
    await tapButton(page, cdp, row('Sharpness'));
    const atFull = await drawn();
    await tapButton(page, cdp, row('Sharpness'));
    const atOne = await drawn();
    check(atTwo.width === 915 * 2 && Math.abs(atFull.width - 915 * 2.6) <= 1 && atFull.stored === '0' &&
          atOne.width === 915 && atOne.stored === '1',
          'the sharpness row changes the drawing density at once and keeps it', `${atTwo.width} -> ${atFull.width} -> ${atOne.width} px wide`);
    if (canFill) {
      const before = await page.evaluate(() => !!document.fullscreenElement);
      await tapButton(page, cdp, row('Fullscreen'));
      await page.waitForTimeout(300);
      const after = await page.evaluate(() => !!document.fullscreenElement);
      check(before !== after, 'the fullscreen row switches fullscreen', `${before} -> ${after}`);
    }
    await page.reload();
    await page.waitForFunction(() => window.rbTiming.firstPicture !== null, null, { timeout: 60000 });
    const reloaded = await drawn();
    check(reloaded.width === 915, 'the sharpness chosen survives a reload', `${reloaded.width} px wide`);
    await page.evaluate(() => localStorage.setItem('rbMaxDensity', '2'));
    await page.reload();
    await page.waitForFunction(() => window.rbTiming.firstPicture !== null, null, { timeout: 60000 });
    await page.waitForTimeout(500);
    await tapButton(page, cdp, 'Canvas/Settings');
    await tapButton(page, cdp, 'Canvas/SettingsPanel/Frame/ScreenTab');
    await page.setViewportSize(upright);
    await page.waitForTimeout(800);
    const turn = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    fs.writeFileSync(path.join(shots, 'phone-upright-settings-screen.png'), await page.screenshot());
    await page.setViewportSize(phone.viewport);
    await page.waitForTimeout(800);
    const back = await buttons(page);
    fs.writeFileSync(path.join(shots, 'phone-settings-screen-turned-back.png'), await page.screenshot());
    figures.thumbTargetsCssPx['settings-screen-turned-back'] = Math.round(smallestSide(back, size));
    check(turn === 'flex' && back.some((button) => button.path === row('Sharpness')) && smallestSide(back, size) >= thumb,
          `upright the settings ask for a turn; turned back every button of the page is at least ${thumb} CSS px`,
          `${turn}; ${back.length} buttons, smallest side ${smallestSide(back, size).toFixed(1)} px`);
    await page.close();
  }

  // A game pad through the browser's Gamepad API (a pad the page is told of, as after its first press): the
  // d-pad walks the menu's focus, A opens the settings, B closes them.
  {
    const page = await openGame(context, url, menu, errors);
    await page.waitForTimeout(500);
    await page.evaluate(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                    timestamp: performance.now(), axes: [0, 0, 0, 0], buttons };
      window.rbTestPad = pad;
      navigator.getGamepads = () => [pad, null, null, null];
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', { value: pad });
      window.dispatchEvent(event);
    });
    // The standard layout: 0 A, 1 B, 13 down, 14 left.
    const pressPad = async (index) => {
      for (const down of [true, false]) {
        await page.evaluate(([at, held]) => {
          window.rbTestPad.buttons[at] = { pressed: held, touched: held, value: held ? 1 : 0 };
          window.rbTestPad.timestamp = performance.now();
        }, [index, down]);
        await page.waitForTimeout(200);
      }
    };
    for (const index of [13, 13, 13, 14, 14]) await pressPad(index);
    fs.writeFileSync(path.join(shots, 'phone-pad-focus.png'), await page.screenshot());
    await pressPad(0);
    const opened = (await buttons(page)).some((button) => button.path === 'Canvas/SettingsPanel/Frame/GeneralTab');
    fs.writeFileSync(path.join(shots, 'phone-pad-settings.png'), await page.screenshot());
    await pressPad(1);
    const closed = (await buttons(page)).some((button) => button.path === 'Canvas/Settings');
    check(opened && closed, 'a pad in the page walks the menu to Settings, A opens them and B closes them',
          `opened ${opened}, closed ${closed}`);
    await page.close();
  }

  // Vibration switched on: the bot's heavy blows reach the phone's vibration, 20 to 60 ms each.
  {
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript(() => {
      window.rbBuzzes = [];
      navigator.vibrate = (ms) => { window.rbBuzzes.push(ms); return true; };
    });
    await page.goto(url + '?scene=Level1&setting=ads.enabled=false&set=haptics=true&autopilot=p1');
    await page.waitForFunction(() => window.rbBuzzes.length > 0, null, { timeout: 60000 }).catch(() => {});
    const buzzes = await page.evaluate(() => window.rbBuzzes);
    check(buzzes.length > 0 && buzzes.every((ms) => ms >= 20 && ms <= 60),
          'with vibration on, heavy blows in a fight vibrate the phone for 20 to 60 ms', JSON.stringify(buzzes.slice(0, 8)));
    await page.close();
  }

  // A fight alone: the corner buttons, a thumb that lands beside the joystick's circle, the pause panel.
  const fight = await openGame(context, url, '?scene=Level1&setting=ads.enabled=false', errors);
  const cdp = await context.newCDPSession(fight);
  await waitForFight(fight);
  const corner = await buttons(fight);
  figures.thumbTargetsCssPx.fight = Math.round(smallestSide(corner, size));
  check(corner.length >= 4 && smallestSide(corner, size) >= thumb, `the boosters and the pause button are at least ${thumb} CSS px`,
        corner.map((button) => button.name).join(', '));
  const [stick] = (await probe(fight)).joysticks;
  const across = (stick.rect[2] - stick.rect[0]) * size.width;
  figures.joystickCssPx = Math.round(across);
  check(across >= 110, 'the joystick is at least 110 CSS px across at medium size', `${across.toFixed(1)} px`);
  check((1 - stick.rect[3]) * size.height >= 30, 'the joystick keeps clear of the gesture bar', `${((1 - stick.rect[3]) * size.height).toFixed(1)} px from the bottom`);
  fs.writeFileSync(path.join(shots, 'phone-fight.png'), await fight.screenshot());
  const centre = { x: (stick.rect[0] + stick.rect[2]) / 2 * size.width, y: (stick.rect[1] + stick.rect[3]) / 2 * size.height };
  const radius = across / 2;
  const start = { x: centre.x - radius - 20, y: centre.y + 10 };
  const before = await probe(fight);
  // Up and to the right, and how far the fighter gets from where it stood while the thumb holds: Level1's
  // enemy walks in and can stand in the way sideways, the more so when a loaded machine draws few frames,
  // but nothing holds a fighter down against full lift.
  const from = player(before, 1);
  let furthest = 0;
  const away = (state) => Math.hypot(player(state, 1).x - from.x, player(state, 1).y - from.y);
  const watch = setInterval(() => probe(fight).then((state) => {
    furthest = Math.max(furthest, away(state));
  }).catch(() => {}), 100);
  const during = await drag(fight, cdp, [{ from: start, by: { x: 2 * (radius + 20), y: -(radius + 20) } }], 2000);
  clearInterval(watch);
  const after = await probe(fight);
  furthest = Math.max(furthest, away(after));
  check(player(during, 1).horizontal > 0.5 && player(during, 1).vertical > 0.5 && furthest > 0.5,
        'a drag that starts outside the drawn joystick, inside its zone, moves the fighter',
        `started ${(radius + 20).toFixed(0)} px left of the centre; stick ${player(during, 1).horizontal.toFixed(2)}, ${player(during, 1).vertical.toFixed(2)}; moved ${furthest.toFixed(2)} at most from (${from.x.toFixed(2)}, ${from.y.toFixed(2)})`);
  const wakeInFight = await fight.evaluate(() => window.rbWakeLock);
  await tapButton(fight, cdp, 'Canvas/PauseButton');
  const paused = await buttons(fight);
  figures.thumbTargetsCssPx.pause = Math.round(smallestSide(paused, size));
  check(paused.length >= 3 && smallestSide(paused, size) >= thumb, `every button of the pause panel is at least ${thumb} CSS px`,
        `${paused.length} buttons, smallest side ${smallestSide(paused, size).toFixed(1)} px`);
  await fight.waitForTimeout(1500);
  const wakePaused = await fight.evaluate(() => window.rbWakeLock);
  check(wakeInFight === 'held' && wakePaused === 'released', 'the screen wake lock is held during a fight and let go on pause',
        `${wakeInFight}, then ${wakePaused}`);
  await fight.close();

  // Floating: the base comes to where the thumb lands.
  const floating = await openGame(context, url, '?scene=Level1&setting=ads.enabled=false&set=joystickFloating=true', errors);
  const floatCdp = await context.newCDPSession(floating);
  await waitForFight(floating);
  const thumbAt = { x: 560, y: 300 };
  await touches(floatCdp, 'touchStart', [thumbAt]);
  await floating.waitForTimeout(300);
  const [base] = (await probe(floating)).joysticks;
  await touches(floatCdp, 'touchEnd', []);
  const baseAt = { x: (base.rect[0] + base.rect[2]) / 2 * size.width, y: (base.rect[1] + base.rect[3]) / 2 * size.height };
  check(Math.hypot(baseAt.x - thumbAt.x, baseAt.y - thumbAt.y) < 3, 'a floating joystick puts its base under the thumb',
        `thumb (${thumbAt.x}, ${thumbAt.y}), base (${baseAt.x.toFixed(1)}, ${baseAt.y.toFixed(1)})`);
  await floating.close();

  // The nickname field focuses a text field of the page, so a phone shows its keyboard; it keeps to 16 letters.
  const online = await openGame(context, url, menu, errors);
  const onlineCdp = await context.newCDPSession(online);
  await online.waitForTimeout(500);
  await tapButton(online, onlineCdp, 'Canvas/Multiplayer');
  const field = (await probe(online)).fields.find((each) => each.name === 'Nickname');
  if (check(field, 'the online panel has its nickname field')) {
    await tapAt(online, onlineCdp, field.rect);
    const focused = await online.evaluate(() => document.activeElement && document.activeElement.id);
    await online.keyboard.type('Zed');
    await online.waitForTimeout(300);
    const typed = (await probe(online)).fields.find((each) => each.name === 'Nickname');
    await online.keyboard.type('abcdefghijklmnopqrstuvwxyz');
    await online.keyboard.press('Backspace');
    await online.waitForTimeout(300);
    const long = (await probe(online)).fields.find((each) => each.name === 'Nickname');
    check(focused === 'nick' && typed.text.endsWith('Zed') && Array.from(long.text).length === 15,
          'tapping the nickname field focuses the page\'s own text field, and typing reaches the game, 16 letters at most',
          `focused ${focused}; "${field.text}" -> "${typed.text}" -> "${long.text}"`);
  }
  await online.close();

  // The language chosen with the button survives a reload.
  const language = await openGame(context, url, menu, errors);
  const languageCdp = await context.newCDPSession(language);
  await language.waitForTimeout(500);
  const label = async () => ((await buttons(language)).find((button) => button.path === 'Canvas/Language') || {}).label;
  const first = await label();
  await tapButton(language, languageCdp, 'Canvas/Language');
  const chosen = await label();
  await language.reload();
  await language.waitForFunction(() => window.rbTiming.firstPicture !== null, null, { timeout: 60000 });
  await language.waitForTimeout(500);
  const kept = await label();
  check(first && chosen !== first && kept === chosen, 'the language chosen with the button survives a reload', `${first} -> ${chosen} -> ${kept}`);
  if (chosen !== first) await tapButton(language, languageCdp, 'Canvas/Language');
  await language.close();

  // The exit question's Yes leaves a live page with a way to play again.
  const leaving = await openGame(context, url, menu, errors);
  const leavingCdp = await context.newCDPSession(leaving);
  await leaving.waitForTimeout(500);
  await tapButton(leaving, leavingCdp, 'Canvas/Exit');
  const yes = (await buttons(leaving)).find((button) => /Yes$/.test(button.path));
  if (yes) await tapAt(leaving, leavingCdp, yes.rect);
  await leaving.waitForTimeout(500);
  const bye = await leaving.evaluate(() => ({ shown: document.getElementById('bye').style.display, text: document.getElementById('bye').textContent }));
  fs.writeFileSync(path.join(shots, 'phone-farewell.png'), await leaving.screenshot());
  await leaving.tap('#again');
  await leaving.waitForFunction(() => window.rbTiming && window.rbTiming.firstPicture !== null, null, { timeout: 60000 });
  check(yes && bye.shown === 'flex' && /Play again/.test(bye.text), 'leaving by the exit question shows a farewell with Play again, which starts the game again', bye.text);
  await leaving.close();
}

// The second visit on a slow phone connection comes from the service worker's cache, and so does an offline one.
async function offlineChecks(browser, url, figures) {
  const context = await browser.newContext(phone);
  const errors = [];
  const record = JSON.parse(fs.readFileSync(path.join(__dirname, 'record.json'), 'utf8'));
  await context.addInitScript((text) => {
    window.rbBeforeStart = (FS) => {
      if (location.search.indexOf('save-import') >= 0) FS.writeFile('/tmp/record.json', text);
    };
  }, JSON.stringify(record));
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  const cdp = await context.newCDPSession(page);
  // 1.6 Mbps down, 750 kbps up, 150 ms: a slow phone connection.
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  await page.goto(url + '?scene=Level1');
  await page.waitForFunction(() => window.rbTiming.firstPicture !== null, null, { timeout: 120000 });
  figures.firstVisitSlowMs = Math.round(await page.evaluate(() => window.rbTiming.firstPicture));
  const barFull = await page.evaluate(() => window.rbLoaded);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  await page.reload();
  await page.waitForFunction(() => window.rbTiming.firstPicture !== null, null, { timeout: 120000 });
  figures.secondVisitSlowMs = Math.round(await page.evaluate(() => window.rbTiming.firstPicture));
  check(barFull >= 0.999, 'the loading bar is full when the game starts', barFull);
  console.log(`info first picture on a 1.6 Mbps, 150 ms connection: first visit ${figures.firstVisitSlowMs} ms, second visit ${figures.secondVisitSlowMs} ms`);
  await context.setOffline(true);
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.goto(url + '?save-import=/tmp/record.json');
  let started = true;
  try {
    await page.waitForFunction(() => window.Module && window.Module.rbStorage && window.Module.rbStorage.saves >= 1, null, { timeout: 30000 });
  } catch (error) {
    started = false;
  }
  const offlineState = await page.evaluate(() => ({ saves: window.Module && Module.rbStorage && Module.rbStorage.saves,
                                                    fatal: document.getElementById('fatal') && document.getElementById('fatal').textContent }));
  check(started, 'offline after one visit, the game starts and saves', JSON.stringify(offlineState));
  await page.goto(url + '?scene=Level1');
  await page.waitForFunction(() => window.rbTiming.firstPicture !== null, null, { timeout: 60000 }).catch(() => {});
  check(await page.evaluate(() => window.rbTiming && window.rbTiming.firstPicture !== null), 'offline, a fight starts from the cached copy');
  check(errors.length === 0, 'no page error offline', errors.join(' | '));
  await context.close();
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
    check(Math.abs(canvas.width - canvas.cssWidth * densityCap) <= 1 && Math.abs(canvas.height - canvas.cssHeight * densityCap) <= 1,
          `the canvas is its CSS size times the capped density ${densityCap}`, `${canvas.width}x${canvas.height} for ${canvas.cssWidth}x${canvas.cssHeight}`);
    check(canvas.cssWidth === 915 && canvas.cssHeight === 412 && !canvas.scrollable, 'the canvas fills the screen and the page does not scroll');
    figures.drawingBuffer = `${canvas.width}x${canvas.height}`;

    // Through the countdown, so that steering is on.
    await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._rb_probe())).timeScale > 0 &&
                                     JSON.parse(Module.UTF8ToString(Module._rb_probe())).frames > 60, null, { timeout: 30000 });
    await page.waitForTimeout(4500);
    const picture = decode(await page.screenshot());
    const blank = nonBlank(picture);
    check(blank.colours >= 8 && blank.otherShare > 0.02, 'the frame is not blank', `${blank.colours} colours, ${(100 * blank.otherShare).toFixed(1)}% off the main one`);
    const [left, right] = findJoysticks(picture, picture.width / phone.viewport.width);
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

    // Turned upright, the page asks for a turn and holds the game; turned back, the game goes on.
    await page.setViewportSize(upright);
    await page.waitForTimeout(800);
    const held = await page.evaluate(() => ({ shown: getComputedStyle(document.getElementById('turn')).display,
                                              text: document.getElementById('turn').textContent,
                                              font: parseFloat(getComputedStyle(document.getElementById('turn')).fontSize),
                                              frames: JSON.parse(Module.UTF8ToString(Module._rb_probe())).frames }));
    await page.waitForTimeout(500);
    const heldLater = await probe(page);
    fs.writeFileSync(path.join(shots, 'phone-upright.png'), await page.screenshot());
    check(held.shown === 'flex' && /turn your phone/i.test(held.text) && held.font >= 12 && heldLater.frames === held.frames,
          'upright, the page says to turn the phone and holds the game', `${held.text}; frames ${held.frames} -> ${heldLater.frames}`);
    await page.setViewportSize(phone.viewport);
    await page.waitForTimeout(800);
    const turned = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      return { width: element.width, height: element.height, turn: getComputedStyle(document.getElementById('turn')).display,
               frames: JSON.parse(Module.UTF8ToString(Module._rb_probe())).frames };
    });
    await page.waitForTimeout(300);
    const turnedLater = await probe(page);
    check(Math.abs(turned.width - 915 * densityCap) <= 1 && turned.turn === 'none' && turnedLater.frames > turned.frames,
          'turned sideways again, the game goes on', `${turned.width}x${turned.height}, frames ${turned.frames} -> ${turnedLater.frames}`);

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

    await phoneChecks(context, url, errors, figures);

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
    await offlineChecks(browser, url, figures);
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
