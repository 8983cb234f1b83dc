/*
 * Holds the process-wide values the screens share and registers five of them for scene dumps. Each
 * starting value stands both in its definition and in resetGameGlobals(), so the two must be
 * changed together. The host class path comes from the build and is not reset.
 */
#include "app/GameGlobals.h"

#include "gg/DescribedGlobals.h"

#ifndef GG_APP_ACTIVITY_CLASS
#error "GG_APP_ACTIVITY_CLASS (the host activity's class path) must be set by the build"
#endif

float scale_view = 1.0f;
bool is_music_on = true;
int32_t FullScreen_ad = 0;
int32_t setting_panel_open_mode = 0;
int32_t LanguageID = 0;
class Setting_Playarea* Setting_Playarea = nullptr;
const char* AppActivityClassName = GG_APP_ACTIVITY_CLASS;

void resetGameGlobals() {
    scale_view = 1.0f;
    is_music_on = true;
    FullScreen_ad = 0;
    setting_panel_open_mode = 0;
    LanguageID = 0;
    // Clears the pointer alone; the panel is not deleted.
    Setting_Playarea = nullptr;
}

namespace {

// What scene dumps show of the shared state, in this order.
const gg::GlobalsRegistration kDescribedGlobals{
    gg::describe("scale_view", scale_view),
    gg::describe("is_music_on", is_music_on),
    gg::describe("FullScreen_ad", FullScreen_ad),
    gg::describe("setting_panel_open_mode", setting_panel_open_mode),
    gg::describe("LanguageID", LanguageID),
};

}  // namespace
