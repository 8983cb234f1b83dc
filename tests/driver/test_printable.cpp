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
        // Printable UTF-8 passes; every byte of what is not is escaped on its own.
        {"\xe2\x82\xac \xf0\x9f\x91\x91 \xe4\xb8\xad", 200, "\xe2\x82\xac \xf0\x9f\x91\x91 \xe4\xb8\xad"},  // euro sign, crown, CJK
        {"bad\xff\xfe end", 200, "bad\\xff\\xfe end"},                    // bytes never in UTF-8
        {"cut \xe2\x82", 200, "cut \\xe2\\x82"},                          // a sequence cut short
        {"stray \x82x", 200, "stray \\x82x"},                                // a continuation byte alone
        {"over \xc0\xaf", 200, "over \\xc0\\xaf"},                        // an overlong '/'
        {"half \xed\xa0\x80", 200, "half \\xed\\xa0\\x80"},              // a surrogate
        {"far \xf4\x90\x80\x80", 200, "far \\xf4\\x90\\x80\\x80"},      // beyond U+10FFFF
        {"csi \xc2\x9b" "2J", 200, "csi \\xc2\\x9b" "2J"},                  // a C1 control (CSI)
        {"rtl \xe2\x80\xae" "abc", 200, "rtl \\xe2\\x80\\xae" "abc"},        // a right-to-left override
    };
    for (const auto& c : cases) EXPECT_EQ(player::printable(c.in, c.limit), c.out) << c.in;
}

}  // namespace
