// Starts the game in the page: the asset pack is fetched (with a progress bar) while the game's
// code loads, the store is read from the browser's storage, then the game starts and the
// loading bar gives way to its own loading screen.
//
// Query options (tests and screenshots): lang=de (the device language, else the browser's),
// clock=virtual (exact 1/60 s frames), steps=N (with the virtual clock: N frames of game time
// per animation frame), stop=S (with the virtual clock: the game's clock stops at S seconds),
// seed=N (the random seed).
//
// The test hook, window.gg: ready (a promise: the game runs), dump() (the scene dump), trace()
// (the trace lines so far, parsed), stats() (frame figures), capture() (the scene drawn at its
// design size), storeIdle() (a promise: the store is in the browser's storage), hostCalls,
// notices, sounds, times (page clock in ms: assets, started, firstFrame).
"use strict";

(() => {
  const params = new URLSearchParams(location.search);
  const browserLanguage = (navigator.language || "en").slice(0, 2).toLowerCase();
  const language = /^[a-z]{2}$/.test(params.get("lang") || "") ? params.get("lang") : browserLanguage;
  const virtualClock = params.get("clock") === "virtual";
  const stopAt = Number(params.get("stop")) > 0 ? Number(params.get("stop")) : 0;
  const seed = /^\d+$/.test(params.get("seed") || "") ? Number(params.get("seed")) : -1;
  const steps = /^\d+$/.test(params.get("steps") || "") ? Math.min(60, Math.max(1, Number(params.get("steps")))) : 1;
  const kTraceKeep = 50000;  // trace lines kept for the test hook (about 6 MB; the oldest go first)

  const traceLines = [];
  const times = { boot: performance.now() };
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("loader-fill");
  const text = document.getElementById("loader-text");
  const notices = ggParts.notices;
  const audio = ggParts.audio;

  function showProgress(done, total) {
    const share = total > 0 ? Math.min(1, done / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + "%";
    text.textContent = "Loading\u2026 " + Math.round(share * 100) + "%";
  }

  function fail(why) {
    text.textContent = "The game cannot start: " + why;
    console.error("glimmerglow:", why);
  }

  // The pack and its index, read as they arrive so that the bar moves.
  async function fetchAssets() {
    const index = await (await fetch("assets.json")).json();
    const response = await fetch("assets.pack");
    if (!response.ok) throw new Error("assets.pack: HTTP " + response.status);
    const total = index.bytes;
    const pack = new Uint8Array(total);
    let done = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done: end, value } = await reader.read();
      if (end) break;
      if (done + value.length > total) throw new Error("assets.pack is larger than its index says");
      pack.set(value, done);
      done += value.length;
      showProgress(done, total);
    }
    if (done !== total) throw new Error("assets.pack is shorter than its index says");
    return { index, pack };
  }

  let host = null;
  const runtimeReady = new Promise((resolve) => {
    window.Module = {
      canvas,
      print: (line) => {
        traceLines.push(line);
        // The oldest lines go a tenth at a time, not one per new line.
        if (traceLines.length > kTraceKeep * 1.1) traceLines.splice(0, traceLines.length - kTraceKeep);
      },
      printErr: (line) => console.warn(line),
      onRuntimeInitialized: resolve,
      ggPage: {
        notice: notices.notice,
        confirmExit: () => notices.confirmExit((quit) => Module._gg_exit_answer(quit ? 1 : 0)),
        persistStore: () => store && store.persist(),
        audio,
        host: null,
        ended: notices.ended,
      },
    };
    host = ggParts.makeHost(Module.ggPage.notice, Module.ggPage.confirmExit);
    Module.ggPage.host = host;
  });
  let store = null;

  function withString(s, use) {
    const size = lengthBytesUTF8(s) + 1;
    const p = Module._malloc(size);
    stringToUTF8(s, p, size);
    try { return use(p); } finally { Module._free(p); }
  }

  function addAssets({ index, pack }) {
    for (const f of index.files) {
      const p = Module._malloc(Math.max(1, f.size));
      HEAPU8.set(pack.subarray(f.offset, f.offset + f.size), p);
      withString(f.name, (name) => Module._gg_asset_add(name, p, f.size));
      Module._free(p);
    }
  }

  const game = {
    pointer: (phase, id, x, y) => Module._gg_pointer(phase, id, x, y),
    back: () => Module._gg_back(),
    visibility: (hidden) => Module._gg_visibility(hidden ? 1 : 0),
  };

  let resolveReady, rejectReady;
  const ready = new Promise((res, rej) => { resolveReady = res; rejectReady = rej; });
  ready.catch(() => {});

  async function boot() {
    const assets = fetchAssets();
    const script = document.createElement("script");
    script.src = "glimmerglow.js";
    script.onerror = () => fail("glimmerglow.js did not load");
    document.body.appendChild(script);
    await runtimeReady;
    store = ggParts.makeStore(FS, IDBFS);
    await new Promise((done) => store.open(done));
    const loaded = await assets;
    times.assets = performance.now();
    addAssets(loaded);
    ggParts.bindInput(game, canvas, audio.unlock);
    const started = withString(language, (lang) => Module._gg_start(lang, virtualClock ? 1 : 0, steps, stopAt, seed));
    if (started !== 0) throw new Error("the game did not start");
    times.started = performance.now();
    document.getElementById("loader").hidden = true;
    canvas.focus();
    resolveReady();
  }
  boot().catch((e) => { fail(e.message || String(e)); rejectReady(e); });

  const parse = (line) => { try { return JSON.parse(line); } catch (e) { return null; } };

  window.gg = {
    ready,
    language,
    times,
    dump: () => {
      const s = UTF8ToString(Module._gg_dump());
      return s ? JSON.parse(s) : null;
    },
    trace: (from = 0) => traceLines.slice(from).map(parse).filter((e) => e !== null),
    stats: () => {
      const s = JSON.parse(UTF8ToString(Module._gg_stats()));
      if (s.frames > 0 && times.firstFrame === undefined) times.firstFrame = s.first_frame_at;
      return s;
    },
    capture: () => {
      const p = Module._gg_capture();
      if (!p) return null;
      const width = Module._gg_capture_width(), height = Module._gg_capture_height();
      return { width, height, data: HEAPU8.slice(p, p + width * height * 4) };
    },
    storeIdle: () => (store ? store.idle() : Promise.resolve()),
    get hostCalls() { return host ? host.calls.slice() : []; },
    get notices() { return notices.shown.slice(); },
    get sounds() { return audio.played.slice(); },
    audioState: () => audio.state(),
  };
})();
