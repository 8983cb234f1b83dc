// Compares the scene as the page draws it at its design size (window.gg.capture()) with a
// golden PNG of the desktop renderer, in the page itself (the browser decodes the PNG): the
// same rule as the desktop screenshot tests, a pixel differs when a colour channel is off by
// more than 8, and at most 0.5 % of the pixels may differ. On a mismatch the page's picture is
// written to outDir.
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const kChannel = 8;
const kFraction = 0.005;

async function compareWithGolden(page, golden, outDir) {
  const r = await page.evaluate(async ({ golden, channel }) => {
    const shot = window.gg.capture();
    if (!shot) return { error: "the page drew no picture" };
    const blob = await (await fetch("/__golden/" + golden)).blob();
    const bitmap = await createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
    if (bitmap.width !== shot.width || bitmap.height !== shot.height)
      return { error: `sizes differ: page ${shot.width} x ${shot.height}, golden ${bitmap.width} x ${bitmap.height}` };
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const want = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let differing = 0, maxDiff = 0;
    for (let i = 0; i < want.length; i += 4) {
      let d = 0;
      for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(want[i + c] - shot.data[i + c]));
      maxDiff = Math.max(maxDiff, d);
      if (d > channel) ++differing;
    }
    // The page's picture as a PNG, for looking at a mismatch.
    const out = new OffscreenCanvas(shot.width, shot.height);
    const og = out.getContext("2d");
    const pixels = new ImageData(new Uint8ClampedArray(shot.data), shot.width, shot.height);
    for (let i = 3; i < pixels.data.length; i += 4) pixels.data[i] = 255;
    og.putImageData(pixels, 0, 0);
    const png = new Uint8Array(await (await out.convertToBlob({ type: "image/png" })).arrayBuffer());
    return { differing, total: want.length / 4, maxDiff, png: Array.from(png) };
  }, { golden, channel: kChannel });
  if (r.error) return { matches: false, summary: r.error };
  const share = r.differing / r.total;
  const result = {
    matches: share <= kFraction,
    summary: `${r.differing} of ${r.total} pixels differ (${(share * 100).toFixed(3)} %, at most ${kFraction * 100} %), largest channel difference ${r.maxDiff}`,
  };
  if (!result.matches) {
    fs.mkdirSync(outDir, { recursive: true });
    result.actual = path.join(outDir, golden.replace(/\.png$/, "-actual.png"));
    fs.writeFileSync(result.actual, Buffer.from(r.png));
  }
  return result;
}

module.exports = { compareWithGolden };
