// The key-value store's folder, /store, kept in the browser's IndexedDB (Emscripten's IDBFS).
// The game writes the store file crash-safely inside the folder (new file, then rename); after
// each write the folder is copied to IndexedDB in one transaction. Copies never overlap: a
// write during a copy is copied once that one is done.
//
// Before the folder is read back, every entry the browser keeps for it is looked at: one that
// IDBFS cannot load (no object, no file mode, a file without bytes, a name outside the folder)
// would stop the whole load, and with it the intact backup beside it. Such an entry is moved,
// as it was, to a database of its own (kDamaged) and the load goes on without it; the game then
// finds the store file missing (or damaged) and reads its backup.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.makeStore = (FS, IDBFS) => {
  const kFolder = "/store";
  const kFiles = "FILE_DATA";                  // the object store IDBFS keeps a folder's entries in
  const kDamaged = "/store.damaged";           // the database damaged entries are set aside in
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

  // Whether IDBFS can put an entry back into the folder.
  function loadable(key, value) {
    if (typeof key !== "string" || !(key === kFolder || key.startsWith(kFolder + "/")) || key.includes("/../")) return false;
    if (value === null || typeof value !== "object" || typeof value.mode !== "number") return false;
    if (!(value.timestamp instanceof Date) && typeof value.timestamp !== "number") return false;
    if (FS.isDir(value.mode)) return true;
    return FS.isFile(value.mode) && (typeof value.contents === "string" || ArrayBuffer.isView(value.contents));
  }

  // The result of an IndexedDB request as a promise (null for a database that is not there).
  function opened(name, upgrade) {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onupgradeneeded = () => {
        if (upgrade) upgrade(request.result);
        else request.transaction.abort();  // no such database: nothing to look at, none made
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = (e) => {
        e.preventDefault();
        if (upgrade) reject(request.error);
        else resolve(null);
      };
    });
  }

  function finished(tx) {
    return new Promise((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onabort = tx.onerror = () => reject(tx.error);
    });
  }

  // Moves the entries IDBFS cannot load to kDamaged: copied there first, then removed.
  async function setAsideDamaged() {
    const db = await opened(kFolder, null);
    if (!db) return;
    try {
      if (!db.objectStoreNames.contains(kFiles)) return;
      const damaged = [];
      const scan = db.transaction(kFiles, "readonly");
      scan.objectStore(kFiles).openCursor().onsuccess = (e) => {
        const cursor = e.target.result;
        if (!cursor) return;
        if (!loadable(cursor.key, cursor.value)) damaged.push({ key: cursor.key, value: cursor.value });
        cursor.continue();
      };
      await finished(scan);
      if (damaged.length === 0) return;
      const aside = await opened(kDamaged, (d) => d.createObjectStore("entries", { autoIncrement: true }));
      try {
        const keep = aside.transaction("entries", "readwrite");
        for (const d of damaged) keep.objectStore("entries").add({ key: d.key, value: d.value, setAside: new Date() });
        await finished(keep);
      } finally {
        aside.close();
      }
      const remove = db.transaction(kFiles, "readwrite");
      for (const d of damaged) remove.objectStore(kFiles).delete(d.key);
      await finished(remove);
      for (const d of damaged)
        console.warn(`glimmerglow: the browser's copy of ${String(d.key)} is damaged; set aside in the database ${kDamaged}`);
    } finally {
      db.close();
    }
  }

  return {
    // Mounts the folder and reads what the browser kept; calls done when it is there.
    open(done) {
      try { FS.mkdir(kFolder); } catch (e) { /* there already */ }
      FS.mount(IDBFS, {}, kFolder);
      setAsideDamaged()
        .catch((err) => console.warn("glimmerglow: cannot look over the store in the browser's storage:", err))
        .then(() => FS.syncfs(true, (err) => {
          if (err) console.warn("glimmerglow: cannot read the store from the browser's storage:", err);
          done();
        }));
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
