#pragma once
// What outlives a screen: the process-wide globals and the stored keys. This is the one place
// that defines them; GameGlobals.cpp also describes them for scene dumps.

#include <cstdint>

class Setting_Playarea;

/// Vertical factor the host reports for the screens; 1.0 until the host has one.
extern float scale_view;
/// The player's sound switch; every process starts with sound on.
extern bool is_music_on;
/// Item taps of makeup and dress-up together, spacing out full-screen advertisements.
extern int32_t FullScreen_ad;
/// Direction the in-activity settings panel slides out: 1 down, 2 up, 3 right, 4 left.
extern int32_t setting_panel_open_mode;
/// 0-based index of the language last chosen in the language popup.
extern int32_t LanguageID;
/// The running spa screen's settings panel (not owned). The variable shares its name with the
/// panel class; write `class Setting_Playarea*` for the type where this header is included.
extern class Setting_Playarea* Setting_Playarea;
/// The host activity's class path (a build setting).
extern const char* AppActivityClassName;

/// Puts the globals back to their values at process start: a later game session of the same
/// process (the phone's library after a stop) starts as the first did.
void resetGameGlobals();

/// Keys of the key-value store.
namespace store_keys {
inline constexpr const char* kFirstRun2 = "temp2";    ///< first-run marker
inline constexpr const char* kFirstRun = "temp";      ///< second first-run marker
inline constexpr const char* kLanguage = "set_language";  ///< chosen language 1..11, 0 = none
}  // namespace store_keys
