// What the browser tests share: a static server for the built page (and the screenshot
// goldens), headless Chromium through Playwright, and helpers that drive the game as a player
// does (taps and drags in design points) and read its state through the page's test hook
// (window.gg: scene dump, trace).
"use strict";
const { spawn } = require("node:child_process");
const path = require("node:path");
const readline = require("node:readline");
const { chromium } = require("playwright-core");

const kServer = path.join(__dirname, "..", "..", "web", "serve.py");

/// Serves site/ at / (as web/serve.py serves the page: precompressed code, revalidation) and
/// the golden folder at /__golden/ on 127.0.0.1, on port (0: a free one). close() stops it.
async function serve(site, goldens, port = 0) {
  const args = [kServer, site, "--port", String(port)];
  if (goldens) args.push("--mount", "/__golden/=" + goldens);
  const child = spawn("/usr/bin/python3", args, { stdio: ["ignore", "pipe", "inherit"] });
  const base = await new Promise((resolve, reject) => {
    child.once("exit", (code) => reject(new Error(`web/serve.py ended (${code})`)));
    readline.createInterface({ input: child.stdout }).once("line", resolve);
  });
  const closed = new Promise((resolve) => child.once("exit", resolve));
  const server = { close: () => { child.kill(); return closed; } };
  return { server, base, port: Number(new URL(base).port) };
}

function launch() {
  return chromium.launch({
    executablePath: process.env.GG_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"],
  });
}

/// A phone-sized page (768 x 1024 CSS pixels, device pixel ratio 1, touch) with the game running
/// and the test hook on (test=1). Problems collects page errors, console errors and failed
/// requests; options.context is a context of the caller's, options.beforeLoad(page) runs before
/// the page is opened.
async function openGame(browser, base, query, options = {}) {
  const context = options.context ||
    await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, hasTouch: true });
  const page = await context.newPage();
  const problems = watchProblems(page);
  if (options.beforeLoad) await options.beforeLoad(page);
  await page.goto(base + "index.html?test=1&" + query);
  await page.evaluate(() => window.gg.ready);
  return { context, page, problems };
}

/// What goes wrong on a page: errors thrown, errors logged, requests answered 4xx/5xx.
function watchProblems(page) {
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") problems.push("console: " + m.text()); });
  page.on("response", (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()} ${r.url()}`); });
  return problems;
}

/// A link as slow as a poor mobile network: Chromium's own throttling (bytes per second as they
/// come over the wire, latency per request).
async function throttle(page, bitsPerSecond, latencyMs) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: latencyMs, downloadThroughput: bitsPerSecond / 8, uploadThroughput: bitsPerSecond / 8,
  });
  return cdp;
}

/// The intervals (ms) between the next n animation frames of the page.
function frameIntervals(page, n) {
  return page.evaluate((n) => new Promise((resolve) => {
    const out = [];
    let last = 0;
    const step = (now) => {
      if (last) out.push(now - last);
      last = now;
      if (out.length < n) requestAnimationFrame(step);
      else resolve(out);
    };
    requestAnimationFrame(step);
  }), n);
}

const dump = (page) => page.evaluate(() => window.gg.dump());

/// Polls the scene dump until ok(dump) holds; the last dump, or an error after timeoutMs.
async function waitForDump(page, ok, what, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let d = null;
  for (;;) {
    d = await dump(page);
    if (d && ok(d)) return d;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; screen ${d && d.screen}, t ${d && d.t}`);
    await page.waitForTimeout(50);
  }
}

/// Waits until the game clock has run `seconds` more.
async function waitGame(page, seconds) {
  const from = (await dump(page)).t;
  return waitForDump(page, (d) => d.t >= from + seconds, `${seconds} s of game time`);
}

/// A design point (origin bottom-left) as a page point.
async function pagePoint(page, x, y) {
  const d = await dump(page);
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const design = d.view && d.view.design ? d.view.design : [768, 1024];
  return { x: r.left + (x / design[0]) * r.width, y: r.top + (1 - y / design[1]) * r.height };
}

async function tap(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

/// Presses at a design point, moves through the points (each as one move) and lifts.
async function drag(page, from, through) {
  const a = await pagePoint(page, from[0], from[1]);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (const [x, y] of through) {
    const p = await pagePoint(page, x, y);
    await page.mouse.move(p.x, p.y);
  }
  await page.mouse.up();
}

/// From the title menu (taking taps) through the activity select into the activity whose
/// picture lies at the design point pick (the spa's at 219.27, 780.56); the first dump there.
async function enterActivity(page, pick, screen) {
  await tap(page, 680, 380);
  await waitForDump(page, (d) => d.screen === "level_screen", "the activity select");
  await waitGame(page, 0.5);
  await tap(page, ...pick);
  return waitForDump(page, (d) => d.screen === screen, screen);
}

/// The first node of the dump with this name, or null.
function findNode(node, name) {
  if (!node) return null;
  if (node.name === name) return node;
  for (const child of node.children || []) {
    const found = findNode(child, name);
    if (found) return found;
  }
  return null;
}

function centre(node) {
  const b = node.world_box;
  return [(b[0] + b[2]) / 2, (b[1] + b[3]) / 2];
}

module.exports = {
  serve, launch, openGame, watchProblems, throttle, frameIntervals, dump, waitForDump, waitGame, tap, drag, enterActivity,
  findNode, centre,
};
