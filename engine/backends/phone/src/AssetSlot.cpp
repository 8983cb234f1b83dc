/*
 * Forwards each request to the placed source; until there is one, reads fail as missing, no file
 * exists and a location is the bare file name.
 */
#include "gg/phone/AssetSlot.h"

namespace gg::phone {

std::optional<std::string> AssetSlot::read(const std::string& file, ReadError* error) {
    if (source_) return source_->read(file, error);
    if (error) {
        error->missing = true;
        error->reason = "the app has not said where its assets are";
    }
    return std::nullopt;
}

bool AssetSlot::exists(const std::string& file) { return source_ && source_->exists(file); }

std::string AssetSlot::location(const std::string& file) const { return source_ ? source_->location(file) : file; }

}  // namespace gg::phone
