/*
 * Forwards three calls from C++ to the page's JavaScript. Text crosses as a heap pointer and is
 * decoded during the call, so the caller's string need only live until it returns.
 */
#include "PageCalls.h"

// clang-format off
EM_JS(void, gg_js_notice, (const char* text), {
    if (Module.ggPage && Module.ggPage.notice) Module.ggPage.notice(UTF8ToString(text));
});
EM_JS(void, gg_js_confirm_exit, (), {
    if (Module.ggPage && Module.ggPage.confirmExit) Module.ggPage.confirmExit();
});
EM_JS(void, gg_js_persist_store, (), {
    if (Module.ggPage && Module.ggPage.persistStore) Module.ggPage.persistStore();
});
// clang-format on

namespace gg::web {

void pageNotice(const char* text) { gg_js_notice(text); }
void pageConfirmExit() { gg_js_confirm_exit(); }
void pagePersistStore() { gg_js_persist_store(); }

}  // namespace gg::web
