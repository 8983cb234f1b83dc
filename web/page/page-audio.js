// Sound through Web Audio. The page hands each sound file of the asset pack over as it arrives
// (load); the browser decodes it; the game asks for sounds by name. Browsers let a page make
// sound only after the player touched it: until then effects are skipped and the music waits,
// and the first touch (unlock) starts it. Music asked for before its file arrived starts when
// it does; an effect whose file has not arrived is skipped.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.audio = (() => {
  const Context = window.AudioContext || window.webkitAudioContext;
  const ctx = Context ? new Context() : null;
  const sounds = new Map();  // key -> { promise, buffer }
  const effects = new Set(); // effect sources playing
  let played = null;         // { kind, key } of every sound started, kept only for the test hook
  let unlocked = false;
  let background = false;
  let music = null;          // { key, loop, source }
  let effectsBus = null, musicBus = null;
  if (ctx) {
    effectsBus = ctx.createGain();
    musicBus = ctx.createGain();
    effectsBus.connect(ctx.destination);
    musicBus.connect(ctx.destination);
  }

  const running = () => ctx && unlocked && !background && ctx.state === "running";

  function load(key, bytes) {
    if (!ctx || sounds.has(key)) return;
    const entry = { buffer: null, promise: null };
    // decodeAudioData takes the buffer over: bytes is the page's own copy.
    entry.promise = ctx.decodeAudioData(bytes.buffer).then(
      (buffer) => { entry.buffer = buffer; return buffer; },
      () => null);
    sounds.set(key, entry);
    if (music && music.key === key) startMusic();
  }

  function playEffect(key, loop, pitch, pan, gain) {
    const entry = sounds.get(key);
    if (!entry || !running()) return;
    const start = (buffer) => {
      if (!buffer || !running()) return;
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      source.playbackRate.value = pitch > 0 ? pitch : 1;
      const level = ctx.createGain();
      level.gain.value = gain;
      let last = level;
      if (ctx.createStereoPanner) {
        const panner = ctx.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        level.connect(panner);
        last = panner;
      }
      source.connect(level);
      last.connect(effectsBus);
      effects.add(source);
      source.onended = () => effects.delete(source);
      source.start();
      if (played) played.push({ kind: "effect", key });
    };
    if (entry.buffer) start(entry.buffer);
    else {
      // Decoding the first time takes a moment; an effect that comes too late is dropped.
      const asked = performance.now();
      entry.promise.then((b) => { if (performance.now() - asked < 500) start(b); });
    }
  }

  function stopAllEffects() {
    for (const s of effects) { try { s.stop(); } catch (e) { /* already stopped */ } }
    effects.clear();
  }

  function stopMusicSource() {
    if (music && music.source) {
      try { music.source.stop(); } catch (e) { /* already stopped */ }
      music.source = null;
    }
  }

  function startMusic() {
    if (!music || music.source || !running()) return;
    const entry = sounds.get(music.key);
    if (!entry) return;
    const wanted = music;
    entry.promise.then((buffer) => {
      if (!buffer || music !== wanted || wanted.source || !running()) return;
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = wanted.loop;
      source.connect(musicBus);
      source.onended = () => { if (wanted.source === source) wanted.source = null; };
      wanted.source = source;
      source.start();
      if (played) played.push({ kind: "music", key: wanted.key });
    });
  }

  function playMusic(key, loop) {
    stopMusicSource();
    music = { key, loop, source: null };
    startMusic();
  }

  function resumeMusic() { startMusic(); }
  function setMusicVolume(v) { if (musicBus) musicBus.gain.value = v; }
  function setEffectsVolume(v) { if (effectsBus) effectsBus.gain.value = v; }

  function onBackground() {
    background = true;
    if (ctx) ctx.suspend();
  }

  function onForeground() {
    background = false;
    if (ctx && unlocked) ctx.resume().then(startMusic);
  }

  // The first touch, click or key: the browser now allows sound.
  function unlock() {
    if (!ctx || unlocked) return;
    unlocked = true;
    ctx.resume().then(startMusic);
  }

  return {
    load, playEffect, stopAllEffects, playMusic, resumeMusic, setMusicVolume, setEffectsVolume,
    background: onBackground, foreground: onForeground, unlock,
    keep: () => { played = played || []; },
    get played() { return played ? played.slice() : []; },
    state: () => ({ context: ctx ? ctx.state : "none", unlocked, music: music ? music.key : null }),
  };
})();
