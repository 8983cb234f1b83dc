// The browser build's figures, run by hand (not a test):
//   NODE_PATH=build-web/tests/web/node/node_modules node tests/web/figures.js build-web/site
// Download size of each part as served and gzip-compressed as a server would send it, time
// from navigation to the game's first frame in headless Chromium, and frame times on the title
// menu (the game's own tick and draw per frame, and the page's animation-frame interval).
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const h = require("./harness");

const site = process.argv[2] || process.env.GG_WEB_SITE;
const runs = Number(process.env.GG_FIGURE_RUNS || 3);
const mb = (n) => (n / 1048576).toFixed(2) + " MB";

function sizes() {
  const parts = { wasm: ["glimmerglow.wasm"], script: ["glimmerglow.js"], assets: ["assets.pack", "assets.json"], page: [] };
  for (const f of fs.readdirSync(site)) if (/\.(html|css)$|^page-.*\.js$/.test(f)) parts.page.push(f);
  const rows = [];
  let raw = 0, gz = 0;
  for (const [part, files] of Object.entries(parts)) {
    let r = 0, g = 0;
    for (const f of files) {
      const bytes = fs.readFileSync(path.join(site, f));
      r += bytes.length;
      g += zlib.gzipSync(bytes, { level: 6 }).length;
    }
    raw += r;
    gz += g;
    rows.push(`  ${part.padEnd(7)} ${mb(r).padStart(9)}  gzip ${mb(g).padStart(9)}   (${files.join(", ")})`);
  }
  rows.push(`  ${"total".padEnd(7)} ${mb(raw).padStart(9)}  gzip ${mb(gz).padStart(9)}`);
  return rows.join("\n");
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

(async () => {
  console.log("Download size (bytes as served; gzip level 6 as a server would send them):\n" + sizes());
  const served = await h.serve(site, site);
  const browser = await h.launch();
  try {
    const first = [], ready = [];
    for (let i = 0; i < runs; ++i) {
      const { context, page } = await h.openGame(browser, served.base, "lang=en");
      await page.waitForFunction(() => window.gg.stats().frames > 0);
      const t = await page.evaluate(() => ({ ...window.gg.times }));
      first.push(t.firstFrame);
      ready.push(t.assets);
      await context.close();
    }
    console.log(`\nNavigation to the first frame (headless Chromium, ${runs} loads, median): ${median(first).toFixed(0)} ms` +
                ` (asset pack in memory at ${median(ready).toFixed(0)} ms)`);

    const { context, page } = await h.openGame(browser, served.base, "lang=en");
    await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 11, "the title menu");
    const before = await page.evaluate(() => window.gg.stats());
    const intervals = await page.evaluate(() => new Promise((resolve) => {
      const out = [];
      let last = 0;
      const step = (now) => {
        if (last) out.push(now - last);
        last = now;
        if (out.length < 300) requestAnimationFrame(step);
        else resolve(out);
      };
      requestAnimationFrame(step);
    }));
    const after = await page.evaluate(() => window.gg.stats());
    const game = (after.mean_ms * after.frames - before.mean_ms * before.frames) / Math.max(1, after.frames - before.frames);
    const sorted = [...intervals].sort((a, b) => a - b);
    console.log(`\nFrame time on the title menu (${intervals.length} frames, software WebGL):`);
    console.log(`  the game's tick + draw calls: mean ${game.toFixed(2)} ms per frame (max over the run ${after.max_ms.toFixed(1)} ms)`);
    console.log(`  animation-frame interval: mean ${(intervals.reduce((a, b) => a + b, 0) / intervals.length).toFixed(2)} ms,` +
                ` median ${median(intervals).toFixed(2)} ms, 95th percentile ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms`);
    await context.close();
  } finally {
    await browser.close();
    served.server.close();
  }
})();
