// The shared test harness: spawns the player, feeds the script, collects output and trace.

#include "ggtest/Driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

// Starts the player as a headless child process, feeds it a script on standard input and turns the
// trace file it leaves into JSON that tests can query. runGame fills in missing options, hands the
// command line to runProcess, and parses the trace once the child has ended; the Run members then
// filter those lines by their "ev" value. Temporary files come from one root folder per process,
// with a subfolder for each test. A failed start, a timeout or a bad trace line is reported to
// gtest, and the caller still gets a Run.
extern char** environ;

namespace ggtest {
namespace {

namespace fs = std::filesystem;

/// The process-wide temp root; removed at exit when every test passed (GGTEST_KEEP keeps it).
class TempRoot {
public:
    TempRoot() {
        const char* tmp = std::getenv("TMPDIR");
        // The process id keeps test programs that run at the same time in separate folders. An
        // empty TMPDIR counts as unset.
        root_ = fs::path(tmp && *tmp ? tmp : "/tmp") / ("ggtest-" + std::to_string(::getpid()));
        fs::create_directories(root_);
    }
    ~TempRoot() {
        if (std::getenv("GGTEST_KEEP")) return;
        if (!::testing::UnitTest::GetInstance()->Passed()) return;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    [[nodiscard]] const fs::path& root() const { return root_; }
    // Paths already given out by tempPath. The file may not exist yet, so a look at the disk alone
    // could hand out the same path twice.
    std::set<std::string> handedOut;

private:
    fs::path root_;
};

TempRoot& tempRoot() {
    static TempRoot root;
    return root;
}

/// "Suite.Test" of the running test (slashes of parameterised names made safe), or "global".
std::string currentTestFolder() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // gtest has no current test during suite or global set-up.
    if (!info) return "global";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // "Game/Screenshot.MatchesGolden/main_menu" becomes "Game_Screenshot.MatchesGolden_main_menu",
    // one folder rather than three nested ones.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

bool argsContain(const std::vector<std::string>& args, std::string_view option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

/// The value after the last occurrence of option, or "".
std::string optionValue(const std::vector<std::string>& args, std::string_view option) {
    std::string value;
    // An option that is the very last argument has no value and is passed over.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == option) value = args[i + 1];
    return value;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

double timeoutSeconds() {
    const char* v = std::getenv("GGTEST_TIMEOUT");
    // atof gives 0 for text that is not a number, so that, zero and negative values all fall back
    // to 300 seconds.
    double t = v ? std::atof(v) : 0.0;
    return t > 0 ? t : 300.0;
}

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
    bool timedOut = false;
    std::string spawnError;
};

/// Runs argv with input on its standard input; reads both outputs as they come so that no pipe
/// fills up, and kills the child after the timeout.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input) {
    ProcessResult r;
    ::signal(SIGPIPE, SIG_IGN);  // the child may exit without reading all of its input

    int in[2], out[2], err[2];
    // Close-on-exec keeps the child from inheriting the spare pipe ends. If it held the write end
    // of its own input, it would never see end of file there. The copies made by dup2 stay open.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        r.spawnError = std::string("pipe: ") + std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    std::vector<char*> cargv;
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a path. It returns the error number
    // instead of setting errno, hence strerror(rc) below.
    int rc = ::posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (rc != 0) {
        r.spawnError = "cannot start " + argv[0] + ": " + std::strerror(rc);
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        return r;
    }

    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    // The input pipe is non-blocking: a script larger than the pipe's buffer goes out in pieces,
    // and this counts the bytes sent, while the outputs are still being read.
    size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        ::close(inFd);
        inFd = -1;
    }
    int outFd = out[0], errFd = err[0];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds());
    char buf[65536];

    // Runs until both outputs reach end of file, which can only happen because the parent has
    // closed its own copies of their write ends.
    while (outFd >= 0 || errFd >= 0) {
        pollfd fds[3];
        int n = 0;
        // Slots in fds for this round, -1 for a closed pipe. Once the input is closed, stdout
        // moves to slot 0 and stderr to slot 1.
        int iIn = -1, iOut = -1, iErr = -1;
        if (inFd >= 0) { iIn = n; fds[n++] = {inFd, POLLOUT, 0}; }
        if (outFd >= 0) { iOut = n; fds[n++] = {outFd, POLLIN, 0}; }
        if (errFd >= 0) { iErr = n; fds[n++] = {errFd, POLLIN, 0}; }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            r.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        // On a one-second wake-up with nothing ready, all revents are 0, so the steps below do
        // nothing and the deadline is checked again.
        int ready = ::poll(fds, nfds_t(n), int(std::min<long long>(left.count(), 1000)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (iIn >= 0 && (fds[iIn].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t w = ::write(inFd, input.data() + written, input.size() - written);
            if (w > 0) written += size_t(w);
            // A full pipe or an interrupted call is tried again next round; other errors, such as
            // the child having closed its input, end the writing. Closing after the last byte
            // tells the player that the script is over.
            if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                ::close(inFd);
                inFd = -1;
            }
        }
        auto drain = [&](int idx, int& fd, std::string& dest) {
            // A hang-up still leads to a read, since buffered output may remain; only a read of 0
            // bytes marks the end.
            if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLERR | POLLHUP))) return;
            ssize_t got = ::read(fd, buf, sizeof buf);
            if (got > 0) {
                dest.append(buf, size_t(got));
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                ::close(fd);
                fd = -1;
            }
        };
        drain(iOut, outFd, r.out);
        drain(iErr, errFd, r.err);
    }
    for (int fd : {inFd, outFd, errFd})
        if (fd >= 0) ::close(fd);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal is mapped as shells do: SIGKILL (9), also used for the timeout, gives 137.
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) r.exitCode = 128 + WTERMSIG(status);
    return r;
}

}  // namespace

// Returns copies in trace order. Lines that are not objects are skipped because value() would
// throw on them; it also throws when "ev" is present but not a string.
std::vector<nlohmann::json> Run::events(std::string_view ev) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : trace)
        if (line.is_object() && line.value("ev", "") == ev) found.push_back(line);
    return found;
}

std::vector<std::string> Run::logs() const {
    std::vector<std::string> texts;
    for (const nlohmann::json& line : events("log")) texts.push_back(line.value("text", ""));
    return texts;
}

bool Run::hasLog(std::string_view text) const { return countLog(text) > 0; }

// Counts exact matches of the whole text, not substrings.
size_t Run::countLog(std::string_view text) const {
    size_t n = 0;
    for (const std::string& t : logs())
        if (t == text) ++n;
    return n;
}

std::vector<nlohmann::json> Run::dumps() const { return events("dump"); }

// Null when the trace holds no dump; findNode accepts that and returns null too.
nlohmann::json Run::lastDump() const {
    std::vector<nlohmann::json> all = dumps();
    return all.empty() ? nlohmann::json() : all.back();
}

// Depth-first search that tests a node before its children and returns a copy of the first match,
// or null. A whole dump is entered through its "root".
nlohmann::json findNode(const nlohmann::json& dumpOrNode, std::string_view name) {
    if (!dumpOrNode.is_object()) return {};
    if (auto root = dumpOrNode.find("root"); root != dumpOrNode.end()) return findNode(*root, name);
    if (auto n = dumpOrNode.find("name"); n != dumpOrNode.end() && n->is_string() && *n == name)
        return dumpOrNode;
    if (auto children = dumpOrNode.find("children"); children != dumpOrNode.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            if (nlohmann::json hit = findNode(child, name); !hit.is_null()) return hit;
    return {};
}

std::string playerPath() {
    if (const char* p = std::getenv("GGTEST_PLAYER_PATH"); p && *p) return p;
    return GGTEST_PLAYER;
}

std::string tempPath(std::string_view name) {
    TempRoot& root = tempRoot();
    fs::path dir = root.root() / currentTestFolder();
    fs::create_directories(dir);
    // Repeated requests for "store.txt" give "store.txt", "2-store.txt", "3-store.txt"; the number
    // goes in front so the extension survives. The file itself is not created.
    for (int i = 1;; ++i) {
        std::string file = i == 1 ? std::string(name) : std::to_string(i) + "-" + std::string(name);
        std::string path = (dir / file).string();
        if (!root.handedOut.count(path) && !fs::exists(path)) {
            root.handedOut.insert(path);
            return path;
        }
    }
}

nlohmann::json readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Malformed JSON gives a discarded value, which is_discarded() detects, whereas a file that
    // cannot be opened gives null.
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

Run runGame(const std::vector<std::string>& args, const std::string& script) {
    std::string player = playerPath();
    std::vector<std::string> argv{player, "--headless"};
    // The path is needed here as well as in the player, because the trace is read back from it
    // after the run.
    std::string tracePath = optionValue(args, "--trace");
    if (tracePath.empty()) {
        tracePath = tempPath("trace.jsonl");
        argv.insert(argv.end(), {"--trace", tracePath});
    }
    if (!argsContain(args, "--assets")) argv.insert(argv.end(), {"--assets", GG_ASSET_DIR});
    if (!argsContain(args, "--store")) argv.insert(argv.end(), {"--store", tempPath("store.txt")});
    if (!argsContain(args, "--seed")) argv.insert(argv.end(), {"--seed", "1"});
    argv.insert(argv.end(), args.begin(), args.end());

    Run run;
    if (player.empty()) {
        ADD_FAILURE() << "the glimmerglow player is not part of this build";
        run.exitCode = -1;
        return run;
    }
    ProcessResult p = runProcess(argv, script);
    if (!p.spawnError.empty()) ADD_FAILURE() << p.spawnError;
    if (p.timedOut) ADD_FAILURE() << "the player did not finish within " << timeoutSeconds() << " s (GGTEST_TIMEOUT)";
    run.exitCode = p.exitCode;
    run.out = std::move(p.out);
    run.err = std::move(p.err);
    // Read even after a timeout or failed start, so a test can still see what was traced; a
    // missing file gives an empty trace.
    run.traceText = readWholeFile(tracePath);

    std::istringstream lines(run.traceText);
    std::string line;
    // The count includes blank and rejected lines, so a reported number matches the line in the
    // trace file.
    for (size_t number = 1; std::getline(lines, line); ++number) {
        if (line.empty()) continue;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) {
            ADD_FAILURE() << "trace line " << number << " is not JSON: " << line;
            continue;
        }
        run.trace.push_back(std::move(j));
    }
    return run;
}

}  // namespace ggtest
