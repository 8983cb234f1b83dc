#include "gg/FileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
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

int PosixFileOps::lock(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // Writers hold the lock only for one small write; a holder that does not let go within a
    // few seconds is stopped or hung, and waiting on it for ever would hang this process too.
    constexpr int kTries = 500;
    for (int i = 0; i < kTries; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        ::usleep(10000);
    }
    ::close(fd);
    return -1;
}

void PosixFileOps::unlock(int handle) {
    (void)::flock(handle, LOCK_UN);
    ::close(handle);
}

bool writeFileAtomically(FileOps& fs, const std::string& path, const std::string& data) {
    std::string temp;
    const int handle = fs.createTemporary(temporaryPrefix(path), temp);
    if (handle < 0) return false;
    const bool written = fs.write(handle, data) && fs.sync(handle);
    const bool closed = fs.close(handle);
    if (!written || !closed || !fs.rename(temp, path)) {
        fs.remove(temp);
        return false;
    }
    // The new contents are in place; without the folder sync they may not survive a power cut,
    // so the write is not reported as done.
    return fs.syncDirectory(folderOf(path));
}

}  // namespace gg
