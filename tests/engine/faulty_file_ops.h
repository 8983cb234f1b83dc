#pragma once
// A file layer that faults at one chosen step: every step that changes the file system (create,
// write, sync, close, rename, keep, folder sync, remove, lock, make folders) is numbered from 0
// as it happens, and the chosen one either fails or ends the process there. Ending the process
// is meant for a forked child: the parent then looks at what a crash at that moment left.

#include <unistd.h>

#include <string>
#include <vector>

#include "gg/FileOps.h"

namespace ggtest {

class FaultyFileOps : public gg::PosixFileOps {
public:
    enum class Fault {
        None,  ///< count the steps only
        Fail,  ///< the step fails (a write writes half first, a close still frees the handle)
        Exit,  ///< the process ends at the step (a write writes half first) with kExitCode
    };
    static constexpr int kExitCode = 42;

    explicit FaultyFileOps(int faultAt = -1, Fault fault = Fault::None) : faultAt_(faultAt), fault_(fault) {}

    /// Steps taken so far, and what each was ("write store.txt.tmp-Ab12Cd").
    [[nodiscard]] const std::vector<std::string>& steps() const { return steps_; }
    [[nodiscard]] bool faulted() const { return faulted_; }

    int createTemporary(const std::string& prefix, std::string& path) override {
        if (at("create " + prefix)) return -1;
        return PosixFileOps::createTemporary(prefix, path);
    }
    bool write(int handle, const std::string& data) override {
        if (isNext()) (void)PosixFileOps::write(handle, data.substr(0, data.size() / 2));
        return !at("write") && PosixFileOps::write(handle, data);
    }
    bool sync(int handle) override { return !at("sync") && PosixFileOps::sync(handle); }
    bool close(int handle) override {
        if (at("close")) {
            (void)PosixFileOps::close(handle);
            return false;
        }
        return PosixFileOps::close(handle);
    }
    bool rename(const std::string& from, const std::string& to) override {
        return !at("rename " + from + " " + to) && PosixFileOps::rename(from, to);
    }
    bool keepAs(const std::string& from, const std::string& keep) override {
        return !at("keep " + from + " " + keep) && PosixFileOps::keepAs(from, keep);
    }
    bool syncDirectory(const std::string& dir) override { return !at("sync folder") && PosixFileOps::syncDirectory(dir); }
    bool makeDirectories(const std::string& dir) override {
        return !at("make folders") && PosixFileOps::makeDirectories(dir);
    }
    bool remove(const std::string& path) override { return !at("remove " + path) && PosixFileOps::remove(path); }
    int lock(const std::string& path, std::string* why = nullptr) override {
        return at("lock") ? -1 : PosixFileOps::lock(path, why);
    }

private:
    bool isNext() const { return int(steps_.size()) == faultAt_ && fault_ != Fault::None; }
    // Records a step; true when it must fail. Ends the process when that is the fault.
    bool at(std::string what) {
        const bool hit = isNext();
        steps_.push_back(std::move(what));
        if (!hit) return false;
        faulted_ = true;
        if (fault_ == Fault::Exit) ::_exit(kExitCode);
        return true;
    }
    int faultAt_;
    Fault fault_;
    bool faulted_ = false;
    std::vector<std::string> steps_;
};

}  // namespace ggtest
