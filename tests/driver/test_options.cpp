// Defaults the player takes from the environment: the device language and the store file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Options.h"

namespace {

/// Sets (or with nullopt unsets) environment variables for one scope and restores them after.
class ScopedEnv {
public:
    // Each name is saved just before it is changed, and the pairs are applied in list order. List
    // a name once only: a second entry would save the value set by the first, and the destructor,
    // which also runs in list order, would finish on that value.
    ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
        for (const auto& [name, value] : vars) {
            const char* old = std::getenv(name);
            // The old value is copied into a string before set() runs, because setenv and unsetenv
            // may invalidate the pointer getenv returned.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            set(name, value);
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) set(name, value);
    }

private:
    static void set(const char* name, const std::optional<std::string>& value) {
        // An empty string sets the variable to empty, while nullopt removes it. The cases below
        // rely on that difference. The 1 makes setenv overwrite an existing value.
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // The names are kept as bare pointers, so they must outlive the object; the tests pass string
    // literals.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(PlayerOptions, LanguageComesFromTheFirstSetLocaleVariable) {
    using V = std::optional<std::string>;
    struct Case {
        V all, messages, lang;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8", "de"},
        {"", "it_IT.UTF-8", "fr_FR.UTF-8", "it"},      // empty counts as unset
        {std::nullopt, std::nullopt, "FR_fr", "fr"},   // lower-cased
        {std::nullopt, std::nullopt, "pt", "pt"},
        {"C", "it_IT.UTF-8", std::nullopt, "en"},      // the first set one decides, even C
        {std::nullopt, "POSIX", std::nullopt, "en"},
        {std::nullopt, std::nullopt, "C.UTF-8", "en"},
        {std::nullopt, std::nullopt, "1x", "en"},
        {std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        // All three variables are set or removed for each case, so the locale of the machine
        // running the test cannot leak in. The scope ends with the iteration, which restores them
        // before the next case.
        ScopedEnv env{{"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
        EXPECT_EQ(player::languageFromEnvironment(), c.code)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
    }
    ScopedEnv env{{"LC_ALL", "de_DE.UTF-8"}};
    std::string error;
    // The environment alone would give "de", so "it" can only come from the option, whose value is
    // lower-cased as well.
    EXPECT_EQ(player::parseOptions({"--language", "IT"}, error)->language, "it") << "the option wins";
}

TEST(PlayerOptions, StoreFileLivesInTheUsersDataFolder) {
    using V = std::optional<std::string>;
    struct Case {
        V dataHome, home;
        const char* path;
    } cases[] = {
        {"/data", "/home/ann", "/data/glimmerglow/store.txt"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/glimmerglow/store.txt"},
        {"", "/home/ann", "/home/ann/.local/share/glimmerglow/store.txt"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/glimmerglow/store.txt"},  // ignored, as the XDG rules say
    };
    for (const Case& c : cases) {
        ScopedEnv env{{"XDG_DATA_HOME", c.dataHome}, {"HOME", c.home}};
        EXPECT_EQ(player::defaultStorePath(), c.path) << c.dataHome.value_or("-");
        std::string error;
        // Parsing with no arguments must give the same path as calling defaultStorePath()
        // directly.
        EXPECT_EQ(player::parseOptions({}, error)->storePath, c.path);
    }
}

TEST(PlayerOptions, DeviceFrameFollowsTheModeUnlessGiven) {
    std::string error;
    // The extra parentheses around std::pair keep the comma in its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(player::parseOptions({"--headless"}, error)->frameSize(), (std::pair{768, 1024}));
    EXPECT_EQ(player::parseOptions({}, error)->frameSize(), (std::pair{576, 768}));
    // An explicit size replaces the 768x1024 that --headless gives by itself.
    EXPECT_EQ(player::parseOptions({"--headless", "--window", "1080x1920"}, error)->frameSize(), (std::pair{1080, 1920}));
}

}  // namespace
