#pragma once
// How each screen uses the common scaffold: one row per screen.

namespace app {

/// The screens built on the scaffold.
enum class ScreenKind { Loading, MainMenu, LanguagePopup, ActivitySelect, Spa, Makeup, Dressup };

/// When a screen's key handling comes on.
enum class KeyHandling {
    AtSetUp,         ///< during set-up
    AfterOneSecond,  ///< set_keypad_enable, 1 s after set-up
    Never,           ///< no key handling of its own
};

/// What the back key does on a screen.
enum class BackAction {
    ExitDialog,      ///< ask the host for its exit dialog
    MainMenu,        ///< replace the running scene with the main menu
    ActivitySelect,  ///< replace the running scene with the activity select
    None,            ///< nothing
};

/// One screen's differences from the common scaffold.
struct ScreenRow {
    ScreenKind kind;
    const char* className;   ///< the screen's class, also its node name in scene dumps
    bool enablesInput;       ///< switches the event dispatcher on at set-up
    float pollDelay;         ///< seconds from set-up to delay_5_second (0: next frame)
    bool listensToTouch;     ///< attaches a one-by-one touch listener to the layer
    KeyHandling keys;        ///< when key releases start to reach the screen
    BackAction back;         ///< the back key's action
};

// clang-format off
inline constexpr ScreenRow kScreenRows[] = {
    // kind                       class                     input  poll  listen keys                         back
    {ScreenKind::Loading,        "Loading_Screen",          true,  5.0f, true,   KeyHandling::AtSetUp,        BackAction::ExitDialog},
    {ScreenKind::MainMenu,       "HelloWorld",              false, 0.0f, true,   KeyHandling::AfterOneSecond, BackAction::ExitDialog},
    {ScreenKind::LanguagePopup,  "LanguageSelection",       true,  0.0f, false,  KeyHandling::Never,          BackAction::None},
    {ScreenKind::ActivitySelect, "level_screen",            false, 0.0f, true,   KeyHandling::AtSetUp,        BackAction::MainMenu},
    {ScreenKind::Spa,            "spa_screen_playarea",     true,  0.0f, true,   KeyHandling::AtSetUp,        BackAction::ActivitySelect},
    {ScreenKind::Makeup,         "Makeup_screen_playarea",  false, 0.0f, true,   KeyHandling::AtSetUp,        BackAction::ActivitySelect},
    {ScreenKind::Dressup,        "Dressup_playarea",        false, 0.0f, true,   KeyHandling::AtSetUp,        BackAction::ActivitySelect},
};
// clang-format on

/// The row of a screen.
[[nodiscard]] constexpr const ScreenRow& screenRow(ScreenKind kind) {
    for (const ScreenRow& row : kScreenRows)
        if (row.kind == kind) return row;
    return kScreenRows[0];  // unreachable: every kind has a row
}

static_assert(sizeof(kScreenRows) / sizeof(kScreenRows[0]) == 7, "one row per screen kind");

}  // namespace app
