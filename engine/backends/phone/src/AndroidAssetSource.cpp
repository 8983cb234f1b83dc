// The APK's assets through the NDK's asset manager. Built only for Android.
#ifdef __ANDROID__

#include <android/asset_manager.h>

#include "gg/phone/AssetSlot.h"

namespace gg::phone {
namespace {

// Reads whole files through an asset manager it does not own: the manager must outlive this
// source. Every asset opened is closed again before the method returns.
class AndroidAssetSource final : public AssetSource {
public:
    explicit AndroidAssetSource(AAssetManager* manager) : manager_(manager) {}

    std::optional<std::string> read(const std::string& file, ReadError* error) override {
        AAsset* asset = AAssetManager_open(manager_, file.c_str(), AASSET_MODE_BUFFER);
        if (asset == nullptr) {
            if (error) {
                error->missing = true;
                error->reason = "no such asset";
            }
            return std::nullopt;
        }
        const off64_t length = AAsset_getLength64(asset);
        // Checked before the buffer is allocated, so an oversized asset costs no memory.
        if (length < 0 || uint64_t(length) > kMaxAssetBytes) {
            AAsset_close(asset);
            if (error) error->reason = "larger than " + std::to_string(kMaxAssetBytes) + " bytes";
            return std::nullopt;
        }
        std::string bytes(size_t(length), '\0');
        size_t done = 0;
        // One read may return fewer bytes than asked for. For 10 bytes, reads of 6 and 4 complete
        // the file; 6 and then 0 (the end) or a negative value (an error) stop at 6, and the file
        // is refused rather than returned cut short.
        while (done < bytes.size()) {
            const int n = AAsset_read(asset, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        AAsset_close(asset);
        if (done != bytes.size()) {
            if (error) error->reason = "cannot be read to its end";
            return std::nullopt;
        }
        return bytes;
    }

    bool exists(const std::string& file) override {
        AAsset* asset = AAssetManager_open(manager_, file.c_str(), AASSET_MODE_UNKNOWN);
        if (asset == nullptr) return false;
        AAsset_close(asset);
        return true;
    }

    // The prefix is for this description only; opening uses the name without it.
    std::string location(const std::string& file) const override { return "assets/" + file; }

private:
    AAssetManager* manager_;
};

}  // namespace

// A null manager gives a null source, which the caller has to check for.
std::unique_ptr<AssetSource> makeAndroidAssetSource(void* assetManager) {
    if (assetManager == nullptr) return nullptr;
    return std::make_unique<AndroidAssetSource>(static_cast<AAssetManager*>(assetManager));
}

}  // namespace gg::phone

#endif  // __ANDROID__
