#pragma once
// Textures and the one texture cache every picture load goes through.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gg/Image.h"
#include "gg/Math.h"
#include "gg/Ref.h"
#include "gg/TextureAtlas.h"

namespace gg {

class AssetSource;
class RenderDevice;
class Log;
class PictureDecoder;
class TextureCache;
class Trace;

/// Where a picture that is not decoded yet gets decoded and packed: the cache that loaded it,
/// while the cache lives (a texture may outlive it).
struct TextureCacheLink : Ref {
    TextureCache* cache = nullptr;
};

/// A picture that nodes draw. Knows its size from the start; holds its file's bytes until it is
/// first drawn, then its decoded image and, once uploaded, a device texture: its own, or the one
/// of the atlas page the texture cache packed it into. With a picture source the pixels are not
/// kept twice: a packed picture lets them go to its page, one with a texture of its own once
/// they are uploaded (it decodes its file again should it upload once more). A picture of one
/// colour throughout (a screen-sized dimming layer) keeps a single pixel of it: drawn at any
/// size it shows exactly that colour. A decoded picture with a texture of its own keeps only
/// the block that holds its visible pixels and a rim of one clear pixel around them: its
/// texture repeats its edge pixels past its edges, so the rim stands for the clear margin cut
/// away and the picture draws as it would whole.
class Texture : public Ref {
public:
    /// A decoded picture.
    Texture(std::string file, Image image, PictureSource source = {});
    /// A checked picture file of width x height pixels, decoded (and packed by the linked cache)
    /// when it is first drawn.
    Texture(std::string file, int width, int height, std::string bytes, PictureSource source,
            RefPtr<TextureCacheLink> cache);
    ~Texture() override;

    /// The asset file it was loaded from ("" for built-in textures).
    [[nodiscard]] const std::string& file() const { return file_; }
    /// Size in pixels.
    [[nodiscard]] Size size() const { return {float(width_), float(height_)}; }
    /// Decodes the picture and has it packed, once, when that has not happened yet: what drawing
    /// it first does (uvRect and atlasPage tell where it lies only afterwards). False when it
    /// has nothing to draw: its data did not inflate (logged once), or, where the cache decodes
    /// in the background, it is being decoded (decoding()).
    bool prepareToDraw();
    /// True until the picture is decoded (or known not to inflate).
    [[nodiscard]] bool waitsForDecoding() const { return state_ == State::Waiting || state_ == State::Decoding; }
    /// True while a worker decodes it: a frame drawing it now misses it.
    [[nodiscard]] bool decoding() const { return state_ == State::Decoding; }
    /// The decoded pixels while the texture holds them (without a picture source always);
    /// empty before it is decoded and once they live on its atlas page or its device texture only.
    /// For a picture with a texture of its own, the block of it the texture holds (textureOrigin).
    [[nodiscard]] const Image& image() const { return image_; }
    /// The device texture that holds the picture (its atlas page's when packed), decoded and
    /// uploaded on first use with this device; 0 when there is nothing to draw.
    [[nodiscard]] uint32_t deviceHandle(RenderDevice& device);
    /// The picture's place in its device texture in texture coordinates (v = 0 at the top):
    /// the whole 0..1 for a texture of its own that holds all of it (past 0..1 where its
    /// clear margin was cut away).
    [[nodiscard]] Rect uvRect() const;
    /// The texture coordinates of a part of the picture given in its own pixels from the
    /// top-left corner, clamped to the picture.
    [[nodiscard]] Rect uvRect(Rect pixels) const;
    /// Where the block a texture of its own holds starts in the picture (the clear margin cut
    /// away above and to the left of it); 0, 0 when it holds the whole picture.
    [[nodiscard]] AtlasSpot textureOrigin() const { return origin_; }
    /// The atlas page holding the picture, or null for a texture of its own (or one not drawn yet).
    [[nodiscard]] const AtlasPage* atlasPage() const { return page_.get(); }
    /// Forgets the device texture (the device is going away).
    void releaseDeviceHandle();
    /// True for a picture of one colour throughout, held as one pixel of it.
    [[nodiscard]] bool oneColour() const { return oneColour_; }

private:
    friend class TextureCache;
    enum class State : uint8_t {
        Waiting,   ///< holds its file's bytes
        Decoding,  ///< its bytes went to the cache's worker
        Ready,     ///< decoded
        Broken,    ///< its data did not inflate: draws nothing
    };
    /// The picture's pixels now lie at spot (its top-left pixel) of page.
    void placeIn(RefPtr<AtlasPage> page, AtlasSpot spot);
    /// Lets the pixels go when they can be decoded again.
    void letPixelsGo();
    /// Takes the decoded picture (or, when it is null or of another size, turns broken) and
    /// lets the file's bytes go; true when it is ready.
    bool takeDecoded(std::optional<Image> image);
    /// Gives its place on its atlas page back and holds no page.
    void leavePage();
    /// Leaves its atlas page and waits again with its file's bytes: decoded and packed anew when
    /// next drawn.
    void unpack(std::string bytes);

    std::string file_;
    Image image_;
    int width_ = 0, height_ = 0;
    State state_ = State::Ready;
    std::string bytes_;  // the file until it is decoded
    PictureSource source_;
    RefPtr<TextureCacheLink> cache_;
    RenderDevice* device_ = nullptr;
    uint32_t handle_ = 0;
    RefPtr<AtlasPage> page_;
    AtlasSpot spot_;
    AtlasSpot origin_;  // of the block a texture of its own holds
    bool oneColour_ = false;
};

/// Loads pictures by asset file name, once each while anything holds them (a replaced screen's
/// pictures go with it: releaseUnused), reading their bytes from the asset source and checking
/// their structure at once; a missing or broken picture gives null and is logged once. A picture
/// is decoded in memory when it is first drawn: then pictures of at most AtlasPage::kMaxPicture
/// pixels a side (and the white texture) are packed into shared atlas pages, each into the first
/// page with room, so that pages hold only what has been drawn.
class TextureCache {
public:
    /// Reads pictures from assets and reports them to trace and log; all three outlive the cache.
    TextureCache(AssetSource& assets, Trace& trace, Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of an asset file, or null.
    [[nodiscard]] Texture* addImage(const std::string& file);
    /// The texture of an asset file loaded ahead of its first use (a picture a screen swaps in
    /// or a popup shows later), as addImage loads it but unreported: the first addImage of the
    /// file reports it, or its failure, as if it were loaded then, so that loading ahead changes
    /// nothing a trace or log shows. Null when it cannot be loaded.
    [[nodiscard]] Texture* preload(const std::string& file);
    /// Decodes and sends to the device the pictures loaded and not on it yet (a screen's hidden
    /// nodes, those parked outside the frame, those loaded ahead), in the order they were
    /// loaded, decoding for up to budgetSeconds (at least one picture): a screen's pictures
    /// then go up with its entry rather than in the frame that first shows them. Decoding in the
    /// background, they are handed to the worker and sent once received. A platform calls it
    /// after each frame it shows on its lasting device (Session::prepareAhead).
    void prepareAhead(RenderDevice& device, double budgetSeconds);
    /// Pictures prepareAhead has still to look at (loaded since, or not decoded yet).
    [[nodiscard]] size_t waitingForDevice() const { return ahead_.size(); }
    /// A 1x1 opaque white texture for solid colours; on the first atlas page.
    [[nodiscard]] Texture* whiteTexture();
    /// Lets go of the pictures (and the atlas pages) nothing else holds; loading one again
    /// decodes it again. The white texture goes with a page that holds nothing else (it is
    /// made again when next asked for). A page left holding little (the few pictures a screen
    /// shares with the one it replaced) goes too: those pictures are read again and packed with
    /// the pictures drawn next. Failures stay remembered (and logged once).
    void releaseUnused();
    /// Drops every device texture (before the render device is destroyed).
    void releaseDeviceTextures();
    /// Drops all cached pictures, the white texture and the atlas pages (a page lives on while
    /// a texture on it is held); pictures loaded afterwards go into new pages.
    void clear();
    /// Decodes pictures first drawn on a worker thread from now on (a window whose frames must
    /// not wait for them; headless runs and screenshots stay synchronous, so results are exact).
    /// A frame then misses a picture until it is decoded (RenderQueue::complete). Off: joins the
    /// worker; pictures in flight are decoded on the spot.
    void decodeInBackground(bool on);
    /// Packs the pictures the worker has finished, for up to budgetSeconds (at least one).
    void receiveDecoded(double budgetSeconds);
    /// Waits for every picture on the worker and packs them all: for a frame that would rather
    /// wait for its pictures than be drawn without them.
    void awaitDecoded();
    /// Pictures handed to the worker and not received yet.
    [[nodiscard]] size_t decodesInFlight() const { return inFlight_.size(); }
    /// The atlas pages opened so far, in order.
    [[nodiscard]] const std::vector<RefPtr<AtlasPage>>& atlasPages() const { return pages_; }

private:
    friend class Texture;
    /// Decodes a waiting texture's bytes and packs it (a failure is logged), or hands them to
    /// the worker when decoding in the background.
    void decode(Texture& texture);
    /// Takes a decoded picture (or its failure) into its texture: packed, or logged.
    void finishDecoding(Texture& texture, std::optional<Image> image, const std::string& error);
    /// A result of the worker's: finished for its texture, if that still waits for it.
    void receive(uint64_t job, std::optional<Image> image, const std::string& error);
    /// A texture going away while its decode is in flight: its result is dropped.
    void forget(Texture& texture);
    void pack(Texture& texture);
    /// Unpacks the pictures of pages far taller than their pictures need, so that the pages can go.
    void unpackSparsePages();
    /// Loads a picture (null: it cannot be), reporting it or not; why it failed in error.
    [[nodiscard]] RefPtr<Texture> load(const std::string& file, std::string& error);
    /// Reports a picture's loading to trace and log.
    void report(const std::string& file, bool loaded, const std::string& error);
    /// Decodes a picture of the asset source again, without reporting it.
    [[nodiscard]] PictureSource pictureSource() const;

    AssetSource& assets_;
    Trace& trace_;
    Log& log_;
    std::unordered_map<std::string, RefPtr<Texture>> cache_;  // null entries remember failures
    RefPtr<Texture> white_;
    std::vector<RefPtr<AtlasPage>> pages_;
    RefPtr<TextureCacheLink> link_;  // given to the textures it loads; cut when the cache goes
    std::unique_ptr<PictureDecoder> decoder_;            // while decoding in the background
    std::unordered_map<uint64_t, Texture*> inFlight_;    // by job id, their decodes not taken yet
    std::unordered_map<std::string, std::string> unreported_;  // loaded ahead, not asked for yet: why one failed
    std::vector<std::string> ahead_;                     // loaded, not yet on a device, in loading order
    uint64_t nextJob_ = 1;
};

}  // namespace gg
