#pragma once
// Calls from the web backend into the page's JavaScript (Module.ggPage, web/page/*.js). Each
// call does nothing when the page lacks the function, so the backend runs on a bare page too.

#include <emscripten/emscripten.h>

namespace gg::web {

/// Shows a short notice on the page.
void pageNotice(const char* text);
/// Asks the player whether to quit; the page answers through the entry's exit answer.
void pageConfirmExit();
/// The key-value store's folder changed: the page copies it to the browser's storage.
void pagePersistStore();

}  // namespace gg::web
