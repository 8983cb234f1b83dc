#include "gg/KeyValueStore.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "gg/FileOps.h"
#include "gg/Log.h"
#include "gg/Trace.h"

namespace gg {

// The file is text:
//   glimmerglow-store 1
//   key=value            one line per key, keys in ascending byte order, values in decimal
//   end <count> <fnv1a>  the number of key lines and the FNV-1a 32-bit hash (8 hex digits)
//                        of every byte before this line
// Every line ends with '\n'. Anything else is a damaged file.

namespace {

constexpr std::string_view kHeader = "glimmerglow-store 1\n";

uint32_t fnv1a32(std::string_view bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A decimal integer exactly as serialize() writes it: no sign but '-', no leading zeros, no "-0".
bool parseCanonicalInt(std::string_view text, int64_t min, int64_t max, int64_t& out) {
    if (text.empty() || text.size() > 20) return false;
    const bool negative = text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || (negative && digits == "0"))
        return false;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path, FileOps& fs, Log& log, Trace& trace)
    : path_(std::move(path)), fs_(fs), log_(log), trace_(trace) {
    if (path_.empty()) return;
    std::string why;
    const FileState state = readFile(fs_, path_, values_, &why);
    // A device, a folder or a pipe where the store or its backup belongs is no store of ours: it
    // is neither read, nor moved, nor replaced. The values live in memory only.
    const std::string backup = backupPath(path_);
    std::map<std::string, int32_t> unused;
    const bool backupRefused = readFile(fs_, backup, unused) == FileState::NotRegular;
    if (state == FileState::NotRegular || backupRefused) {
        log_.print(LogPriority::Warn, "engine", "store file '%s' is not a regular file; the values are kept in memory only",
                   (backupRefused ? backup : path_).c_str());
        values_.clear();
        path_.clear();
        return;
    }
    if (state == FileState::Damaged || state == FileState::Unreadable) recover(state, why);
    else if (state == FileState::Absent) readBackupOfMissingFile();
}

KeyValueStore::~KeyValueStore() {
    // Values a flush could not write are written now, the last chance.
    if (pending_) (void)writePending(true);
}

void KeyValueStore::readBackupOfMissingFile() {
    // Nothing there is a first start, unless a backup survived the file (a crash or a cleaner
    // took the file alone): then the backup is the store.
    const std::string backup = backupPath(path_);
    std::string why;
    const FileState state = readFile(fs_, backup, values_, &why);
    if (state == FileState::Absent) return;
    const int lock = fs_.lock(lockPath(path_));
    if (state == FileState::Good) {
        log_.print(LogPriority::Warn, "engine", "store file '%s' is missing; read the backup '%s'", path_.c_str(),
                   backup.c_str());
        if (!fs_.exists(path_)) (void)writeFileAtomically(fs_, path_, serialize(values_));
    } else if (setAsideDamaged(backup, state, why)) {
        (void)fs_.remove(backup);  // kept under its damaged name; the next start does not meet it again
    }
    if (lock >= 0) fs_.unlock(lock);
}

void KeyValueStore::recover(FileState state, const std::string& why) {
    values_.clear();
    // Under the writers' lock, so that no flush of another player replaces the file meanwhile;
    // without it (a stuck holder) the recovery still runs.
    const int lock = fs_.lock(lockPath(path_));
    const bool kept = setAsideDamaged(path_, state, why);
    const std::string backup = backupPath(path_);
    std::string backupWhy;
    const FileState backupState = readFile(fs_, backup, values_, &backupWhy);
    if (backupState == FileState::Good) {
        log_.print(LogPriority::Warn, "engine", "store file '%s': read the backup '%s'", path_.c_str(), backup.c_str());
        // The file gets the backup's contents back, so that the next start finds it whole. Only
        // once the damaged one is kept elsewhere: it is never overwritten.
        if (kept) (void)writeFileAtomically(fs_, path_, serialize(values_));
    } else {
        // A damaged backup is kept like a damaged file: the next flush must not write over it.
        if (backupState != FileState::Absent && setAsideDamaged(backup, backupState, backupWhy)) (void)fs_.remove(backup);
        log_.print(LogPriority::Warn, "engine", "store file '%s': no usable backup; starting empty", path_.c_str());
        if (kept) (void)fs_.remove(path_);
    }
    if (lock >= 0) fs_.unlock(lock);
}

bool KeyValueStore::setAsideDamaged(const std::string& file, FileState state, const std::string& why) {
    const std::string kept = setAside(file);
    if (kept.empty()) stillToSetAside_.push_back(file);
    const std::string fate = kept.empty() ? "it cannot be set aside" : "set aside as '" + kept + "'";
    if (state == FileState::Damaged)
        log_.print(LogPriority::Warn, "engine", "store file '%s' is damaged; %s", file.c_str(), fate.c_str());
    else
        log_.print(LogPriority::Warn, "engine", "store file '%s' cannot be read (%s); %s", file.c_str(), why.c_str(),
                   fate.c_str());
    return !kept.empty();
}

std::string KeyValueStore::setAside(const std::string& file) {
    constexpr int kMostDamagedFiles = 1000;
    for (int n = 1; n <= kMostDamagedFiles; ++n) {
        const std::string keep = damagedPath(file, n);
        if (fs_.exists(keep)) continue;
        if (fs_.keepAs(file, keep)) return keep;
        if (!fs_.exists(keep)) return {};  // it failed for another reason than the name being taken
    }
    return {};
}

KeyValueStore::FileState KeyValueStore::readFile(FileOps& fs, const std::string& path,
                                                 std::map<std::string, int32_t>& out, std::string* why) {
    out.clear();
    ReadError error;
    const std::optional<std::string> text = fs.read(path, kMaxStoreBytes, &error);
    if (!text) {
        if (error.missing) return FileState::Absent;
        if (why) *why = error.reason;
        return error.refusal == ReadError::Refusal::NotRegular ? FileState::NotRegular : FileState::Unreadable;
    }
    if (!parse(*text, out)) {
        out.clear();
        return FileState::Damaged;
    }
    return FileState::Good;
}

bool KeyValueStore::writeFiles(FileOps& fs, const std::string& path, const std::map<std::string, int32_t>& values,
                               bool backupOnly, std::string* why) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && !fs.makeDirectories(folder)) {
        if (why) *why = "cannot make the folder '" + folder + "'";
        return false;
    }
    const int lock = fs.lock(lockPath(path), why);
    if (lock < 0) return false;
    // Every writer holds the lock while its temporary file exists, so under the lock any
    // temporary file of this store is one that a killed writer left behind.
    const std::string backup = backupPath(path);
    const std::string prefixes[] = {std::filesystem::path(temporaryPrefix(path)).filename().string(),
                                    std::filesystem::path(temporaryPrefix(backup)).filename().string()};
    const std::string dir = folderOf(path);
    for (const std::string& name : fs.list(dir))
        for (const std::string& prefix : prefixes)
            if (name.compare(0, prefix.size(), prefix) == 0) (void)fs.remove(dir + "/" + name);
    // The backup first: a crash between the two leaves the old file, still whole.
    const std::string text = serialize(values);
    const bool ok = writeFileAtomically(fs, backup, text, why) && (backupOnly || writeFileAtomically(fs, path, text, why));
    fs.unlock(lock);
    return ok;
}

int32_t KeyValueStore::getInteger(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool KeyValueStore::contains(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::setInteger(const std::string& key, int32_t value) {
    if (!validKey(key)) {
        log_.print(LogPriority::Warn, "engine", "store key '%s' refused: keys are non-empty, without '=', spaces or control characters",
                   key.c_str());
        return;
    }
    values_[key] = value;
    TraceEvent e{"store_set", {}};
    e.add("key", key).add("value", int64_t(value));
    trace_.emit(e);
}

bool KeyValueStore::flush() {
    trace_.emit(TraceEvent{"store_flush", {}});
    if (path_.empty()) return true;
    return writePending(false);
}

bool KeyValueStore::flushPending() { return !pending_ || writePending(false); }

bool KeyValueStore::writePending(bool last) {
    std::string why;
    if (!stillToSetAside_.empty()) {
        // A damaged file that could not be kept elsewhere at start is never written over.
        const int lock = fs_.lock(lockPath(path_), &why);
        if (lock >= 0) {
            std::vector<std::string> left;
            for (const std::string& file : stillToSetAside_)
                if (fs_.exists(file) && setAside(file).empty()) left.push_back(file);
            stillToSetAside_ = std::move(left);
            fs_.unlock(lock);
            if (!stillToSetAside_.empty()) why = "the damaged file '" + stillToSetAside_.front() + "' cannot be set aside";
        }
    }
    if (stillToSetAside_.empty() && writeFiles(fs_, path_, values_, false, &why)) {
        if (pending_) log_.print(LogPriority::Warn, "engine", "store file '%s': the values kept are written", path_.c_str());
        pending_ = false;
        return true;
    }
    // The values stay in memory and are written at the next flush, when the game goes to the
    // background or at the end, whichever comes first.
    pending_ = true;
    log_.print(LogPriority::Warn, "engine", "cannot write store file '%s': %s; %s", path_.c_str(), why.c_str(),
               last ? "the values of this run are lost" : "the values are kept and written later");
    return false;
}

std::string KeyValueStore::serialize(const std::map<std::string, int32_t>& values) {
    std::string text(kHeader);
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    char end[48];
    std::snprintf(end, sizeof end, "end %zu %08" PRIx32 "\n", values.size(), fnv1a32(text));
    return text + end;
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, int32_t>& out) {
    const std::string_view all(text);
    if (all.substr(0, kHeader.size()) != kHeader) return false;
    std::map<std::string, int32_t> values;
    size_t pos = kHeader.size();
    const std::string* previousKey = nullptr;
    for (;;) {
        const size_t newline = all.find('\n', pos);
        if (newline == std::string_view::npos) return false;  // no end line, or a cut-off line
        const std::string_view line = all.substr(pos, newline - pos);
        if (line.substr(0, 4) == "end ") {
            if (newline + 1 != all.size()) return false;  // bytes after the end line
            const std::string_view rest = line.substr(4);
            const size_t space = rest.find(' ');
            if (space == std::string_view::npos) return false;
            int64_t count = 0;
            if (!parseCanonicalInt(rest.substr(0, space), 0, INT64_MAX, count) || size_t(count) != values.size())
                return false;
            const std::string_view hash = rest.substr(space + 1);
            char expected[9];
            std::snprintf(expected, sizeof expected, "%08" PRIx32, fnv1a32(all.substr(0, pos)));
            if (hash != expected) return false;
            out = std::move(values);
            return true;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string key(line.substr(0, eq));
        int64_t value = 0;
        if (!validKey(key) || !parseCanonicalInt(line.substr(eq + 1), INT32_MIN, INT32_MAX, value)) return false;
        if (previousKey && !(*previousKey < key)) return false;  // out of order or repeated
        previousKey = &values.emplace(key, int32_t(value)).first->first;
        pos = newline + 1;
    }
}

bool KeyValueStore::validKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c <= ' ' || c == '=' || c == 0x7f) return false;
    return true;
}

}  // namespace gg
