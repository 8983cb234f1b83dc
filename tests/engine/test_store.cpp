// The key-value store: values survive a restart, a write interrupted at any step leaves the old
// or the new contents, and a damaged file reads as empty with one log line.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <map>

#include "gg/FileOps.h"
#include "gg/KeyValueStore.h"
#include "gg/Log.h"
#include "service_test_support.h"

namespace {

using Values = std::map<std::string, int32_t>;

// A store over a file, with its own log and trace.
struct StoreRig {
    explicit StoreRig(const std::string& path, gg::FileOps* fs = nullptr) : log(trace) {
        trace.setSink(&sink);
        store = std::make_unique<gg::KeyValueStore>(path, fs ? *fs : posix, log, trace);
    }
    size_t logLines() const { return sink.ofKind("log").size(); }
    gg::PosixFileOps posix;
    ggtest::RecordingSink sink;
    gg::Trace trace;
    gg::Log log;
    std::unique_ptr<gg::KeyValueStore> store;
};

Values reload(const std::string& path) { return StoreRig(path).store->values(); }

TEST(Store, FlushedValuesSurviveARestartAndAbsentKeysReadZero) {
    ggtest::TempDir dir;
    const std::string path = dir.file("deep/er/store.txt");  // the folders do not exist yet
    {
        StoreRig rig(path);
        EXPECT_EQ(rig.store->getInteger("temp2"), 0);
        rig.store->setInteger("temp2", 1);
        rig.store->setInteger("set_language", -7);
        rig.store->setInteger("big", INT32_MAX);
        rig.store->setInteger("small", INT32_MIN);
        EXPECT_TRUE(rig.store->flush());
        const auto sets = rig.sink.ofKind("store_set");
        ASSERT_EQ(sets.size(), 4u);
        EXPECT_EQ(ggtest::text(sets[0], "key"), "temp2");
        EXPECT_EQ(std::get<int64_t>(*sets[1].get("value")), -7);
        EXPECT_EQ(rig.sink.ofKind("store_flush").size(), 1u);
        EXPECT_EQ(rig.logLines(), 0u);
    }
    StoreRig again(path);
    EXPECT_EQ(again.store->values(), (Values{{"temp2", 1}, {"set_language", -7}, {"big", INT32_MAX}, {"small", INT32_MIN}}));
    EXPECT_EQ(again.store->getInteger("absent"), 0);
    EXPECT_FALSE(again.store->contains("absent"));
    EXPECT_EQ(again.logLines(), 0u);
}

TEST(Store, AMissingFileIsEmptyWithoutALogLine) {
    ggtest::TempDir dir;
    StoreRig rig(dir.file("none.txt"));
    EXPECT_TRUE(rig.store->values().empty());
    EXPECT_EQ(rig.logLines(), 0u);
}

TEST(Store, MemoryOnlyStoreTracesFlushesAndWritesNothing) {
    StoreRig rig("");
    rig.store->setInteger("temp", 1);
    EXPECT_TRUE(rig.store->flush());
    EXPECT_EQ(rig.store->getInteger("temp"), 1);
    EXPECT_EQ(rig.sink.ofKind("store_flush").size(), 1u);
}

TEST(Store, InvalidKeysAreRefusedAndLogged) {
    ggtest::TempDir dir;
    StoreRig rig(dir.file("s.txt"));
    for (const std::string& key : std::vector<std::string>{"", "a=b", "a b", "line\nbreak", std::string("nul\0x", 5), "tab\t"}) {
        SCOPED_TRACE(key);
        const size_t before = rig.logLines();
        rig.store->setInteger(key, 3);
        EXPECT_FALSE(rig.store->contains(key));
        EXPECT_EQ(rig.logLines(), before + 1);
    }
    EXPECT_TRUE(rig.sink.ofKind("store_set").empty());
    rig.store->setInteger("ünïcode-key_1.x", 4);  // any other byte is fine
    EXPECT_TRUE(rig.store->flush());
    EXPECT_EQ(reload(dir.file("s.txt")), (Values{{"ünïcode-key_1.x", 4}}));
}

// A file with a correct end line over whatever lines it is given, so that the checks behind the
// checksum are reached.
std::string sealed(const std::string& body, size_t count) {
    std::string text = "glimmerglow-store 1\n" + body;
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    char end[48];
    std::snprintf(end, sizeof end, "end %zu %08" PRIx32 "\n", count, h);
    return text + end;
}

TEST(Store, SealedHelperMatchesTheStoreFormat) {
    EXPECT_EQ(sealed("a=1\nb=-2\n", 2), gg::KeyValueStore::serialize({{"a", 1}, {"b", -2}}));
}

TEST(Store, DamagedFilesReadAsEmptyWithOneLogLineAndStillAcceptNewValues) {
    const std::string good = gg::KeyValueStore::serialize({{"temp", 1}, {"temp2", 1}});
    std::string badChecksum = good;
    badChecksum[badChecksum.size() - 2] = badChecksum[badChecksum.size() - 2] == '0' ? '1' : '0';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", "hello world\n"},
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"end line cut short", good.substr(0, good.size() - 1)},
        {"no end line", "glimmerglow-store 1\ntemp=1\n"},
        {"bad checksum", badChecksum},
        {"wrong count", sealed("temp=1\n", 2)},
        {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)},
        {"huge number", sealed("temp=99999999999\n", 1)},
        {"just past the range", sealed("temp=2147483648\n", 1)},
        {"not a number", sealed("temp=1x\n", 1)},
        {"leading zero", sealed("temp=01\n", 1)},
        {"negative zero", sealed("temp=-0\n", 1)},
        {"line without '='", sealed("temp\n", 1)},
        {"empty key", sealed("=1\n", 1)},
        {"repeated key", sealed("temp=1\ntemp=2\n", 2)},
        {"keys out of order", sealed("b=1\na=2\n", 2)},
        {"bytes after the end", good + "x"},
        {"other version", "glimmerglow-store 2\nend 0 00000000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ggtest::TempDir dir;
        const std::string path = dir.file("store.txt");
        ggtest::writeFile(path, c.bytes);
        StoreRig rig(path);
        EXPECT_TRUE(rig.store->values().empty());
        const auto logs = rig.sink.ofKind("log");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(ggtest::text(logs[0], "tag"), "engine");
        EXPECT_EQ(ggtest::text(logs[0], "text"), "store file '" + path + "' is damaged; starting empty");
        rig.store->setInteger("temp2", 1);
        EXPECT_TRUE(rig.store->flush());
        EXPECT_EQ(reload(path), (Values{{"temp2", 1}}));
    }
}

// Fails or "crashes" at one step of the atomic write. A crash stops everything: that step and
// every later file operation do nothing (a crash in a write leaves half the data written).
class FaultyFileOps : public gg::PosixFileOps {
public:
    enum class Step { Create, Write, Sync, Close, Rename, SyncDirectory };
    FaultyFileOps(Step step, bool crash) : step_(step), crash_(crash) {}

    int create(const std::string& path) override {
        return hit(Step::Create) ? -1 : PosixFileOps::create(path);
    }
    bool write(int handle, const std::string& data) override {
        if (crashed_) return false;
        if (step_ == Step::Write && !done_) {
            done_ = true;
            crashed_ = crash_;
            if (crash_) (void)PosixFileOps::write(handle, data.substr(0, data.size() / 2));
            return false;
        }
        return PosixFileOps::write(handle, data);
    }
    bool sync(int handle) override { return !hit(Step::Sync) && PosixFileOps::sync(handle); }
    bool close(int handle) override {
        if (crashed_) return false;  // a dead process closes nothing (the descriptor leaks)
        if (hit(Step::Close)) {
            if (!crash_) (void)PosixFileOps::close(handle);  // a failing close still frees it
            return false;
        }
        return PosixFileOps::close(handle);
    }
    bool rename(const std::string& from, const std::string& to) override {
        return !hit(Step::Rename) && PosixFileOps::rename(from, to);
    }
    bool syncDirectory(const std::string& dir) override {
        return !hit(Step::SyncDirectory) && PosixFileOps::syncDirectory(dir);
    }
    bool remove(const std::string& path) override { return !crashed_ && PosixFileOps::remove(path); }
    bool makeDirectories(const std::string& dir) override { return !crashed_ && PosixFileOps::makeDirectories(dir); }

private:
    // True when this step must not happen (it fails or the process is gone).
    bool hit(Step s) {
        if (crashed_) return true;
        if (s != step_ || done_) return false;
        done_ = true;
        crashed_ = crash_;
        return true;
    }
    Step step_;
    bool crash_;
    bool done_ = false;
    bool crashed_ = false;
};

TEST(Store, AWriteInterruptedAtAnyStepLeavesTheOldOrTheNewContents) {
    using Step = FaultyFileOps::Step;
    const Values oldValues{{"temp", 1}, {"temp2", 5}};
    const Values newValues{{"set_language", 3}, {"temp", 1}, {"temp2", 1}};
    const struct {
        const char* name;
        Step step;
        bool crash;
        bool expectNew;  // where the file must end up
    } cases[] = {
        {"create fails", Step::Create, false, false},       {"crash at create", Step::Create, true, false},
        {"write fails", Step::Write, false, false},         {"crash mid-write", Step::Write, true, false},
        {"sync fails", Step::Sync, false, false},           {"crash at sync", Step::Sync, true, false},
        {"close fails", Step::Close, false, false},         {"crash at close", Step::Close, true, false},
        {"rename fails", Step::Rename, false, false},       {"crash at rename", Step::Rename, true, false},
        {"folder sync fails", Step::SyncDirectory, false, true}, {"crash at folder sync", Step::SyncDirectory, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ggtest::TempDir dir;
        const std::string path = dir.file("store.txt");
        ggtest::writeFile(path, gg::KeyValueStore::serialize(oldValues));
        FaultyFileOps faulty(c.step, c.crash);
        {
            StoreRig rig(path, &faulty);
            ASSERT_EQ(rig.store->values(), oldValues);
            rig.store->setInteger("temp2", 1);
            rig.store->setInteger("set_language", 3);
            EXPECT_FALSE(rig.store->flush());  // never reported as done
            EXPECT_EQ(rig.store->values(), newValues);  // memory keeps the new values
        }
        // The "next process" finds exactly one of the two, never a broken file.
        StoreRig after(path);
        EXPECT_EQ(after.logLines(), 0u);
        EXPECT_EQ(after.store->values(), c.expectNew ? newValues : oldValues);
        // A failed write cleans up; only a crash may leave the temporary file behind, and the
        // next flush writes over it.
        EXPECT_EQ(std::filesystem::exists(path + ".tmp"), c.crash && c.step != Step::Create && !c.expectNew);
        after.store->setInteger("temp", 2);
        EXPECT_TRUE(after.store->flush());
        EXPECT_EQ(reload(path).at("temp"), 2);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

}  // namespace
