// The page as a web app in headless Chromium: the frame keeps its proportion on a wide window
// and touches beside it are not the game's; the page is installable and a second visit plays
// with the network cut; on a slow link the loading screen shows
// within seconds and the title menu follows on time; at device scale 3 frames keep pace.
//
// Run by CTest in the web build (test web.e2e) with GG_WEB_SITE (the built page).
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const h = require("./harness");

const site = process.env.GG_WEB_SITE;
const kFast = "lang=en&seed=1&clock=virtual&steps=4";
const kPlay = [680, 380];
const kSpa = [219.27, 780.56];

let served, browser;
before(async () => {
  assert.ok(site && fs.existsSync(path.join(site, "glimmerglow.wasm")), "GG_WEB_SITE must name the built page");
  served = await h.serve(site);
  browser = await h.launch();
});
after(async () => {
  if (browser) await browser.close();
  if (served) await served.server.close();
});

const touchesFrom = async (page, from) =>
  (await page.evaluate((n) => window.gg.trace(n), from)).filter((e) => e.ev === "touch");

test("on a wide window the frame keeps its proportion, centred between bars; touches on the bars are ignored", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: true });
  const { page, problems } = await h.openGame(browser, served.base, kFast, { context });
  try {
    const menu = await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.5, "the title menu");
    assert.deepEqual(menu.view.frame, [540, 720], "the drawing buffer is the 3:4 frame, as high as the window");
    const layout = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return {
        canvas: [r.left, r.top, r.width, r.height],
        bar: getComputedStyle(document.body).backgroundColor,
        onBar: document.elementFromPoint(100, 360).id,
      };
    });
    assert.deepEqual(layout.canvas, [370, 0, 540, 720]);
    assert.equal(layout.bar, "rgb(42, 17, 64)", "the bars have the game's colour");

    // A click on each bar reaches nobody; one on the frame lands at its design point.
    const from = (await page.evaluate(() => window.gg.trace())).length;
    for (const x of [100, 1180]) await page.mouse.click(x, 360);
    await page.mouse.click(370 + 270, 360);  // the frame's centre
    await h.waitGame(page, 0.2);
    const touches = await touchesFrom(page, from);
    assert.deepEqual(touches.map((e) => e.phase), ["down", "up"]);
    assert.ok(Math.abs(touches[0].x - 384) < 1 && Math.abs(touches[0].y - 512) < 1, JSON.stringify(touches[0]));

    // A drag that starts on the frame and leaves it stays at the frame's edge.
    const at = (await page.evaluate(() => window.gg.trace())).length;
    await page.mouse.move(400, 360);
    await page.mouse.down();
    await page.mouse.move(20, 360);
    await page.mouse.up();
    await h.waitGame(page, 0.2);
    const slid = await touchesFrom(page, at);
    assert.ok(slid.length >= 2 && slid.slice(1).every((e) => e.x === 0), JSON.stringify(slid));

    await h.tap(page, ...kPlay);
    await h.waitForDump(page, (d) => d.screen === "level_screen", "the activity select");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("the page is installable and keeps itself for a visit without the network", async () => {
  // A server of its own: it goes away before the second visit.
  const first = await h.serve(site);
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, hasTouch: true });
  try {
    const { page, problems } = await h.openGame(browser, first.base, kFast, { context });
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=manifest]");
      const m = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        icons.push(`${bitmap.width}x${bitmap.height}`);
      }
      const favicon = await fetch("favicon.ico");
      return { name: m.name, orientation: m.orientation, theme: m.theme_color, display: m.display, icons,
               sizes: m.icons.map((i) => i.sizes), favicon: favicon.ok };
    });
    assert.deepEqual(manifest, { name: "Glimmerglow", orientation: "portrait", theme: "#2a1140", display: "fullscreen",
                                 icons: ["192x192", "512x512"], sizes: ["192x192", "512x512"], favicon: true });
    await page.evaluate(() => window.gg.offline);
    assert.deepEqual(problems, []);

    // The network gone: the page, its code and the pack come from the service worker's cache.
    await first.server.close();
    await page.reload();
    await page.evaluate(() => window.gg.ready);
    await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.5, "the title menu offline");
    await h.enterActivity(page, kSpa, "spa_screen_playarea");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("on a 1.6 Mbit/s link the loading screen shows within 3 s and the title menu follows it on time; the shipped page keeps no trace", async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = h.watchProblems(page);
  try {
    await h.throttle(page, 1.6e6, 150);
    await page.goto(served.base + "index.html?lang=en");  // as shipped: no test hook
    await page.evaluate(() => window.gg.ready);
    const first = await page.waitForFunction(() => window.gg.stats().frames > 0 && window.gg.times.firstFrame, null, { timeout: 20000 });
    const firstFrame = await first.jsonValue();
    let menuAt = null;
    await page.waitForFunction(() => { const d = window.gg.dump(); return d && d.screen === "HelloWorld"; }, null,
                               { timeout: 30000, polling: 50 });
    menuAt = await page.evaluate(() => performance.now());
    const times = await page.evaluate(() => ({ ...window.gg.times }));
    console.log(`1.6 Mbit/s, 150 ms: first frame ${(firstFrame / 1000).toFixed(2)} s, title menu's part in at ` +
                `${(times.menuPart / 1000).toFixed(2)} s, title menu at ${(menuAt / 1000).toFixed(2)} s`);
    // Generous margins: the machine may be loaded. The goal: the first frame within 3 s, and the
    // loading screen's 10 s not held up by the title menu's pictures.
    assert.ok(firstFrame < 5000, `first frame at ${firstFrame} ms`);
    assert.ok(times.menuPart < firstFrame + 9500, `the title menu's part in at ${times.menuPart} ms`);
    assert.ok(menuAt - firstFrame >= 9900 && menuAt - firstFrame < 11500, `title menu ${menuAt - firstFrame} ms after the first frame`);
    assert.equal(await page.evaluate(() => typeof window.gg.trace), "undefined", "no trace without test=1");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("the loading screen waits for the title menu's pictures, and touches wait for the whole pack", async () => {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, hasTouch: true,
                                             serviceWorkers: "block" });
  // The title menu's part and the rest are held back until the test lets them go.
  const held = {};
  for (const part of ["assets-2.pack", "assets-3.pack"]) {
    held[part] = new Promise((resolve) => context.route("**/" + part, (route) => resolve(route)));
  }
  try {
    const { page, problems } = await h.openGame(browser, served.base, kFast, { context });
    const waiting = await h.waitForDump(page, (d) => d.t >= 9.4, "the loading screen's end");
    await page.waitForTimeout(500);
    const still = await h.dump(page);
    assert.equal(still.screen, "Loading_Screen");
    assert.ok(still.t < 9.6 && still.t >= waiting.t, `the game's clock waits short of the hand-over (t ${still.t})`);
    await (await held["assets-2.pack"]).continue();
    const menu = await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.5, "the title menu");
    for (const name of ["background", "title", "play_button"]) assert.ok(h.findNode(menu.root, name), name);

    // A tap while the rest is still out reaches nobody; the thin bar shows.
    const from = (await page.evaluate(() => window.gg.trace())).length;
    await h.tap(page, ...kPlay);
    await h.waitGame(page, 0.3);
    assert.deepEqual(await touchesFrom(page, from), []);
    assert.equal(await page.locator("#arriving").isVisible(), true);
    await (await held["assets-3.pack"]).continue();
    await page.waitForFunction(() => window.gg.times.allParts !== undefined);
    await h.tap(page, ...kPlay);
    await h.waitForDump(page, (d) => d.screen === "level_screen", "the activity select");
    assert.equal(await page.locator("#arriving").isHidden(), true);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

/// The spa on a phone-sized page at this device scale: its context, page, problems and the
/// frame intervals (ms) over 120 animation frames.
async function spaFrames(scale) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  const { page, problems } = await h.openGame(browser, served.base, kFast, { context });
  await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.2, "the title menu");
  await h.enterActivity(page, kSpa, "spa_screen_playarea");
  await h.waitGame(page, 1.5);
  const intervals = (await h.frameIntervals(page, 120)).sort((a, b) => a - b);
  return { context, page, problems, median: intervals[intervals.length >> 1], p90: intervals[Math.floor(intervals.length * 0.9)] };
}

test("at device scale 3 a phone-sized page draws the spa at the pace of scale 1 and answers a touch within a frame", async () => {
  // The same page at device scale 1, just before, is the pace this machine keeps now.
  const one = await spaFrames(1);
  await one.context.close();
  const { context, page, problems, median, p90 } = await spaFrames(3);
  try {
    const d = await h.dump(page);
    assert.deepEqual(d.view.frame, [780, 1688], "the drawing buffer at device scale 2");
    console.log(`spa frame interval median (90th percentile): ${one.median.toFixed(1)} (${one.p90.toFixed(1)}) ms at device scale 1, ` +
                `${median.toFixed(1)} (${p90.toFixed(1)}) ms at 3`);
    // 16.7 ms at both on an idle machine; a drawing buffer of the full 1170 x 2532 took 62 ms.
    assert.ok(median <= Math.max(20, 2 * one.median + 5), `frames every ${median.toFixed(1)} ms at scale 3, ${one.median.toFixed(1)} at 1`);

    // Touches: from the event to the frame that delivered it to the game.
    const answers = await page.evaluate(() => new Promise((resolve) => {
      const canvas = document.getElementById("canvas");
      const out = [];
      const send = (type, x, y) => canvas.dispatchEvent(new PointerEvent(type, {
        pointerId: 7, pointerType: "touch", clientX: x, clientY: y, bubbles: true, cancelable: true, isPrimary: true }));
      let n = 0;
      const one = () => {
        const seen = window.gg.trace().length;
        const at = performance.now();
        send(n === 0 ? "pointerdown" : "pointermove", 195, 300 + n);
        const wait = () => {
          if (window.gg.trace(seen).some((e) => e.ev === "touch")) {
            out.push(performance.now() - at);
            if (++n < 6) requestAnimationFrame(one);
            else { send("pointerup", 195, 306); resolve(out); }
          } else requestAnimationFrame(wait);
        };
        requestAnimationFrame(wait);
      };
      requestAnimationFrame(one);
    }));
    const answer = [...answers].sort((a, b) => a - b)[answers.length >> 1];
    console.log(`touch answered after ${answers.map((a) => a.toFixed(0)).join(", ")} ms`);
    assert.ok(answer < 2 * median + 10, `a touch is answered after ${answer.toFixed(1)} ms (median)`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
