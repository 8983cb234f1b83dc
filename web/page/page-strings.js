// What the page itself says (the exit question and its goodbye), in the game's eleven
// languages. The game's language follows its title menu: the language the player chose
// (stored as "set_language", 1 to 11, the title pictures' numbers), else the device's
// language where the title menu has a title for it, else English.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.strings = (() => {
  // In the order of the title pictures' numbers (1 Arabic ... 11 Spanish).
  const kLanguages = [
    ["ar", "هل تريد الخروج من اللعبة؟", "نعم", "لا", "شكرًا على اللعب!"],
    ["zh", "你要退出游戏吗？", "是", "否", "谢谢你来玩！"],
    ["en", "Do you want to quit the game?", "Yes", "No", "Thanks for playing!"],
    ["fr", "Veux-tu quitter le jeu ?", "Oui", "Non", "Merci d'avoir joué !"],
    ["de", "Möchtest du das Spiel beenden?", "Ja", "Nein", "Danke fürs Spielen!"],
    ["hi", "क्या तुम खेल बंद करना चाहते हो?", "हाँ", "नहीं", "खेलने के लिए धन्यवाद!"],
    ["it", "Vuoi uscire dal gioco?", "Sì", "No", "Grazie per aver giocato!"],
    ["ja", "ゲームをやめますか？", "はい", "いいえ", "あそんでくれてありがとう！"],
    ["ko", "게임을 그만할까요?", "네", "아니요", "함께 놀아 줘서 고마워요!"],
    ["ru", "Выйти из игры?", "Да", "Нет", "Спасибо за игру!"],
    ["es", "¿Quieres salir del juego?", "Sí", "No", "¡Gracias por jugar!"],
  ];
  // The device languages the title menu has a title for (Hindi and Italian only by choice).
  const kDeviceLanguages = ["ar", "zh", "en", "fr", "de", "ja", "ko", "ru", "es"];

  // The game's language: stored is "set_language" (0 when none), device the device's code.
  function gameLanguage(stored, device) {
    if (stored >= 1 && stored <= kLanguages.length) return kLanguages[stored - 1][0];
    return kDeviceLanguages.includes(device) ? device : "en";
  }

  function texts(code) {
    const row = kLanguages.find((l) => l[0] === code) || kLanguages[2];
    return { code: row[0], question: row[1], yes: row[2], no: row[3], goodbye: row[4], rtl: row[0] === "ar" };
  }

  return { gameLanguage, texts };
})();
