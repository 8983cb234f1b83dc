// What the page shows for the game: short notices (what a phone's host would open: an
// advertisement, sharing, rating, more games) and the question before quitting.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.notices = (() => {
  const kShowMs = 2000;
  let timer = 0;
  const shown = [];  // every notice so far, for the test hook

  function notice(text) {
    shown.push(text);
    const el = document.getElementById("notice");
    el.textContent = text;
    el.hidden = false;
    clearTimeout(timer);
    timer = setTimeout(() => { el.hidden = true; }, kShowMs);
  }

  // Asks before quitting; answer(true) quits.
  function confirmExit(answer) {
    const box = document.getElementById("exit");
    if (!box.hidden) return;
    box.hidden = false;
    const finish = (quit) => {
      box.hidden = true;
      document.getElementById("exit-yes").onclick = null;
      document.getElementById("exit-no").onclick = null;
      answer(quit);
    };
    document.getElementById("exit-yes").onclick = () => finish(true);
    document.getElementById("exit-no").onclick = () => finish(false);
  }

  function ended() {
    document.getElementById("canvas").hidden = true;
    document.getElementById("ended").hidden = false;
  }

  return { notice, confirmExit, ended, shown };
})();
