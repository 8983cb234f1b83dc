// Outside input quoted in messages: one terminal line, escaped and cut.

#include <gtest/gtest.h>

#include "Printable.h"

namespace {

TEST(Printable, EscapesControlCharactersAndCutsAtACharacterBoundary) {
    const struct {
        std::string in;
        size_t limit;
        std::string out;
    } cases[] = {
        {"plain words, ümlauts", 200, "plain words, ümlauts"},
        {"a\nb\tc\rd", 200, "a\\nb\\tc\\rd"},
        {std::string("nul\0bell\x07" "del\x7f" "esc\x1b", 17), 200, "nul\\x00bell\\x07del\\x7fesc\\x1b"},
        {"abcdef", 3, "abc..."},
        {"abc", 3, "abc"},
        {"ab\xc3\xbc" "cd", 3, "ab..."},  // the cut does not split the two bytes of ü
        {"\n\n\n\n", 2, "\\n\\n..."},
    };
    for (const auto& c : cases) EXPECT_EQ(player::printable(c.in, c.limit), c.out) << c.in;
}

}  // namespace
