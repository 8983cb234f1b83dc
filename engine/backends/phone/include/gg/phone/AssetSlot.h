#pragma once
// The engine's asset source on a phone: the engine is made when the library is loaded, and the
// app says where its assets are afterwards (its asset manager; a folder off the phone).

#include <memory>
#include <string>

#include "gg/AssetSource.h"

namespace gg::phone {

/// Reads through the source placed in it; with none placed yet, every file is missing.
class AssetSlot : public AssetSource {
public:
    /// From now on files are read from source (null: from nowhere).
    void place(std::unique_ptr<AssetSource> source) { source_ = std::move(source); }
    [[nodiscard]] bool placed() const { return source_ != nullptr; }

    [[nodiscard]] std::optional<std::string> read(const std::string& file, ReadError* error = nullptr) override;
    [[nodiscard]] bool exists(const std::string& file) override;
    [[nodiscard]] std::string location(const std::string& file) const override;

private:
    std::unique_ptr<AssetSource> source_;
};

#ifdef __ANDROID__
/// The files of an APK's assets folder through the NDK's asset manager (AAssetManager*, kept by
/// the app's Java AssetManager for the life of the process).
[[nodiscard]] std::unique_ptr<AssetSource> makeAndroidAssetSource(void* assetManager);
#endif

}  // namespace gg::phone
