// The window's picture worker: results come back in the order asked, and the worker stays only
// a little ahead of whoever takes them, so a screen asking for dozens of pictures at once does
// not hold all of them decoded at the same time.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PictureDecoder.h"
#include "service_test_support.h"

namespace {

using namespace std::chrono_literals;

// Polls until pred holds or a generous time has passed (the worker always gets there).
template <typename Pred>
bool eventually(Pred pred) {
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(1ms))
        if (pred()) return true;
    return pred();
}

TEST(PictureDecoder, StaysOnlyALittleAheadOfTheTakerAndKeepsTheOrder) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("p.png"), 8, 8);
    const std::string png = ggtest::readFile(dir.file("p.png"));
    const size_t picture = 8 * 8 * 4;

    gg::PictureDecoder decoder(2 * picture);
    for (uint64_t id = 1; id <= 5; ++id) decoder.submit(id, png);
    decoder.submit(6, "not a picture");
    ASSERT_TRUE(eventually([&] { return decoder.waitingBytes() == 2 * picture; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(decoder.waitingBytes(), 2 * picture);  // waits for room, does not run on

    for (uint64_t id = 1; id <= 5; ++id) {
        std::optional<gg::PictureDecoder::Result> done;
        ASSERT_TRUE(eventually([&] { return (done = decoder.take()).has_value(); }));
        EXPECT_EQ(done->id, id);
        ASSERT_TRUE(done->image.has_value());
        EXPECT_EQ(done->image->width, 8);
    }
    std::optional<gg::PictureDecoder::Result> failed;
    ASSERT_TRUE(eventually([&] { return (failed = decoder.take()).has_value(); }));
    EXPECT_EQ(failed->id, 6u);
    EXPECT_FALSE(failed->image.has_value());
    EXPECT_FALSE(failed->error.empty());
    EXPECT_EQ(decoder.waitingBytes(), 0u);
}

// A taker that waits gets every job, in order, even from a worker that stops for room after
// each picture, and nothing once none is left (nor from a worker given nothing).
TEST(PictureDecoder, TakingWaitingGetsEveryJobThenNothing) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("p.png"), 8, 8);
    const std::string png = ggtest::readFile(dir.file("p.png"));
    gg::PictureDecoder idle;
    EXPECT_FALSE(idle.takeWaiting().has_value());

    gg::PictureDecoder decoder(8 * 8 * 4);
    decoder.submit(1, png);
    decoder.submit(2, "not a picture");
    decoder.submit(3, png);
    for (uint64_t id = 1; id <= 3; ++id) {
        const std::optional<gg::PictureDecoder::Result> done = decoder.takeWaiting();
        ASSERT_TRUE(done.has_value());
        EXPECT_EQ(done->id, id);
        EXPECT_EQ(done->image.has_value(), id != 2);
    }
    EXPECT_FALSE(decoder.takeWaiting().has_value());
    EXPECT_EQ(decoder.waitingBytes(), 0u);
}

TEST(PictureDecoder, APictureLargerThanTheLimitStillComesWhenNothingWaits) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("big.png"), 16, 16);
    gg::PictureDecoder decoder(64);
    decoder.submit(1, ggtest::readFile(dir.file("big.png")));
    decoder.submit(2, ggtest::readFile(dir.file("big.png")));
    std::optional<gg::PictureDecoder::Result> done;
    ASSERT_TRUE(eventually([&] { return (done = decoder.take()).has_value(); }));
    EXPECT_EQ(done->id, 1u);
    ASSERT_TRUE(eventually([&] { return (done = decoder.take()).has_value(); }));
    EXPECT_EQ(done->id, 2u);
}

}  // namespace
