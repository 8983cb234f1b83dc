// The game in headless Chromium, played as a player would: the page loads and shows the
// loading screen, the title menu follows at 10 s, play leads to the activity select, the
// chosen language survives a reload, the title menu looks as the desktop renderer draws it,
// and (once those screens exist) a drag completes the first spa step and a makeup item goes on.
//
// Run by CTest in the web build (test web.e2e): node --test with GG_WEB_SITE (the built page)
// and GG_GOLDEN_DIR (tests/screenshots/golden).
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const h = require("./harness");
const { compareWithGolden } = require("./compare");

const site = process.env.GG_WEB_SITE;
const goldens = process.env.GG_GOLDEN_DIR;
const outDir = process.env.GG_WEB_OUTPUT || path.join(site || ".", "..", "tests", "web", "output");

// Design points: the title menu's play (680, 380) and language (680, 560) buttons; the
// language popup's seventh button (180, 400), tappable from 1 s after it opens; the activity
// select's spa and makeup pictures; the makeup screen's lens button on its category bar.
const kPlay = [680, 380];
const kLanguage = [680, 560];
const kSeventhLanguage = [180, 400];
const kSpa = [219.27, 780.56];
const kMakeup = [570.69, 560.92];
const kLensCategory = [150, 190];
// Fast repeatable runs: the virtual clock, several frames of game time per animation frame.
const kFast = "lang=en&seed=1&clock=virtual&steps=4";

let served, browser;
before(async () => {
  assert.ok(site && fs.existsSync(path.join(site, "glimmerglow.wasm")), "GG_WEB_SITE must name the built page");
  served = await h.serve(site, goldens);
  browser = await h.launch();
});
after(async () => {
  if (browser) await browser.close();
  if (served) served.server.close();
});

const sfxFiles = (trace) => trace.filter((e) => e.ev === "sfx").map((e) => e.file);

test("the page loads, shows the loading screen, the menu at 10 s, and play leads to the activity select", async () => {
  const { context, page, problems } = await h.openGame(browser, served.base, "lang=en");
  try {
    const loading = await h.waitForDump(page, (d) => d.screen !== "", "the first scene", 10000);
    assert.equal(loading.screen, "Loading_Screen");
    assert.ok(loading.t < 9, `the loading screen shows at once (t ${loading.t})`);
    assert.equal(await page.locator("#loader").isHidden(), true, "the page's progress bar gave way to the game");
    assert.equal(await page.locator("#loader-fill").evaluate((e) => e.style.width), "100%", "the loading screen's part came first");
    assert.ok((await page.evaluate(() => window.gg.stats())).frames > 0, "frames are drawn");

    const menu = await h.waitForDump(page, (d) => d.screen === "HelloWorld", "the title menu", 20000);
    const change = (await page.evaluate(() => window.gg.trace())).find((e) => e.ev === "scene" && e.screen === "HelloWorld");
    assert.ok(change, "a scene change to the title menu is traced");
    // On the wall clock: a frame longer than 0.1 s counts as 0.1 s, so a slow machine may be late.
    assert.ok(change.t >= 10 && change.t < 12, `the menu comes after 10 s (t ${change.t})`);
    assert.ok(h.findNode(menu.root, "title"), "the menu shows its title");

    await h.waitGame(page, 0.5);
    await h.tap(page, ...kPlay);
    await h.waitForDump(page, (d) => d.screen === "level_screen", "the activity select", 10000);
    // The activity select asks the host for an advertisement: the page shows its notice.
    await page.waitForFunction(() => window.gg.notices.includes("Advertisement (AppLovin)"));
    assert.equal(await page.locator("#notice").isVisible(), true);
    // The tap was the first touch: sound may start now, and the play button's effect sounds.
    await page.waitForFunction(() => window.gg.sounds.some((s) => s.kind === "effect" && s.key.endsWith("play_btn.mp3")));
    assert.equal((await page.evaluate(() => window.gg.audioState())).context, "running");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("the chosen language survives a reload", async () => {
  const { context, page, problems } = await h.openGame(browser, served.base, kFast);
  try {
    await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.2, "the title menu");
    await h.tap(page, ...kLanguage);
    await h.waitGame(page, 1.2);
    await h.tap(page, ...kSeventhLanguage);
    const chosen = await h.waitForDump(page, (d) => d.store && d.store.set_language === 7, "set_language 7 in the store");
    assert.equal(chosen.globals.LanguageID, 6);
    await page.evaluate(() => window.gg.storeIdle());

    await page.reload();
    await page.evaluate(() => window.gg.ready);
    const again = await h.waitForDump(page, (d) => d.screen === "HelloWorld", "the title menu after the reload");
    assert.equal(again.store.set_language, 7);
    assert.equal(h.findNode(again.root, "title").picture, "Language_title_7_starbloom.png");
    // The seventh language, Italian, is the game's language now: the exit question speaks it.
    await h.waitForDump(page, (d) => d.t >= 11.2, "the title menu taking keys");
    await page.keyboard.press("Escape");
    await page.locator("#exit").waitFor({ state: "visible" });
    assert.equal(await page.locator("#exit-question").textContent(), "Vuoi uscire dal gioco?");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("hiding the page is background; Escape and the browser's back ask before quitting, and after Yes back leaves", async () => {
  const { context, page, problems } = await h.openGame(browser, served.base, kFast);
  try {
    await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 11.5, "the title menu taking keys");
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const animation = async () => (await page.evaluate(() => window.gg.trace())).filter((e) => e.ev === "animation").map((e) => e.running);
    await setHidden(true);
    assert.deepEqual(await animation(), [false], "the game stops animating in the background");
    await setHidden(false);
    assert.deepEqual(await animation(), [false, true]);

    const asked = (n) => page.waitForFunction((n) => window.gg.hostCalls.filter((m) => m === "extiDialog").length === n, n);
    const game = page.url();
    await page.keyboard.press("Escape");
    await asked(1);
    await page.locator("#exit").waitFor({ state: "visible" });
    await page.click("#exit-no");
    assert.equal(await page.locator("#exit").isHidden(), true);
    await h.waitGame(page, 0.2);  // still running

    // Back, No, back again: the page stays, and each back is the game's back key.
    for (const n of [2, 3]) {
      await page.goBack();
      await asked(n);
      assert.equal(page.url(), game);
      await page.click(n === 2 ? "#exit-no" : "#exit-yes");
    }
    await page.locator("#ended").waitFor({ state: "visible" });
    assert.equal(await h.dump(page), null, "the game has ended");
    assert.deepEqual(problems, []);
    // Now back leaves the page.
    await page.waitForFunction(() => !(history.state && history.state.glimmerglow));
    await page.goBack();
    assert.notEqual(page.url(), game, "back after Yes leaves the page");
  } finally {
    await context.close();
  }
});

test("the exit question speaks the game's language", async () => {
  // On the loading screen the back key asks at once. Italian and Hindi devices see the English
  // title, so the question is English too; a language chosen in the popup is tested below.
  for (const [lang, question, yes] of [["de", "Möchtest du das Spiel beenden?", "Ja"], ["ja", "ゲームをやめますか？", "はい"],
                                        ["it", "Do you want to quit the game?", "Yes"], ["pt", "Do you want to quit the game?", "Yes"]]) {
    const { context, page, problems } = await h.openGame(browser, served.base, `lang=${lang}&clock=virtual&stop=2`);
    try {
      await page.keyboard.press("Escape");
      await page.locator("#exit").waitFor({ state: "visible" });
      assert.equal(await page.locator("#exit-question").textContent(), question, lang);
      assert.equal(await page.locator("#exit-yes").textContent(), yes, lang);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

test("on a phone's screen the canvas fills it in device pixels, taps land, a second finger is ignored", async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const { page, problems } = await h.openGame(browser, served.base, kFast, { context });
  try {
    const menu = await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.5, "the title menu");
    assert.deepEqual(menu.view.frame, [720, 1280], "the drawing buffer has the screen's size at device scale 2 at most");
    assert.deepEqual(menu.view.design, [768, 1024]);

    // Two pointers on the canvas: only the first one down is the finger.
    const from = (await page.evaluate(() => window.gg.trace())).length;
    await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const send = (type, id, x, y) => canvas.dispatchEvent(new PointerEvent(type, {
        pointerId: id, pointerType: "touch", clientX: x, clientY: y, bubbles: true, cancelable: true, isPrimary: id === 1 }));
      send("pointerdown", 1, 36, 64);
      send("pointerdown", 2, 300, 500);
      send("pointermove", 2, 310, 510);
      send("pointerup", 2, 310, 510);
      send("pointermove", 1, 54, 64);
      send("pointerup", 1, 54, 64);
    });
    await h.waitGame(page, 0.2);
    const touches = (await page.evaluate((n) => window.gg.trace(n), from)).filter((e) => e.ev === "touch");
    assert.deepEqual(touches.map((e) => e.phase), ["down", "move", "up"]);
    // CSS point (36, 64) is design point (76.8, 921.6) on the stretched 768 x 1024 frame.
    assert.ok(Math.abs(touches[0].x - 76.8) < 0.01 && Math.abs(touches[0].y - 921.6) < 0.01, JSON.stringify(touches[0]));

    await h.tap(page, ...kPlay);
    await h.waitForDump(page, (d) => d.screen === "level_screen", "the activity select");
    // Turned on its side, the screen is wider than 3:4: the frame keeps its proportion.
    await page.setViewportSize({ width: 640, height: 360 });
    await h.waitForDump(page, (d) => d.view.frame[0] === 540 && d.view.frame[1] === 720, "the turned screen's frame");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("the title menu looks as the desktop renderer draws it", async () => {
  // As the golden was taken: seed 1, English, the game clock stopped at 12 s.
  const { context, page } = await h.openGame(browser, served.base, kFast + "&stop=12");
  try {
    await h.waitForDump(page, (d) => d.t >= 12, "12 s of game time", 30000);
    const result = await compareWithGolden(page, "main_menu.png", outDir);
    assert.ok(result.matches, `main menu: ${result.summary}` + (result.actual ? `; actual picture: ${result.actual}` : ""));
  } finally {
    await context.close();
  }
});

test("a picture missing from the pack leaves its node out; a broken pack is reported, not run", async () => {
  // No service worker: it would answer the second page from what it kept of the first.
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, hasTouch: true,
                                             serviceWorkers: "block" });
  try {
    // The index without the title pictures: the menu comes without its title and runs on.
    await context.route("**/assets.json", async (route) => {
      const index = await (await route.fetch()).json();
      index.files = index.files.filter((f) => !f.name.startsWith("Language_title_"));
      await route.fulfill({ json: index });
    });
    const { page, problems } = await h.openGame(browser, served.base, kFast, { context });
    const menu = await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.5, "the title menu");
    assert.equal(h.findNode(menu.root, "title"), null);
    await h.tap(page, ...kPlay);
    await h.waitForDump(page, (d) => d.screen === "level_screen", "the activity select");
    assert.deepEqual(problems, []);
    await page.close();

    // A pack cut short: the page says the game cannot start.
    await context.unroute("**/assets.json");
    await context.route("**/assets-1.pack", async (route) => {
      const body = await (await route.fetch()).body();
      await route.fulfill({ body: body.subarray(0, body.length >> 1), contentType: "application/octet-stream" });
    });
    const broken = await context.newPage();
    await broken.goto(served.base + "index.html?test=1&" + kFast);
    await broken.waitForFunction(() => /cannot start/.test(document.getElementById("loader-text").textContent));
    assert.match(await broken.locator("#loader-text").textContent(), /shorter than its index/);
    assert.equal(await broken.evaluate(() => window.gg.dump()), null);
  } finally {
    await context.close();
  }
});

/// Opens an activity from the select on the fast clock.
async function openActivity(pick, screen) {
  const opened = await h.openGame(browser, served.base, kFast);
  const { page } = opened;
  await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.2, "the title menu");
  await h.enterActivity(page, pick, screen);
  await h.waitGame(page, 0.2);
  return opened;
}

test("spa: a drag completes the first step", async () => {
  const { context, page } = await openActivity(kSpa, "spa_screen_playarea");
  try {
    const d = await h.dump(page);
    const icon = h.findNode(d.root, "step_icon[1]");
    const mask = h.findNode(d.root, "face_mask");
    assert.equal(d.screen, "spa_screen_playarea");
    assert.ok(icon && mask, "the spa shows step_icon[1] and face_mask");
    // The cream paints the mask on over 120 moves: circle over the face.
    const [mx, my] = h.centre(mask);
    const moves = [];
    for (let i = 0; i < 200; ++i) moves.push([mx + 30 * Math.cos(i / 5), my + 30 * Math.sin(i / 5)]);
    const from = (await page.evaluate(() => window.gg.trace())).length;
    await h.drag(page, h.centre(icon), moves);
    await h.waitGame(page, 0.5);
    const after = await h.dump(page);
    assert.equal(h.findNode(after.root, "face_mask").opacity, 255);
    assert.ok(sfxFiles(await page.evaluate((n) => window.gg.trace(n), from)).includes("ohwow.mp3"));
  } finally {
    await context.close();
  }
});

test("makeup: a tapped item goes on", async () => {
  const { context, page } = await openActivity(kMakeup, "Makeup_screen_playarea");
  try {
    // The category bar's lens button opens the lens panel; its thumbnails slide in within 1 s.
    await h.tap(page, ...kLensCategory);
    await h.waitGame(page, 1);
    const d = await h.dump(page);
    const catalogues = [["lens_items", "lens_worn"], ["hair_items", "hair_worn"], ["lash_items", "lash_worn"],
      ["eye_shadow_items", "eye_shadow_worn"], ["lips_items", "lips_worn"], ["blusher_items", "blusher_worn"],
      ["earring_items", "earring_worn"], ["necklace_items", "necklace_worn"]];
    const onScreen = (n) => n && n.visible && n.world_box[0] >= 0 && n.world_box[2] <= 768 && n.world_box[1] >= 0 && n.world_box[3] <= 1024;
    let pick = null;
    for (const [items, worn] of catalogues) {
      for (let i = 1; i <= 10 && !pick; ++i) {
        const thumb = h.findNode(d.root, `${items}[${i}]`);
        if (onScreen(thumb) && h.findNode(d.root, worn)) pick = { thumb, worn, i };
      }
      if (pick) break;
    }
    assert.equal(d.screen, "Makeup_screen_playarea");
    assert.ok(pick, "the open lens panel shows a thumbnail inside the frame");
    const before = h.findNode(d.root, pick.worn).picture;
    const from = (await page.evaluate(() => window.gg.trace())).length;
    await h.tap(page, ...h.centre(pick.thumb));
    await h.waitGame(page, 0.5);
    const after = await h.dump(page);
    const worn = h.findNode(after.root, pick.worn).picture;
    assert.ok(worn && worn.includes(String(pick.i)) && worn.endsWith("_Use.png"), `the worn layer shows item ${pick.i} (${before} -> ${worn})`);
    assert.ok(sfxFiles(await page.evaluate((n) => window.gg.trace(n), from)).includes("texture_change.mp3"));
  } finally {
    await context.close();
  }
});
