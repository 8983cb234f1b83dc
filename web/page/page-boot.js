// Starts the game in the page. The asset pack comes in parts (assets.json): the first holds
// what the loading screen shows, and the game starts as soon as it, the code and the store are
// there; the second (the title menu's pictures, the music) and the rest arrive while the
// loading screen runs. The game's clock waits at the loading screen's end until the title
// menu's part is in, and touches wait (a thin bar shows how far the rest is) until all of it
// is in. Sounds go to the page's audio, everything else to the game. Once the whole pack is
// in, the service worker keeps the page for offline visits.
//
// Query options (tests and screenshots): lang=de (the device language, else the browser's),
// clock=virtual (exact 1/60 s frames), steps=N (with the virtual clock: N frames of game time
// per animation frame), stop=S (with the virtual clock: the game's clock stops at S seconds),
// seed=N (the random seed), test=1 (the test hook keeps the trace and what the page did).
//
// The test hook, window.gg: ready (a promise: the game runs), dump() (the scene dump), stats()
// (frame figures), capture() (the scene drawn at its design size), storeIdle() (a promise: the
// store is in the browser's storage), offline() (a promise: the service worker holds this
// build), times (page clock in ms: started, firstFrame, menuPart, allParts); with test=1 also
// trace() (the trace lines so far, parsed), hostCalls, notices, sounds.
"use strict";

(() => {
  const params = new URLSearchParams(location.search);
  const browserLanguage = (navigator.language || "en").slice(0, 2).toLowerCase();
  const language = /^[a-z]{2}$/.test(params.get("lang") || "") ? params.get("lang") : browserLanguage;
  const virtualClock = params.get("clock") === "virtual";
  const stopAt = Number(params.get("stop")) > 0 ? Number(params.get("stop")) : 0;
  const seed = /^\d+$/.test(params.get("seed") || "") ? Number(params.get("seed")) : -1;
  const steps = /^\d+$/.test(params.get("steps") || "") ? Math.min(60, Math.max(1, Number(params.get("steps")))) : 1;
  const testing = params.get("test") === "1";
  // The loading screen hands over to the title menu at 10 s of game time: the clock waits
  // short of that while the title menu's part is still arriving.
  const kHoldBeforeMenu = 9.5;
  const kSound = /\.(mp3|wav|ogg)$/i;

  const traceLines = testing ? [] : null;
  const times = { boot: performance.now() };
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("loader-fill");
  const text = document.getElementById("loader-text");
  const arriving = document.getElementById("arriving");
  const arrivingFill = document.getElementById("arriving-fill");
  const notices = ggParts.notices;
  const audio = ggParts.audio;
  if (testing) {
    notices.keep();
    audio.keep();
  }

  function fail(why) {
    text.textContent = "The game cannot start: " + why;
    console.error("glimmerglow:", why);
  }

  // A new build's service worker that waits (installed on an earlier visit) takes over before
  // anything of the old build is used: the page loads again from the new one.
  async function takeUpdate() {
    if (!("serviceWorker" in navigator)) return false;
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.waiting || !navigator.serviceWorker.controller) return false;
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
      registration.waiting.postMessage("take-over");
    });
    location.reload();
    return true;
  }

  let resolveOffline;
  const offline = new Promise((resolve) => { resolveOffline = resolve; });
  // Asked once the whole pack is in, so that the worker's copies do not compete with it. (The
  // browser itself checks for a newer worker after a visit and installs it to wait.)
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("service-worker.js")
      .then(() => navigator.serviceWorker.ready)
      .then(resolveOffline)
      .catch((e) => console.warn("glimmerglow: the page cannot be kept for offline visits:", e.message || e));
  }

  // The parts of the pack, one after another, each file handed to take(name, bytes) as soon as
  // its last byte is in; onPart(i) after part i. Throws when a part is not as its index says.
  async function fetchAssets(take, onPart, onBytes) {
    const response = await fetch("assets.json");
    if (!response.ok) throw new Error("assets.json: HTTP " + response.status);
    const index = await response.json();
    const byPart = index.parts.map(() => []);
    for (const f of index.files) byPart[f.part].push(f);
    let done = 0;
    for (let p = 0; p < index.parts.length; ++p) {
      const part = index.parts[p];
      const got = await fetch(part.file);
      if (!got.ok) throw new Error(`${part.file}: HTTP ${got.status}`);
      const bytes = new Uint8Array(part.bytes);
      const files = byPart[p].sort((a, b) => a.offset - b.offset);
      let here = 0, next = 0;
      const reader = got.body.getReader();
      for (;;) {
        const { done: end, value } = await reader.read();
        if (end) break;
        if (here + value.length > part.bytes) throw new Error(`${part.file} is larger than its index says`);
        bytes.set(value, here);
        here += value.length;
        onBytes(p, here / part.bytes, (done + here) / index.bytes);
        for (; next < files.length && files[next].offset + files[next].size <= here; ++next)
          take(files[next].name, bytes.subarray(files[next].offset, files[next].offset + files[next].size));
      }
      if (here !== part.bytes) throw new Error(`${part.file} is shorter than its index says`);
      done += here;
      onPart(p, index.parts.length);
    }
  }

  let host = null;
  let input = null;
  const runtimeReady = new Promise((resolve) => {
    window.Module = {
      canvas,
      print: (line) => {
        if (traceLines) traceLines.push(line);
      },
      printErr: (line) => console.warn(line),
      onRuntimeInitialized: resolve,
      ggPage: {
        notice: notices.notice,
        confirmExit: () => notices.confirmExit(texts(), (quit) => Module._gg_exit_answer(quit ? 1 : 0)),
        persistStore: () => store && store.persist(),
        audio,
        host: null,
        ended: () => {
          notices.ended(texts());
          if (input) input.leave();
        },
      },
    };
    host = ggParts.makeHost(Module.ggPage.notice, Module.ggPage.confirmExit, testing);
    Module.ggPage.host = host;
  });
  let store = null;
  let started = false;

  function withString(s, use) {
    const size = lengthBytesUTF8(s) + 1;
    const p = Module._malloc(size);
    stringToUTF8(s, p, size);
    try { return use(p); } finally { Module._free(p); }
  }

  // The page's own texts in the game's language.
  function texts() {
    const stored = started ? withString("set_language", (key) => Module._gg_stored_integer(key)) : 0;
    return ggParts.strings.texts(ggParts.strings.gameLanguage(stored, language));
  }

  // Files that arrive before the game's code is ready wait here.
  const waiting = [];
  function handOver(name, bytes) {
    if (kSound.test(name)) {
      audio.load(name, bytes.slice());  // decoding takes the buffer over: a copy of its own
      return;
    }
    const p = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, p);
    withString(name, (n) => Module._gg_asset_add(n, p, bytes.length));
    Module._free(p);
  }
  let codeReady = false;
  function take(name, bytes) {
    if (codeReady) handOver(name, bytes);
    else waiting.push([name, bytes]);
  }

  // Touches wait until the whole pack is in: a screen the game goes to must find its pictures.
  let allIn = false;
  const game = {
    pointer: (phase, id, x, y) => {
      if (!allIn) {
        arriving.hidden = false;
        return;
      }
      Module._gg_pointer(phase, id, x, y);
    },
    back: () => Module._gg_back(),
    visibility: (hidden) => Module._gg_visibility(hidden ? 1 : 0),
  };

  let resolveReady, rejectReady;
  const ready = new Promise((res, rej) => { resolveReady = res; rejectReady = rej; });
  ready.catch(() => {});
  let resolveFirstPart;
  const firstPart = new Promise((resolve) => { resolveFirstPart = resolve; });
  let menuPartIn = false;

  function onPart(p, count) {
    if (p === 0) resolveFirstPart();
    if (p === Math.min(1, count - 1)) {
      times.menuPart = performance.now();
      menuPartIn = true;
      if (started) Module._gg_hold(0);
    }
    if (p === count - 1) {
      times.allParts = performance.now();
      allIn = true;
      arriving.hidden = true;
      keepForOffline();
    }
  }
  // The bar before the start shows the first part, the thin one after it the whole pack.
  function onBytes(part, ofPart, ofAll) {
    if (part === 0) {
      fill.style.width = (ofPart * 100).toFixed(1) + "%";
      text.textContent = "Loading\u2026 " + Math.round(ofPart * 100) + "%";
    }
    arrivingFill.style.width = (ofAll * 100).toFixed(1) + "%";
  }

  async function boot() {
    if (await takeUpdate()) return;
    const assets = fetchAssets(take, onPart, onBytes);
    assets.catch(() => {});
    const script = document.createElement("script");
    script.src = "glimmerglow.js";
    script.onerror = () => fail("glimmerglow.js did not load");
    document.body.appendChild(script);
    await runtimeReady;
    codeReady = true;
    for (const [name, bytes] of waiting.splice(0)) handOver(name, bytes);
    store = ggParts.makeStore(FS, IDBFS);
    await new Promise((done) => store.open(done));
    await Promise.race([firstPart, assets]);  // assets throws when the pack is not as indexed
    input = ggParts.bindInput(game, canvas, audio.unlock);
    const code = withString(language, (lang) =>
      Module._gg_start(lang, virtualClock ? 1 : 0, steps, stopAt, seed, testing ? 1 : 0));
    if (code !== 0) throw new Error("the game did not start");
    started = true;
    if (!menuPartIn) Module._gg_hold(kHoldBeforeMenu);
    times.started = performance.now();
    document.getElementById("loader").hidden = true;
    canvas.focus();
    resolveReady();
    // A part that fails after the start: the game runs on with what it has.
    assets.catch((e) => {
      console.warn("glimmerglow: the asset pack did not arrive whole:", e.message || e);
      Module._gg_hold(0);
      allIn = true;
      arriving.hidden = true;
    });
  }
  boot().catch((e) => { fail(e.message || String(e)); rejectReady(e); });

  const parse = (line) => { try { return JSON.parse(line); } catch (e) { return null; } };

  window.gg = {
    ready,
    offline,
    language,
    times,
    dump: () => {
      const s = UTF8ToString(Module._gg_dump());
      return s ? JSON.parse(s) : null;
    },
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
  };
  if (testing) {
    Object.defineProperties(window.gg, Object.getOwnPropertyDescriptors({
      trace: (from = 0) => traceLines.slice(from).map(parse).filter((e) => e !== null),
      get hostCalls() { return host ? host.calls : []; },
      get notices() { return notices.shown; },
      get sounds() { return audio.played; },
      audioState: () => audio.state(),
    }));
  }
})();
