#pragma once
// Files in the browser: the POSIX calls over Emscripten's file system, where the store's folder
// is mounted from IndexedDB (IDBFS). The store writes a new file and renames it over the old
// one; once the rename is done the page copies the folder to IndexedDB in one transaction, so a
// tab closed at any moment keeps either the old values or the new ones.

#include <cstdint>

#include "gg/FileOps.h"

namespace gg::web {

class WebFileOps final : public PosixFileOps {
public:
    /// Renames, and gives the renamed file a modification time after every earlier one: the
    /// copy to IndexedDB tells changed files by their time in milliseconds, so two writes
    /// within one millisecond would look alike and the second would never be kept.
    bool rename(const std::string& from, const std::string& to) override;
    /// The folder sync of an atomic write: also asks the page to persist the store's folder.
    bool syncDirectory(const std::string& dir) override;

private:
    int64_t lastStampMs_ = 0;
};

}  // namespace gg::web
