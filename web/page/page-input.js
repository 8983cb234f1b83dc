// The page's events for the game: the canvas placed and sized (the frame's proportion kept on
// wide windows, its drawing buffer capped), pointers (touch, mouse, pen) on the canvas in
// drawing-buffer pixels, Escape, Backspace and the browser's back button as the back key, page
// visibility as background and foreground.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.frame = (() => {
  const kDesign = { width: 768, height: 1024 };
  // Device pixels per CSS pixel of the drawing buffer at most: a phone of device scale 3 draws
  // at 2 and the browser scales the picture up (a third of the pixels to fill, each frame).
  const kMaxScale = 2;

  // Where the canvas goes in a window of width x height CSS pixels: all of it when the window
  // is 3:4 or narrower (the frame stretched over it), else the frame as large as fits, centred.
  function place(width, height) {
    if (width * kDesign.height <= height * kDesign.width) return { left: 0, top: 0, width, height };
    const w = (height * kDesign.width) / kDesign.height;
    return { left: (width - w) / 2, top: 0, width: w, height };
  }

  // The drawing buffer for a canvas of css CSS pixels at device scale dpr.
  function buffer(css, dpr) {
    const scale = Math.min(dpr, kMaxScale);
    return { width: Math.max(1, Math.round(css.width * scale)), height: Math.max(1, Math.round(css.height * scale)) };
  }

  return { place, buffer, kMaxScale };
})();

ggParts.bindInput = (game, canvas, onFirstTouch) => {
  const kPhase = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };

  function fitCanvas() {
    const spot = ggParts.frame.place(window.innerWidth, window.innerHeight);
    canvas.style.left = spot.left + "px";
    canvas.style.top = spot.top + "px";
    canvas.style.width = spot.width + "px";
    canvas.style.height = spot.height + "px";
    const size = ggParts.frame.buffer(spot, window.devicePixelRatio || 1);
    if (canvas.width !== size.width || canvas.height !== size.height) {
      canvas.width = size.width;
      canvas.height = size.height;
    }
  }
  fitCanvas();
  window.addEventListener("resize", fitCanvas);

  // Pointers reach the game only on the canvas: a touch that begins on a bar beside the frame
  // is not the game's. A finger that began on it and slides off stays at the frame's edge.
  function onPointer(e) {
    if (e.pointerType === "mouse" && e.type !== "pointermove" && e.button !== 0) return;
    if (e.type === "pointermove" && e.pointerType === "mouse" && (e.buttons & 1) === 0) return;
    e.preventDefault();
    if (e.type === "pointerdown") {
      onFirstTouch();
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
    }
    const r = canvas.getBoundingClientRect();
    const clamp = (v, most) => Math.min(Math.max(v, 0), most);
    const x = clamp((e.clientX - r.left) * (canvas.width / Math.max(1, r.width)), canvas.width);
    const y = clamp((e.clientY - r.top) * (canvas.height / Math.max(1, r.height)), canvas.height);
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

  // The browser's back button: while the game runs, one entry of our own stands in front of
  // the page in the history; going back from it is the back key, and the entry is put back.
  // Once the game has ended (the player said Yes), the entry goes and the next back leaves.
  let leaving = false;
  history.pushState({ glimmerglow: true }, "");
  window.addEventListener("popstate", () => {
    if (leaving) return;
    game.back();
    history.pushState({ glimmerglow: true }, "");
  });

  document.addEventListener("visibilitychange", () => game.visibility(document.hidden));

  return {
    // The game has ended: our entry goes, so that the next back leaves the page; a window
    // that a script opened (an installed app's, say) closes.
    leave() {
      if (leaving) return;
      leaving = true;
      if (history.state && history.state.glimmerglow) history.back();
      window.close();
    },
  };
};
