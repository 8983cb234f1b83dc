// The key-value store: values survive a restart; a write interrupted at any step, by a failure or
// by the end of the process, leaves the old or the new contents; two writers never tear each
// other's writes; a damaged file is kept aside and the backup read in its place.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "gg/Engine.h"
#include "gg/FileOps.h"
#include "gg/KeyValueStore.h"
#include "gg/Log.h"
#include "faulty_file_ops.h"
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
    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        for (const auto& e : sink.ofKind("log")) texts.push_back(ggtest::text(e, "text"));
        return texts;
    }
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
        EXPECT_EQ(rig.logTexts(), (std::vector<std::string>{
                                      "store file '" + path + "' is damaged; set aside as '" + path + ".damaged-1'",
                                      "store file '" + path + "': no usable backup; starting empty"}));
        EXPECT_EQ(ggtest::text(rig.sink.ofKind("log")[0], "tag"), "engine");
        EXPECT_EQ(ggtest::readFile(path + ".damaged-1"), c.bytes);  // kept as it was
        EXPECT_FALSE(std::filesystem::exists(path));
        rig.store->setInteger("temp2", 1);
        EXPECT_TRUE(rig.store->flush());
        EXPECT_EQ(reload(path), (Values{{"temp2", 1}}));
    }
}

// The files of a store's folder other than the store, its backup and its lock (temporary files
// left behind, damaged files kept).
std::vector<std::string> otherFiles(const ggtest::TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "store.txt" && name != "store.txt.bak" && name != "store.txt.lock") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Store, AFlushKeepsABackupOfTheSameContentsAndLeavesNoTemporaryFile) {
    ggtest::TempDir dir;
    const std::string path = dir.file("store.txt");
    StoreRig rig(path);
    rig.store->setInteger("set_language", 4);
    ASSERT_TRUE(rig.store->flush());
    EXPECT_EQ(ggtest::readFile(path), gg::KeyValueStore::serialize({{"set_language", 4}}));
    EXPECT_EQ(ggtest::readFile(path + ".bak"), ggtest::readFile(path));
    EXPECT_TRUE(otherFiles(dir).empty());
}

TEST(Store, ADamagedFileIsKeptAsideAndTheBackupReadAndRestored) {
    ggtest::TempDir dir;
    const std::string path = dir.file("store.txt");
    {
        StoreRig rig(path);
        rig.store->setInteger("set_language", 7);
        rig.store->setInteger("temp", 1);
        ASSERT_TRUE(rig.store->flush());
    }
    const Values chosen{{"set_language", 7}, {"temp", 1}};
    // One value edited by hand; then the same again on the restored file: the first kept file
    // is never overwritten.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::string edited = ggtest::readFile(path);
        edited.replace(edited.find("=7"), 2, round == 1 ? "=8" : "=9");
        ggtest::writeFile(path, edited);
        StoreRig rig(path);
        EXPECT_EQ(rig.store->values(), chosen);
        const std::string kept = path + ".damaged-" + std::to_string(round);
        EXPECT_EQ(rig.logTexts(), (std::vector<std::string>{"store file '" + path + "' is damaged; set aside as '" + kept + "'",
                                                             "store file '" + path + "': read the backup '" + path + ".bak'"}));
        EXPECT_EQ(ggtest::readFile(kept), edited);
        // The next start finds the file whole and says nothing.
        StoreRig next(path);
        EXPECT_EQ(next.store->values(), chosen);
        EXPECT_EQ(next.logLines(), 0u);
    }
    EXPECT_EQ(otherFiles(dir), (std::vector<std::string>{"store.txt.damaged-1", "store.txt.damaged-2"}));
}

TEST(Store, AHugeOrUnreadableFileIsRefusedUnreadAndKeptAside) {
    ggtest::TempDir dir;
    const std::string path = dir.file("store.txt");
    ASSERT_TRUE(gg::KeyValueStore::writeFiles(*std::make_unique<gg::PosixFileOps>(), path, {{"set_language", 2}}));
    // A 20 GB sparse file: reading it whole would end in bad_alloc.
    ASSERT_EQ(::truncate(path.c_str(), off_t(20) << 30), 0);
    StoreRig rig(path);
    EXPECT_EQ(rig.store->values(), (Values{{"set_language", 2}}));
    const auto texts = rig.logTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "store file '" + path + "' cannot be read (too large: 21474836480 bytes (at most 1048576)); set aside as '" +
                            path + ".damaged-1'");
    EXPECT_EQ(std::filesystem::file_size(path + ".damaged-1"), uintmax_t(20) << 30);
    EXPECT_EQ(reload(path), (Values{{"set_language", 2}}));

}

// A folder, a pipe or a device where the store or its backup belongs is no store file: it is
// refused with one line, never read, moved or replaced, and the values live in memory only.
TEST(Store, APathThatIsNoRegularFileIsRefusedAndLeftAlone) {
    const struct {
        const char* name;
        bool backup;  // the backup's path is the odd one (the store file is whole)
        int (*make)(const char* path);
    } cases[] = {
        {"folder", false, [](const char* p) { return ::mkdir(p, 0755); }},
        {"pipe", false, [](const char* p) { return ::mkfifo(p, 0600); }},
        // The kernel's null device, made here (as root; skipped elsewhere).
        {"device", false, [](const char* p) { return ::mknod(p, S_IFCHR | 0600, makedev(1, 3)); }},
        {"folder as the backup", true, [](const char* p) { return ::mkdir(p, 0755); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ggtest::TempDir dir;
        const std::string path = dir.file("store.txt");
        if (c.backup) {
            ASSERT_TRUE(gg::KeyValueStore::writeFiles(*std::make_unique<gg::PosixFileOps>(), path, {{"temp", 1}}));
        }
        const std::string odd = c.backup ? path + ".bak" : path;
        if (c.backup) std::filesystem::remove(odd);
        if (c.make(odd.c_str()) != 0) {
            EXPECT_EQ(std::string(c.name), "device") << std::strerror(errno);
            continue;
        }
        struct stat before {};
        ASSERT_EQ(::lstat(odd.c_str(), &before), 0);
        const std::string storeBefore = c.backup ? ggtest::readFile(path) : "";
        {
            StoreRig rig(path);
            EXPECT_TRUE(rig.store->values().empty());
            EXPECT_EQ(rig.logTexts(), std::vector<std::string>{"store file '" + odd +
                                                               "' is not a regular file; the values are kept in memory only"});
            rig.store->setInteger("set_language", 4);
            EXPECT_TRUE(rig.store->flush());
            EXPECT_EQ(rig.store->getInteger("set_language"), 4);
            EXPECT_EQ(rig.logLines(), 1u);
        }
        struct stat after {};
        ASSERT_EQ(::lstat(odd.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (c.backup) {
            EXPECT_EQ(ggtest::readFile(path), storeBefore);
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

// The file gone and its backup still there (a crash between the two, a cleaner that took the
// file alone): the backup is the store, and the first flush does not write over it with nothing.
TEST(Store, AMissingFileWithABackupReadsTheBackup) {
    ggtest::TempDir dir;
    const std::string path = dir.file("store.txt");
    ASSERT_TRUE(gg::KeyValueStore::writeFiles(*std::make_unique<gg::PosixFileOps>(), path, {{"set_language", 7}}));
    std::filesystem::remove(path);
    {
        StoreRig rig(path);
        EXPECT_EQ(rig.store->values(), (Values{{"set_language", 7}}));
        EXPECT_EQ(rig.logTexts(), std::vector<std::string>{"store file '" + path + "' is missing; read the backup '" +
                                                           path + ".bak'"});
        rig.store->setInteger("temp", 1);
        EXPECT_TRUE(rig.store->flush());
    }
    EXPECT_EQ(reload(path), (Values{{"set_language", 7}, {"temp", 1}}));
    EXPECT_EQ(ggtest::readFile(path + ".bak"), ggtest::readFile(path));
}

// Both damaged: both are kept aside as they were, and the flush after writes new ones.
TEST(Store, ADamagedBackupIsKeptAsideLikeADamagedFile) {
    for (const bool fileToo : {true, false}) {
        SCOPED_TRACE(fileToo ? "file and backup damaged" : "file missing, backup damaged");
        ggtest::TempDir dir;
        const std::string path = dir.file("store.txt");
        if (fileToo) ggtest::writeFile(path, "glimmerglow-store 1\nset_language=3\n");
        ggtest::writeFile(path + ".bak", "glimmerglow-store 1\nset_language=2\n");
        {
            StoreRig rig(path);
            EXPECT_TRUE(rig.store->values().empty());
            std::vector<std::string> expected;
            if (fileToo) expected.push_back("store file '" + path + "' is damaged; set aside as '" + path + ".damaged-1'");
            expected.push_back("store file '" + path + ".bak' is damaged; set aside as '" + path + ".bak.damaged-1'");
            if (fileToo) expected.push_back("store file '" + path + "': no usable backup; starting empty");
            EXPECT_EQ(rig.logTexts(), expected);
        }
        {
            // The next start does not meet them again.
            StoreRig rig(path);
            EXPECT_EQ(rig.logLines(), 0u);
            rig.store->setInteger("set_language", 5);
            EXPECT_TRUE(rig.store->flush());
        }
        EXPECT_EQ(ggtest::readFile(path + ".bak.damaged-1"), "glimmerglow-store 1\nset_language=2\n");
        if (fileToo) {
            EXPECT_EQ(ggtest::readFile(path + ".damaged-1"), "glimmerglow-store 1\nset_language=3\n");
        }
        EXPECT_EQ(reload(path), (Values{{"set_language", 5}}));
    }
}

// A second player stopped (SIGSTOP) while it holds the lock: a flush does not wait on it, says
// why, keeps the values, and writes them at the next chance once the holder is gone.
TEST(Store, AFlushBlockedByAStoppedHolderKeepsTheValuesAndWritesThemLater) {
    ggtest::TempDir dir;
    const std::string path = dir.file("store.txt");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        gg::PosixFileOps fs;
        const char taken = fs.lock(gg::KeyValueStore::lockPath(path)) >= 0 ? 'y' : 'n';
        (void)::write(ready[1], &taken, 1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, id_t(holder), &info, WSTOPPED | WNOWAIT), 0);  // stopped for sure
    {
        StoreRig rig(path);
        rig.store->setInteger("set_language", 6);
        EXPECT_FALSE(rig.store->flush());
        EXPECT_TRUE(rig.store->pending());
        EXPECT_EQ(rig.logTexts(), std::vector<std::string>{
                                      "cannot write store file '" + path + "': the lock '" + path + ".lock' is held by process " +
                                      std::to_string(holder) + ", which is stopped; the values are kept and written later"});
        EXPECT_EQ(rig.store->getInteger("set_language"), 6);
        EXPECT_FALSE(rig.store->flushPending());  // still stopped

        ::kill(holder, SIGKILL);  // a holder that dies lets go
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        EXPECT_TRUE(rig.store->flushPending());
        EXPECT_FALSE(rig.store->pending());
        EXPECT_EQ(rig.logTexts().back(), "store file '" + path + "': the values kept are written");
    }
    EXPECT_EQ(reload(path), (Values{{"set_language", 6}}));
    ::close(ready[0]);
    ::close(ready[1]);
}

// Values a flush could not write are written when the game goes to the background (the
// director's animation stops), and at the latest when the store goes.
TEST(Store, PendingValuesAreWrittenAtTheBackgroundAndAtTheEnd) {
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "end");
        ggtest::TempDir dir;
        const std::string path = dir.file("store.txt");
        {
            gg::EngineConfig config;
            config.storePath = path;
            // The lock fails once: the first flush.
            config.files = std::make_unique<ggtest::FaultyFileOps>(1, ggtest::FaultyFileOps::Fault::Fail);
            gg::Engine engine(std::move(config));
            engine.store().setInteger("set_language", 9);
            EXPECT_FALSE(engine.store().flush());
            EXPECT_TRUE(engine.store().pending());
            if (background) {
                engine.director().stopAnimation();
                EXPECT_FALSE(engine.store().pending());
                EXPECT_EQ(reload(path), (Values{{"set_language", 9}}));
            }
        }
        EXPECT_EQ(reload(path), (Values{{"set_language", 9}}));
    }
}

const Values kOld{{"temp", 1}, {"temp2", 5}};
const Values kNew{{"set_language", 3}, {"temp", 1}, {"temp2", 1}};

// A store holding kOld (file and backup), or a damaged file over a backup of kOld.
void prepare(const std::string& path, bool damaged) {
    gg::PosixFileOps fs;
    ASSERT_TRUE(gg::KeyValueStore::writeFiles(fs, path, kOld));
    if (damaged) ggtest::writeFile(path, "glimmerglow-store 1\ntemp=1\n");
}

// Opens the store, sets kNew and flushes it, through the given file layer.
bool writeNewValues(const std::string& path, gg::FileOps& fs) {
    StoreRig rig(path, &fs);
    rig.store->setInteger("temp2", 1);
    rig.store->setInteger("set_language", 3);
    return rig.store->flush();
}

// What the next process finds must be the old or the new values, without a word of damage; a
// damaged file it started from is still there under some name.
void expectOldOrNew(const ggtest::TempDir& dir, const std::string& path, bool damaged, bool mustBeNew) {
    StoreRig after(path);
    const Values& found = after.store->values();
    EXPECT_TRUE(found == kOld || found == kNew) << ::testing::PrintToString(found);
    if (mustBeNew) {
        EXPECT_EQ(found, kNew);
    }
    if (damaged) {
        bool kept = false;
        for (const std::string& name : otherFiles(dir))
            kept = kept || (name.rfind("store.txt.damaged-", 0) == 0 && ggtest::readFile(dir.file(name)) == "glimmerglow-store 1\ntemp=1\n");
        EXPECT_TRUE(kept || ggtest::readFile(path) == "glimmerglow-store 1\ntemp=1\n");
    } else {
        EXPECT_EQ(after.logLines(), 0u);
    }
    // Whatever a crash left behind, the next flush succeeds and cleans up its temporary files.
    after.store->setInteger("temp", 2);
    EXPECT_TRUE(after.store->flush());
    EXPECT_EQ(reload(path).at("temp"), 2);
    for (const std::string& name : otherFiles(dir)) EXPECT_EQ(name.rfind("store.txt.damaged-", 0), 0u) << name;
}

// Every step of a start and a flush, numbered: from a whole store and from a damaged one.
TEST(Store, AFailureAtAnyStepLeavesTheOldOrTheNewValues) {
    for (const bool damaged : {false, true}) {
        size_t total = 0;
        {
            ggtest::TempDir dir;
            prepare(dir.file("store.txt"), damaged);
            ggtest::FaultyFileOps counter;
            ASSERT_TRUE(writeNewValues(dir.file("store.txt"), counter));
            total = counter.steps().size();
            ASSERT_GE(total, damaged ? 20u : 13u);
        }
        for (size_t at = 0; at < total; ++at) {
            ggtest::TempDir dir;
            const std::string path = dir.file("store.txt");
            prepare(path, damaged);
            ggtest::FaultyFileOps faulty(int(at), ggtest::FaultyFileOps::Fault::Fail);
            const bool flushed = writeNewValues(path, faulty);
            SCOPED_TRACE((damaged ? "damaged, " : "whole, ") + std::string("fails at ") + faulty.steps().at(at));
            ASSERT_TRUE(faulty.faulted());
            expectOldOrNew(dir, path, damaged, flushed);
        }
    }
}

// The same with the process ending at each step, as a kill or a power cut would end it.
TEST(Store, AProcessEndingAtAnyStepLeavesTheOldOrTheNewValues) {
    for (const bool damaged : {false, true}) {
        int crashes = 0;
        for (int at = 0;; ++at) {
            ggtest::TempDir dir;
            const std::string path = dir.file("store.txt");
            prepare(path, damaged);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ggtest::FaultyFileOps faulty(at, ggtest::FaultyFileOps::Fault::Exit);
                ::_exit(writeNewValues(path, faulty) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            SCOPED_TRACE((damaged ? "damaged, " : "whole, ") + std::string("ends at step ") + std::to_string(at));
            if (WEXITSTATUS(status) != ggtest::FaultyFileOps::kExitCode) {
                EXPECT_EQ(WEXITSTATUS(status), 0);  // ran to the end: every step has had its turn
                expectOldOrNew(dir, path, damaged, true);
                break;
            }
            ++crashes;
            expectOldOrNew(dir, path, damaged, false);
        }
        EXPECT_GE(crashes, damaged ? 20 : 13);
    }
}

// Two players on one store, flushing as fast as they can while a third reads: every read finds
// a whole file, and when both are done the file holds the last write of one of them.
TEST(Store, WritersOnOneStoreNeverTearEachOthersWrites) {
    ggtest::TempDir dir;
    const std::string path = dir.file("store.txt");
    constexpr int kWriters = 3, kFlushes = 60;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StoreRig rig(path);
            bool ok = true;
            for (int i = 1; i <= kFlushes; ++i) {
                rig.store->setInteger("writer", w);
                rig.store->setInteger("count", i);
                ok = rig.store->flush() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    gg::PosixFileOps fs;
    int reads = 0;
    for (bool running = true; running;) {
        running = false;
        for (pid_t child : children) {
            siginfo_t info{};  // looked at, not reaped: si_pid stays 0 while it runs
            running = running || (::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0);
        }
        std::map<std::string, int32_t> values;
        const auto state = gg::KeyValueStore::readFile(fs, path, values);
        ASSERT_NE(state, gg::KeyValueStore::FileState::Damaged);
        ASSERT_NE(state, gg::KeyValueStore::FileState::Unreadable);
        ++reads;
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const Values last = reload(path);
    EXPECT_EQ(last.at("count"), kFlushes);
    EXPECT_EQ(ggtest::readFile(path + ".bak"), ggtest::readFile(path));
    EXPECT_TRUE(otherFiles(dir).empty());
    EXPECT_GT(reads, 0);
}

}  // namespace
