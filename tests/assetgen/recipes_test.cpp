/*
 * Checks the recipe table and the errors of make_asset, which looks up a manifest row's recipe by
 * name and runs it. The table must be unambiguous, and a faulty row must fail with a message that
 * points at the cause.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "generate.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace {

TEST(Recipes, NamesAreUniqueAndEachMakesItsKind) {
    // A second recipe of the same name would be shadowed by the first without a word.
    std::set<std::string_view> names;
    for (const Recipe* r : all_recipes()) {
        EXPECT_TRUE(names.insert(r->name).second) << "two recipes named " << r->name;
        // Exactly one of the two functions is set, and the kind decides which.
        if (r->kind == AssetKind::Picture)
            EXPECT_TRUE(r->picture != nullptr && r->data == nullptr) << r->name;
        else
            EXPECT_TRUE(r->picture == nullptr && r->data != nullptr) << r->name;
    }
}

TEST(MakeAsset, ReportsWhatIsWrongWithARow) {
    struct Case {
        ManifestRow row;
        const char* message;
    };
    // Each message is only a fragment that the error must contain. An absent colour and an
    // unreadable one must both name the key.
    const Case cases[] = {
        {{"x.png", AssetKind::Picture, 8, 8, "no_such_recipe", "", 1}, "unknown recipe"},
        {{"x.mp3", AssetKind::Sound, 0, 0, "pimple", "", 1}, "another kind"},
        {{"x.png", AssetKind::Picture, 8, 8, "water_drop", "colour=#7cc8f2 size=3", 1}, "size"},
        {{"x.png", AssetKind::Picture, 8, 8, "water_drop", "", 1}, "colour"},
        {{"x.png", AssetKind::Picture, 8, 8, "water_drop", "colour=blue", 1}, "colour"},
        {{"x.png", AssetKind::Picture, 8, 8, "badge", "icon=unicorn colour=#fff accent=#000", 1}, "unicorn"},
    };
    for (const Case& c : cases) {
        // Only std::runtime_error is accepted. The std::invalid_argument that Params throws is not
        // one, so make_asset has to report bad parameters as a runtime_error.
        try {
            (void)make_asset(c.row);
            ADD_FAILURE() << "made " << c.row.recipe << " " << c.row.params;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace assetgen
