// What the browser tests share: a static server for the built page (and the screenshot
// goldens), headless Chromium through Playwright, and helpers that drive the game as a player
// does (taps and drags in design points) and read its state through the page's test hook
// (window.gg: scene dump, trace).
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { chromium } = require("playwright-core");

const kTypes = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".json": "application/json", ".png": "image/png", ".pack": "application/octet-stream",
};

/// Serves site/ at / and the golden folder at /__golden/ on 127.0.0.1 (a free port).
async function serve(site, goldens) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const [root, rel] = url.startsWith("/__golden/") ? [goldens, url.slice(10)] : [site, url.slice(1) || "index.html"];
    const file = path.resolve(root, rel);
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    res.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream", "Content-Length": body.length });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}

function launch() {
  return chromium.launch({
    executablePath: process.env.GG_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"],
  });
}

/// A phone-sized page (768 x 1024 CSS pixels, device pixel ratio 1, touch) with the game running.
async function openGame(browser, base, query, contextOptions = {}) {
  const context = contextOptions.context ||
    await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  await page.goto(base + "index.html?" + query);
  await page.evaluate(() => window.gg.ready);
  return { context, page, problems };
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
  const vp = page.viewportSize();
  const design = d.view && d.view.design ? d.view.design : [768, 1024];
  return { x: (x / design[0]) * vp.width, y: (1 - y / design[1]) * vp.height };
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

module.exports = { serve, launch, openGame, dump, waitForDump, waitGame, tap, drag, findNode, centre };
