// What the page shows for the game: short notices (what a phone's host would open: an
// advertisement, sharing, rating, more games) and the question before quitting, in the game's
// language.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.notices = (() => {
  const kShowMs = 2000;
  let timer = 0;
  let shown = null;  // every notice so far, kept only for the test hook (keep())

  function notice(text) {
    if (shown) shown.push(text);
    const el = document.getElementById("notice");
    el.textContent = text;
    el.hidden = false;
    clearTimeout(timer);
    timer = setTimeout(() => { el.hidden = true; }, kShowMs);
  }

  function speak(el, texts) {
    el.lang = texts.code;
    el.dir = texts.rtl ? "rtl" : "ltr";
  }

  // Asks before quitting, with texts of ggParts.strings; answer(true) quits.
  function confirmExit(texts, answer) {
    const box = document.getElementById("exit");
    if (!box.hidden) return;
    speak(box, texts);
    document.getElementById("exit-question").textContent = texts.question;
    const yes = document.getElementById("exit-yes"), no = document.getElementById("exit-no");
    yes.textContent = texts.yes;
    no.textContent = texts.no;
    box.hidden = false;
    const finish = (quit) => {
      box.hidden = true;
      yes.onclick = null;
      no.onclick = null;
      answer(quit);
    };
    yes.onclick = () => finish(true);
    no.onclick = () => finish(false);
  }

  function ended(texts) {
    const el = document.getElementById("ended");
    speak(el, texts);
    el.textContent = texts.goodbye;
    document.getElementById("canvas").hidden = true;
    document.getElementById("arriving").hidden = true;
    el.hidden = false;
  }

  return {
    notice, confirmExit, ended,
    keep: () => { shown = shown || []; },
    get shown() { return shown ? shown.slice() : []; },
  };
})();
