#pragma once
// Checks of one salon's catalogue tables, shared by the salons' table tests: the tables agree
// with each other (sizes, keys, patterns, start items, bar pages) and every picture they name is
// in the generated pack.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "screens/salon/CatalogueSalon.h"

namespace gametest {

/// Expects no table fault and every named picture in the pack; `rows` is the expected count.
template <class S>
void expectSoundCatalogueTables(const salon::Salon<S>& salon, size_t rows) {
    EXPECT_EQ(salon.rows.size(), rows);
    for (const std::string& fault : salon::tableFaults(salon)) ADD_FAILURE() << fault;
    for (const std::string& picture : salon::picturesOf(salon))
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GG_ASSET_DIR) / picture)) << picture << " is not in the pack";
}

/// One item's real picture names: the thumbnail and the worn picture of item n of catalogue key.
struct PictureNames {
    const char* key;
    int n;
    const char* thumbnail;
    const char* worn;
};

/// Expects one case per row, in the rows' order, and each row's patterns to make its names.
template <class S>
void expectPatternsMake(const salon::Salon<S>& salon, std::initializer_list<PictureNames> cases) {
    ASSERT_EQ(salon.rows.size(), cases.size());
    size_t i = 0;
    for (const PictureNames& c : cases) {
        const auto& row = salon.rows[i++];
        SCOPED_TRACE(row.key);
        EXPECT_STREQ(row.key, c.key) << "rows stand in the order the touch handler tests them";
        EXPECT_EQ(salon::pictureName(row.thumbnail_pattern, c.n), c.thumbnail);
        EXPECT_EQ(salon::pictureName(row.worn_pattern, c.n), c.worn);
    }
}

}  // namespace gametest
