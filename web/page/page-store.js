// The key-value store's folder, /store, kept in the browser's IndexedDB (Emscripten's IDBFS).
// The game writes the store file crash-safely inside the folder (new file, then rename); after
// each write the folder is copied to IndexedDB in one transaction. Copies never overlap: a
// write during a copy is copied once that one is done.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.makeStore = (FS, IDBFS) => {
  const kFolder = "/store";
  let busy = false, again = false;
  let waiters = [];

  function settle() {
    if (busy || again) return;
    const w = waiters;
    waiters = [];
    for (const resolve of w) resolve();
  }

  function copyOut() {
    busy = true;
    again = false;
    FS.syncfs(false, (err) => {
      if (err) console.warn("glimmerglow: cannot keep the store in the browser's storage:", err);
      busy = false;
      if (again) copyOut();
      else settle();
    });
  }

  return {
    // Mounts the folder and reads what the browser kept; calls done when it is there.
    open(done) {
      try { FS.mkdir(kFolder); } catch (e) { /* there already */ }
      FS.mount(IDBFS, {}, kFolder);
      FS.syncfs(true, (err) => {
        if (err) console.warn("glimmerglow: cannot read the store from the browser's storage:", err);
        done();
      });
    },
    persist() {
      if (busy) again = true;
      else copyOut();
    },
    // Resolves once every write so far is in IndexedDB.
    idle() {
      return new Promise((resolve) => { waiters.push(resolve); settle(); });
    },
  };
};
