// The host object: the eight static methods of the host activity, as the game asks for them
// (name and signature). The page decides what each does: the scale factor of the banner, a
// small notice for advertisements, sharing, rating and more games, and the exit question.
// keepCalls (tests only) records every call.
"use strict";
window.ggParts = window.ggParts || {};

ggParts.makeHost = (notice, confirmExit, keepCalls) => {
  const calls = keepCalls ? [] : null;
  const methods = {
    getScaleLevel: ["()F", () => 1.0],
    displayVideoAds: ["()V", () => notice("Rewarded video")],
    AppLovin_FullAd: ["()V", () => notice("Advertisement (AppLovin)")],
    showChartboost_FULLAD: ["()V", () => notice("Advertisement (Chartboost)")],
    extiDialog: ["()V", () => confirmExit()],
    moreGames: ["()V", () => notice("More games")],
    rateUs: ["()V", () => notice("Rate this app")],
    shareApp: ["()V", () => notice("Share this app")],
  };
  return {
    get calls() { return calls ? calls.slice() : []; },
    has: (name, signature) => Object.hasOwn(methods, name) && methods[name][0] === signature,
    call: (name) => {
      if (calls) calls.push(name);
      return Object.hasOwn(methods, name) ? methods[name][1]() : undefined;
    },
  };
};
