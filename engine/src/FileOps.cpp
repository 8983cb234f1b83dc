#include "gg/FileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#endif

#include <csignal>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace gg {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string temporaryPrefix(const std::string& path) { return path + ".tmp-"; }

std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes, ReadError* error) {
    using Refusal = ReadError::Refusal;
    const auto fail = [error](bool missing, std::string reason,
                              Refusal refusal = Refusal::None) -> std::optional<std::string> {
        if (error) *error = ReadError{missing, std::move(reason), refusal};
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        return fail(e == ENOENT || e == ENOTDIR, std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(false, std::strerror(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(false, "not a regular file", Refusal::NotRegular);
    }
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(false, "too large: " + std::to_string(st.st_size) + " bytes (at most " + std::to_string(maxBytes) + ")",
                    Refusal::TooLarge);
    }
    std::string data;
    data.reserve(size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return fail(false, std::strerror(e));
        }
        if (size_t(n) > maxBytes - data.size()) {  // it grew while being read
            ::close(fd);
            return fail(false, "too large: more than " + std::to_string(maxBytes) + " bytes", Refusal::TooLarge);
        }
        data.append(buffer, size_t(n));
    }
    ::close(fd);
    return data;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> PosixFileOps::read(const std::string& path, size_t maxBytes, ReadError* error) {
    return readRegularFile(path, maxBytes, error);
}

bool PosixFileOps::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int PosixFileOps::createTemporary(const std::string& prefix, std::string& path) {
    std::string name = prefix + "XXXXXX";
    int fd;
    do {
        fd = ::mkostemp(name.data(), O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // mkostemp makes the file private to its owner; the files it replaces were not.
    (void)::fchmod(fd, 0644);
    path = std::move(name);
    return fd;
}

bool PosixFileOps::write(int handle, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(handle, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool PosixFileOps::sync(int handle) { return ::fsync(handle) == 0; }

bool PosixFileOps::close(int handle) { return ::close(handle) == 0; }

bool PosixFileOps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileOps::keepAs(const std::string& from, const std::string& keep) {
    if (::link(from.c_str(), keep.c_str()) == 0) return true;
    if (errno == EEXIST || errno == ENOENT) return false;
    // No hard links here (some file systems have none): move it, still never over another file.
#if defined(__linux__) && defined(SYS_renameat2)
    // The system call itself: Android's C library has no renameat2() below API level 30.
    constexpr unsigned kRenameNoReplace = 1;  // RENAME_NOREPLACE of <linux/fs.h>
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, keep.c_str(), kRenameNoReplace) == 0) return true;
    if (errno != ENOSYS) return false;
    // A kernel older than 3.15: as below.
#endif
    // No atomic no-replace rename (the browser's file system, an old kernel): look first. Only
    // one process writes there, so nothing can come between the look and the move.
    struct stat st;
    if (::lstat(keep.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), keep.c_str()) == 0;
}

bool PosixFileOps::syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool PosixFileOps::makeDirectories(const std::string& dir) {
    if (dir.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec);
}

bool PosixFileOps::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::vector<std::string> PosixFileOps::list(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

namespace {

// The process that last took the lock wrote its number into the lock file.
long lockHolder(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

// Whether a process is stopped (SIGSTOP, a debugger): it holds what it holds until someone
// continues it, which may be never.
bool isStopped(long pid) {
    const std::optional<std::string> stat = readRegularFile("/proc/" + std::to_string(pid) + "/stat", 4096);
    if (!stat) return false;
    const size_t paren = stat->rfind(')');  // the name in parentheses may hold anything
    return paren != std::string::npos && paren + 2 < stat->size() &&
           ((*stat)[paren + 2] == 'T' || (*stat)[paren + 2] == 't');
}

}  // namespace

int PosixFileOps::lock(const std::string& path, std::string* why) {
    const auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return -1;
    };
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail("cannot open the lock file '" + path + "': " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("the lock file '" + path + "' is not a regular file");
    }
    // Writers hold the lock only for one small write. A holder that is stopped lets go only when
    // continued, so there is no waiting on it; one that does not let go within two seconds is
    // hung, and waiting on it for ever would hang this process too. A holder that died let go
    // when it died: the kernel drops the locks of a process that ends.
    constexpr int kTries = 200;
    for (int i = 0; i < kTries; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const std::string pid = std::to_string(long(::getpid())) + "\n";
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
                // Only the number of the holder is missing; the lock itself holds.
            }
            return fd;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int e = errno;
            ::close(fd);
            return fail("cannot lock '" + path + "': " + std::strerror(e));
        }
        if (i % 10 == 0) {
            if (const long holder = lockHolder(fd); holder != 0 && isStopped(holder)) {
                ::close(fd);
                return fail("the lock '" + path + "' is held by process " + std::to_string(holder) + ", which is stopped");
            }
        }
        ::usleep(10000);
    }
    const long holder = lockHolder(fd);
    ::close(fd);
    return fail("the lock '" + path + "' is held by " +
                (holder != 0 ? "process " + std::to_string(holder) : std::string("another process")) +
                ", which has not let go for two seconds");
}

void PosixFileOps::unlock(int handle) {
    (void)::flock(handle, LOCK_UN);
    ::close(handle);
}

void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Past a file-size limit (ulimit -f) a write would end the process with SIGXFSZ; ignored,
        // the write fails with EFBIG and says so like any other failed write. A handler the host
        // installed stays.
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
    });
}

bool writeFileAtomically(FileOps& fs, const std::string& path, const std::string& data, std::string* why) {
    ignoreFileSizeSignal();
    const auto fail = [why](const char*, int error) {
        if (why) *why = error != 0 ? std::strerror(error) : "the write failed";
        return false;
    };
    std::string temp;
    errno = 0;
    const int handle = fs.createTemporary(temporaryPrefix(path), temp);
    if (handle < 0) return fail("cannot create a temporary file", errno);
    errno = 0;
    const char* step = nullptr;
    if (!fs.write(handle, data)) step = "cannot write";
    else if (!fs.sync(handle)) step = "cannot sync";
    const int writeError = errno;
    errno = 0;
    if (!fs.close(handle) && !step) step = "cannot close";
    int error = step ? (writeError != 0 ? writeError : errno) : 0;
    if (!step) {
        errno = 0;
        if (!fs.rename(temp, path)) {
            step = "cannot rename the temporary file into place";
            error = errno;
        }
    }
    if (step) {
        fs.remove(temp);
        return fail(step, error);
    }
    // The new contents are in place; without the folder sync they may not survive a power cut,
    // so the write is not reported as done.
    errno = 0;
    if (!fs.syncDirectory(folderOf(path))) return fail("cannot sync the folder", errno);
    return true;
}

}  // namespace gg
