// The store in the browser's storage against damage there: a damaged copy of the store file
// (contents that are no bytes, a value that is no object) is set aside, not fatal, and the
// game reads the intact backup in its place: the chosen language survives.
//
// Run by CTest in the web build (test web.store), like game.test.js.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const h = require("./harness");

const site = process.env.GG_WEB_SITE;
const kLanguage = [680, 560];
const kSeventhLanguage = [180, 400];
const kFast = "lang=en&seed=1&clock=virtual&steps=4";

// Puts value in the browser's copy of the store file, in the page.
function damage(page, kind) {
  return page.evaluate((kind) => new Promise((resolve, reject) => {
    const request = indexedDB.open("/store");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction("FILE_DATA", "readwrite");
      const files = tx.objectStore("FILE_DATA");
      const get = files.get("/store/store.txt");
      get.onsuccess = () => {
        const entry = get.result;
        if (kind === "null contents") files.put({ timestamp: entry.timestamp, mode: entry.mode, contents: null }, "/store/store.txt");
        else files.put(42, "/store/store.txt");
      };
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), kind);
}

function setAside(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open("/store.damaged");
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains("entries")) return resolve([]);
      const all = db.transaction("entries").objectStore("entries").getAll();
      all.onsuccess = () => { db.close(); resolve(all.result.map((e) => e.key)); };
    };
  }));
}

// Chooses the seventh language, damages the store file's entry, reloads: the language is back.
async function chooseDamageReload(browser, base, kind) {
  const { context, page, problems } = await h.openGame(browser, base, kFast);
  try {
    await h.waitForDump(page, (d) => d.screen === "HelloWorld" && d.t >= 10.2, "the title menu");
    await h.tap(page, ...kLanguage);
    await h.waitGame(page, 1.2);
    await h.tap(page, ...kSeventhLanguage);
    await h.waitForDump(page, (d) => d.store && d.store.set_language === 7, "set_language 7 in the store");
    await page.evaluate(() => window.gg.storeIdle());
    await damage(page, kind);

    await page.reload();
    await page.evaluate(() => window.gg.ready);
    const again = await h.waitForDump(page, (d) => d.screen === "HelloWorld", "the title menu after the reload");
    assert.equal(again.store.set_language, 7, `${kind}: the language comes back from the backup`);
    assert.deepEqual(await setAside(page), ["/store/store.txt"], `${kind}: the damaged entry is kept aside`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
}

test("a damaged store file in the browser's storage gives way to its backup", async () => {
  assert.ok(site && fs.existsSync(path.join(site, "glimmerglow.wasm")), "GG_WEB_SITE must name the built page");
  const served = await h.serve(site, process.env.GG_GOLDEN_DIR);
  const browser = await h.launch();
  try {
    for (const kind of ["null contents", "no object"]) await chooseDamageReload(browser, served.base, kind);
  } finally {
    await browser.close();
    served.server.close();
  }
});
