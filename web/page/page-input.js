// The page's events for the game: pointers (touch, mouse, pen) on the canvas in drawing-buffer
// pixels, Escape, Backspace and the browser's back button as the back key, page visibility as
// background and foreground, and the canvas kept at the window's size in device pixels.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.bindInput = (game, canvas, onFirstTouch) => {
  const kPhase = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };

  function fitCanvas() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  fitCanvas();
  window.addEventListener("resize", fitCanvas);

  function onPointer(e) {
    if (e.pointerType === "mouse" && e.type !== "pointermove" && e.button !== 0) return;
    if (e.type === "pointermove" && e.pointerType === "mouse" && (e.buttons & 1) === 0) return;
    e.preventDefault();
    if (e.type === "pointerdown") {
      onFirstTouch();
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
    }
    const r = canvas.getBoundingClientRect();
    const x = (e.clientX - r.left) * (canvas.width / Math.max(1, r.width));
    const y = (e.clientY - r.top) * (canvas.height / Math.max(1, r.height));
    game.pointer(kPhase[e.type], e.pointerId, x, y);
  }
  for (const type of Object.keys(kPhase)) canvas.addEventListener(type, onPointer, { passive: false });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  window.addEventListener("keydown", (e) => {
    onFirstTouch();
    if (e.key === "Escape" || e.key === "Backspace") e.preventDefault();
  });
  window.addEventListener("keyup", (e) => {
    if (e.key === "Escape" || e.key === "Backspace") {
      e.preventDefault();
      game.back();
    }
  });

  // The browser's back button: one entry of our own in the history stands in front of the
  // page; going back from it is the back key, and the entry is put back.
  history.pushState({ glimmerglow: true }, "");
  window.addEventListener("popstate", () => {
    game.back();
    history.pushState({ glimmerglow: true }, "");
  });

  document.addEventListener("visibilitychange", () => game.visibility(document.hidden));
};
