#include "gg/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace gg {

namespace {

// The folder a file lies in ("." for a bare name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes, ReadError* error) {
    const auto fail = [error](bool missing, std::string reason) -> std::optional<std::string> {
        if (error) *error = ReadError{missing, std::move(reason)};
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
        return fail(false, "not a regular file");
    }
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(false, "too large: " + std::to_string(st.st_size) + " bytes (at most " + std::to_string(maxBytes) + ")");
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
            return fail(false, "too large: more than " + std::to_string(maxBytes) + " bytes");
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

std::optional<std::string> PosixFileOps::read(const std::string& path) {
    return readRegularFile(path, std::numeric_limits<size_t>::max());
}

bool PosixFileOps::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int PosixFileOps::create(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? -1 : fd;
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

bool writeFileAtomically(FileOps& fs, const std::string& path, const std::string& data) {
    const std::string temp = path + ".tmp";
    const int handle = fs.create(temp);
    if (handle < 0) {
        fs.remove(temp);  // a create that failed half-way may have left it
        return false;
    }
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
