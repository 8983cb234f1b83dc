/*
 * Holds the single application object and answers its questions about language from the current
 * engine. The constructor registers the object and the destructor clears the entry, so another may
 * be created afterwards. Calls that go through Engine::get() abort when no engine exists, while
 * creating the object needs none.
 */
#include "gg/Application.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gg/Engine.h"

namespace gg {

namespace {

// Both views refer to string literals in the table, which live as long as the program.
struct LanguageName {
    std::string_view code;
    std::string_view name;
};

// English names of the common device languages; any other code reads as English.
constexpr LanguageName kLanguages[] = {
    {"ar", "Arabic"},   {"zh", "Chinese"},   {"en", "English"}, {"fr", "French"},    {"de", "German"},
    {"it", "Italian"},  {"pt", "Portuguese"}, {"ja", "Japanese"}, {"ko", "Korean"},   {"ru", "Russian"},
    {"es", "Spanish"},  {"nl", "Dutch"},     {"tr", "Turkish"}, {"pl", "Polish"},    {"hu", "Hungarian"},
    {"fa", "Persian"},  {"nb", "Norwegian"}, {"sv", "Swedish"}, {"da", "Danish"},    {"fi", "Finnish"},
    {"el", "Greek"},    {"he", "Hebrew"},    {"hi", "Hindi"},   {"id", "Indonesian"}, {"th", "Thai"},
    {"vi", "Vietnamese"}, {"uk", "Ukrainian"}, {"cs", "Czech"}, {"ro", "Romanian"},
};

}  // namespace

Application* Application::instance_ = nullptr;

Application::Application() {
    if (instance_) {
        std::fprintf(stderr, "gg::Application: a second application object was created while one exists\n");
        std::abort();
    }
    instance_ = this;
}

Application::~Application() {
    if (instance_ == this) instance_ = nullptr;
}

void Application::setAnimationInterval(float interval) { Engine::get().director().setAnimationInterval(interval); }

std::string Application::currentLanguage() const {
    const std::string code = currentLanguageCode();
    // Codes are compared whole and case-sensitively: "fr" gives French, but "fr-CA" or "FR"
    // matches no entry and falls through to English.
    for (const LanguageName& l : kLanguages)
        if (l.code == code) return std::string(l.name);
    return "English";
}

std::string Application::currentLanguageCode() const { return Engine::get().languageCode(); }

// Opens nothing here and reports that by returning false.
bool Application::openURL(const std::string&) { return false; }

void Application::screenSizeChanged(int, int) {}

Application* Application::instance() { return instance_; }

}  // namespace gg
