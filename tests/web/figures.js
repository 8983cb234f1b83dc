// The browser build's figures, run by hand (not a test):
//   NODE_PATH=build-web/tests/web/node/node_modules node tests/web/figures.js build-web/site
// Download size of each part, raw and as web/serve.py sends it (brotli where there is a copy)
// and gzip-compressed; on a 1.6 Mbit/s link with 150 ms latency (Chromium's throttling) the
// times from navigation to the first frame, to the title menu's part of the pack and to the
// title menu; on an unthrottled local link the first frame (median of 3 loads); and on a
// phone-sized page (390 x 844 CSS pixels) at device scale 1, 2 and 3 the animation-frame
// intervals and the game's own tick and draw on the title menu and in the spa.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const h = require("./harness");

const site = process.argv[2] || process.env.GG_WEB_SITE;
const mb = (n) => (n / 1048576).toFixed(2) + " MB";
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const s = (ms) => (ms / 1000).toFixed(2) + " s";

function sizes() {
  const index = JSON.parse(fs.readFileSync(path.join(site, "assets.json"), "utf8"));
  const parts = {
    wasm: ["glimmerglow.wasm"], script: ["glimmerglow.js"], pack: ["assets.json", ...index.parts.map((p) => p.file)],
    page: fs.readdirSync(site).filter((f) => /\.(html|css|webmanifest|ico)$|^page-.*\.js$|^service-worker\.js$|^icon-.*\.png$/.test(f)),
  };
  const rows = [];
  let raw = 0, sent = 0, gz = 0;
  for (const [part, files] of Object.entries(parts)) {
    let r = 0, t = 0, g = 0;
    for (const f of files) {
      const bytes = fs.readFileSync(path.join(site, f));
      const br = path.join(site, f + ".br");
      r += bytes.length;
      t += fs.existsSync(br) ? fs.statSync(br).size : bytes.length;
      g += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    raw += r; sent += t; gz += g;
    rows.push(`  ${part.padEnd(7)} ${mb(r).padStart(9)}  as served ${mb(t).padStart(9)}  gzip ${mb(g).padStart(9)}   (${files.length} files)`);
  }
  rows.push(`  ${"total".padEnd(7)} ${mb(raw).padStart(9)}  as served ${mb(sent).padStart(9)}  gzip ${mb(gz).padStart(9)}`);
  rows.push("  pack parts: " + index.parts.map((p) => `${p.file} ${mb(p.bytes)}`).join(", "));
  return rows.join("\n");
}

async function slowLink(browser, base) {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await h.throttle(page, 1.6e6, 150);
  await page.goto(base + "index.html?lang=en");
  await page.evaluate(() => window.gg.ready);
  await page.waitForFunction(() => window.gg.stats().frames > 0, null, { timeout: 60000 });
  await page.waitForFunction(() => { const d = window.gg.dump(); return d && d.screen === "HelloWorld"; }, null,
                             { timeout: 60000, polling: 50 });
  const menu = await page.evaluate(() => performance.now());
  const t = await page.evaluate(() => ({ ...window.gg.times }));
  await context.close();
  return `first frame ${s(t.firstFrame)}, title menu's part in ${s(t.menuPart)}, title menu ${s(menu)} ` +
         `(${s(menu - t.firstFrame)} after the first frame)`;
}

async function firstFrame(browser, base) {
  const first = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, serviceWorkers: "block" });
    const page = await context.newPage();
    await page.goto(base + "index.html?lang=en");
    await page.evaluate(() => window.gg.ready);
    await page.waitForFunction(() => window.gg.stats().frames > 0);
    first.push(await page.evaluate(() => window.gg.times.firstFrame));
    await context.close();
  }
  return `${median(first).toFixed(0)} ms`;
}

// Frame intervals and the game's own work per frame over the next 300 animation frames.
async function frames(page) {
  const before = await page.evaluate(() => window.gg.stats());
  const intervals = await h.frameIntervals(page, 300);
  const after = await page.evaluate(() => window.gg.stats());
  const work = (after.mean_ms * after.frames - before.mean_ms * before.frames) / Math.max(1, after.frames - before.frames);
  const sorted = [...intervals].sort((a, b) => a - b);
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  return `interval mean ${mean.toFixed(1)} ms, median ${median(intervals).toFixed(1)}, ` +
         `95th percentile ${sorted[Math.floor(sorted.length * 0.95)].toFixed(1)}; tick + draw calls ${work.toFixed(2)} ms`;
}

async function atScale(browser, base, scale) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  const { page } = await h.openGame(browser, base, "lang=en&seed=1", { context });
  const menu = await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 11, "the title menu", 30000);
  const rows = [`  device scale ${scale} (drawing buffer ${menu.view.frame.join(" x ")}):`];
  rows.push(`    title menu: ${await frames(page)}`);
  await h.enterActivity(page, [219.27, 780.56], "spa_screen_playarea");
  await h.waitGame(page, 1.5);
  rows.push(`    spa:        ${await frames(page)}`);
  await context.close();
  return rows.join("\n");
}

(async () => {
  console.log(`Figures of ${site}, ${new Date().toISOString().slice(0, 10)}, ${require("node:os").cpus().length} cores`);
  console.log("Download size (raw; as web/serve.py sends it: brotli where there is a copy; gzip level 9):\n" + sizes());
  const served = await h.serve(site);
  const browser = await h.launch();
  try {
    console.log(`\n1.6 Mbit/s link, 150 ms latency: ${await slowLink(browser, served.base)}`);
    console.log(`Local link: first frame ${await firstFrame(browser, served.base)} after navigation (median of 3 loads)`);
    console.log("\nPhone-sized page (390 x 844 CSS pixels), software WebGL, wall clock:");
    for (const scale of [1, 2, 3]) console.log(await atScale(browser, served.base, scale));
  } finally {
    await browser.close();
    await served.server.close();
  }
})();
