// Bounded, non-blocking reading of the driver's input files.

#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "gg/FileOps.h"

namespace player {
namespace {

// Whole multiples of 1 MiB are shown in that unit, so 16777216 gives "16 MiB"; other sizes keep
// the exact byte count, as in "1000 bytes".
std::string sizeText(size_t bytes) {
    if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool readRegularFile(const std::string& path, size_t limit, std::string& text, std::string& why) {
    gg::ReadError error;
    std::optional<std::string> bytes = gg::readRegularFile(path, limit, &error);
    if (bytes) {
        text = std::move(*bytes);
        return true;
    }
    // None covers failures that are not refusals, where the system's own reason is passed on.
    switch (error.refusal) {
        case gg::ReadError::Refusal::NotRegular: why = "is not a regular file"; break;
        case gg::ReadError::Refusal::TooLarge: why = "is larger than " + sizeText(limit); break;
        case gg::ReadError::Refusal::None: why = error.reason; break;
    }
    return false;
}

bool absentOrRegular(const std::string& path, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // not there yet: it is created
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "is not a regular file";
        return false;
    }
    return true;
}

// Reads from the stream buffer directly, so it has to set the stream's state bits itself. With
// "ab" and no newline at the end, the first call returns true with eofbit set, and the next finds
// the stream no longer good and returns false.
bool readLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Tells an empty last line from the end of input: a lone newline counts as a line read.
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // One byte over the limit is kept as the sign of excess: with limit 3, "abcdef" is stored
        // as "abcd".
        if (line.size() <= limit) line.push_back(char(c));
    }
}

bool sameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code ec1, ec2;
    // Comparing the files themselves catches links with different names, which comparing paths
    // could miss.
    if (fs::exists(a, ec1) && fs::exists(b, ec2)) return fs::equivalent(a, b, ec1) && !ec1;
    // At least one file may not exist yet, so the paths are resolved as far as they exist and
    // normalised for the rest.
    return fs::weakly_canonical(fs::absolute(a), ec1) == fs::weakly_canonical(fs::absolute(b), ec2) && !ec1 && !ec2;
}

}  // namespace player
