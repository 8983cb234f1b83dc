#pragma once
// Checks of one salon's catalogue tables, shared by the salons' table tests: the tables agree
// with each other (sizes, keys, patterns, start items, bar pages) and every picture they name is
// in the generated pack.

#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace gametest
